/*
 * Reads a column either from its own list of texts or from a shared Source, checking bounds before
 * the source is asked. value and toList copy items out as texts of their own, and append turns a
 * computed column into a plain list before adding to it.
 */
#include "textcolumn.h"

QStringView TextColumn::item(qsizetype index, ItemBuffer &buffer) const
{
    if (index < 0 || index >= size())
        return {};
    // Held texts are viewed in place; a source may write its item into the buffer.
    return m_source ? m_source->item(index, buffer) : QStringView(m_texts.at(index));
}

QString TextColumn::value(qsizetype index) const
{
    if (!m_source)
        return m_texts.value(index);
    ItemBuffer buffer;
    return item(index, buffer).toString();
}

QStringList TextColumn::toList() const
{
    if (!m_source)
        return m_texts;
    QStringList texts;
    texts.reserve(size());
    ItemBuffer buffer;
    for (qsizetype i = 0; i < size(); ++i)
        texts.append(item(i, buffer).toString());
    return texts;
}

void TextColumn::append(const QString &text)
{
    if (m_source) {
        // The source is dropped only after its items are copied, so every later read comes from
        // the list.
        m_texts = toList();
        m_source.reset();
    }
    m_texts.append(text);
}

bool operator==(const TextColumn &a, const TextColumn &b)
{
    if (a.size() != b.size())
        return false;
    // Each side needs its own buffer: a's item must stay valid while b's is made.
    ItemBuffer x;
    ItemBuffer y;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.item(i, x) != b.item(i, y))
            return false;
    return true;
}

QStringView numberItem(double value, ItemBuffer &buffer)
{
    char chars[numberTextCapacity];
    const int length = numberChars(value, chars);
    // Each char is widened on its own into a char16_t.
    for (int i = 0; i < length; ++i)
        buffer.chars[i] = char16_t(static_cast<unsigned char>(chars[i]));
    return QStringView(buffer.chars, length);
}
