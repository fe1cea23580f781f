#include "echotext.h"

#include <string>

QString bidiClosers(QStringView text)
{
    constexpr char16_t pdf = 0x202C;
    constexpr char16_t pdi = 0x2069;
    // The openers not yet closed, innermost last: 'e' an embedding or override, 'i' an isolate.
    std::string open;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x202A: // LRE
        case 0x202B: // RLE
        case 0x202D: // LRO
        case 0x202E: // RLO
            open += 'e';
            break;
        case 0x2066: // LRI
        case 0x2067: // RLI
        case 0x2068: // FSI
            open += 'i';
            break;
        case pdf:
            // Closes the innermost embedding, but never across an isolate.
            if (!open.empty() && open.back() == 'e')
                open.pop_back();
            break;
        case pdi:
            // Closes the innermost isolate and every embedding inside it.
            if (const auto at = open.rfind('i'); at != std::string::npos)
                open.erase(at);
            break;
        default:
            break;
        }
    }
    QString closers;
    for (auto c = open.rbegin(); c != open.rend(); ++c)
        closers += QChar(*c == 'e' ? pdf : pdi);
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
    return shown.toString() + bidiClosers(shown) + u'…';
}
