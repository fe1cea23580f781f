#pragma once

#include "calc/bidinesting.h"

#include <QStringView>

// How a user text goes into the report, character by character, for any output: `out` takes
// characters (`character(char32_t)`) and entity texts (`entity(const char *)`, plain ASCII).
//
// - Markup characters become entities, so no text can open or close an element.
// - Control characters (U+0000 to U+001F but the tab, U+007F to U+009F) are shown as U+FFFD, the
//   replacement character: a word processor would take them for line or page breaks or show
//   other glyphs for them, and dropping them would change the text without a trace.
// - Bidirectional embeddings, overrides and isolates the text opens are closed at its end (PDF
//   U+202C, PDI U+2069), so that nothing a user typed can change how the template's own text
//   and the figures after it read. Closing only what is open leaves every ordinary text as it was;
//   isolating every text would add two characters to each value in the report.
template <typename Out> void userText(QStringView text, Out &out)
{
    BidiNesting nesting;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        nesting.follow(u); // a bidirectional control itself is written as it is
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
        case u'\t':
            out.character(u);
            continue;
        default:
            if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
                out.character(0xFFFD);
                continue;
            }
            break;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            out.character(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out.character(u);
        }
    }
    nesting.close([&out](char16_t c) { out.character(c); });
}
