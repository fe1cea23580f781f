#pragma once

#include <QStringView>

// How a user text goes into the report, character by character, for any output: `out` takes
// characters (`character(char32_t)`) and entity texts (`entity(const char *)`, plain ASCII).
//
// Markup characters become entities, so no text can open or close an element.
template <typename Out> void userText(QStringView text, Out &out)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case u'&':
            out.entity("&amp;");
            continue;
        case u'<':
            out.entity("&lt;");
            continue;
        case u'>':
            out.entity("&gt;");
            continue;
        default:
            break;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            out.character(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out.character(u);
        }
    }
}
