// Text list reading on arbitrary text. The items, joined again with CR LF, must give back the text
// with every lone CR written as CR LF and a separator at the very end dropped: nothing is lost or
// invented, no item holds a CR, and a trailing separator adds no empty item.

#include "fuzzinput.h"

#include "catalog/textlist.h"

namespace {

QString normalized(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out += text[i];
            continue;
        }
        out += u"\r\n";
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    if (out.endsWith(u"\r\n"))
        out.chop(2);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = latin1Text(data, size);
    const QStringList items = readTextList(text);

    for (const QString &item : items)
        FUZZ_CHECK(!item.contains(u'\r'), "an item holds a CR");

    const QString expected = normalized(text);
    FUZZ_CHECK(items.join(u"\r\n") == expected, "%lld items do not join back to the text",
               static_cast<long long>(items.size()));
    // Joining cannot tell an empty list from a list of one empty item ("\r" is one empty line): the
    // list is empty exactly for the empty text.
    FUZZ_CHECK(items.isEmpty() == text.isEmpty(), "%lld items for a text of %lld characters",
               static_cast<long long>(items.size()), static_cast<long long>(text.size()));

    // Separators: a lone CR or a CR LF. The list has one item more than separators, less one for a
    // separator at the very end; joining with CR LF therefore never adds a line.
    const qsizetype separators = text.count(u'\r');
    const bool trailing = text.endsWith(u'\r') || text.endsWith(u"\r\n");
    FUZZ_CHECK(items.size() == (text.isEmpty() ? 0 : separators + 1 - (trailing ? 1 : 0)),
               "%lld items, %lld separators", static_cast<long long>(items.size()),
               static_cast<long long>(separators));
    return 0;
}
