/*
 * Quotes project text for messages: text of at most echoLength characters is kept whole, longer
 * text is cut there, one earlier if that splits a surrogate pair, and BidiNesting supplies the
 * closers the kept part opens.
 */
#include "echotext.h"

#include "bidinesting.h"

QString bidiClosers(QStringView text)
{
    BidiNesting nesting;
    for (const QChar c : text)
        nesting.follow(c.unicode());
    QString closers;
    nesting.close([&closers](char16_t c) { closers += QChar(c); });
    return closers;
}

QString echoText(QStringView text)
{
    if (text.size() <= echoLength)
        return text.toString() + bidiClosers(text);
    // Cut between characters, never inside a surrogate pair.
    qsizetype cut = echoLength;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    const QStringView shown = text.first(cut);
    // The closers come before the ellipsis, so "…" stands outside every embedding the cut text
    // left open.
    return shown.toString() + bidiClosers(shown) + u'…';
}
