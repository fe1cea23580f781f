#pragma once

#include <string>

// The bidirectional embeddings, overrides and isolates a text leaves open, followed one UTF-16
// unit at a time, and the closers (PDF U+202C, PDI U+2069) that end them, innermost first. The
// report closes a user's text with them, and so does a message that quotes one.
class BidiNesting
{
public:
    static constexpr char16_t pdf = 0x202C;
    static constexpr char16_t pdi = 0x2069;

    // Follows one unit of the text; true when it opens or closes something.
    bool follow(char16_t u)
    {
        switch (u) {
        case 0x202A: // LRE
        case 0x202B: // RLE
        case 0x202D: // LRO
        case 0x202E: // RLO
            m_open += 'e';
            return true;
        case 0x2066: // LRI
        case 0x2067: // RLI
        case 0x2068: // FSI
            m_open += 'i';
            return true;
        case pdf:
            // Closes the innermost embedding, but never across an isolate.
            if (!m_open.empty() && m_open.back() == 'e')
                m_open.pop_back();
            return true;
        case pdi:
            // Closes the innermost isolate and every embedding inside it.
            if (const auto at = m_open.rfind('i'); at != std::string::npos)
                m_open.erase(at);
            return true;
        default:
            return false;
        }
    }

    // Hands `put` each closer still needed, innermost first.
    template <typename Put> void close(Put put) const
    {
        for (auto c = m_open.rbegin(); c != m_open.rend(); ++c)
            put(*c == 'e' ? pdf : pdi);
    }

private:
    // The openers not yet closed, innermost last: 'e' an embedding or override, 'i' an isolate.
    std::string m_open;
};
