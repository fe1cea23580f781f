#include "reportstream.h"

#include "cp1251.h"
#include "reporttext.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>

FixedText::FixedText(QString text) : m_text(std::move(text))
{
    m_bytes = ReportStream::encode(m_text);
    // encode() ends the last line; a piece of a document does not.
    if (!m_text.endsWith(u'\r') && !m_text.endsWith(u'\n') && m_bytes.endsWith("\r\n"))
        m_bytes.chop(2);
    m_startsWithLf = m_text.startsWith(u'\n');
    m_endsWithCr = m_text.endsWith(u'\r');
    m_endsWithBreak = m_bytes.endsWith("\r\n");
}

ReportStream::ReportStream(Flush flush) : m_flush(std::move(flush)), m_buffer(new char[capacity]) {}

ReportStream::~ReportStream() = default;

void ReportStream::flushBuffer()
{
    if (m_used > 0 && !m_failed && !m_flush(QByteArrayView(m_buffer.get(), m_used)))
        m_failed = true;
    m_used = 0;
}

void ReportStream::putBytes(const char *data, qsizetype size)
{
    if (size <= capacity - m_used) {
        std::memcpy(m_buffer.get() + m_used, data, std::size_t(size));
        m_used += size;
        return;
    }
    while (size > 0) {
        if (m_used == capacity)
            flushBuffer();
        const qsizetype n = std::min(size, capacity - m_used);
        std::memcpy(m_buffer.get() + m_used, data, std::size_t(n));
        m_used += n;
        data += n;
        size -= n;
    }
}

void ReportStream::putBreak()
{
    put('\r');
    put('\n');
    m_any = true;
    m_afterBreak = true;
}

void ReportStream::putReference(char32_t c)
{
    if (const char *name = latin1EntityName(c)) {
        put('&');
        putBytes(name, qsizetype(std::strlen(name)));
        put(';');
        return;
    }
    char text[16];
    int n = 0;
    char digits[12];
    int d = 0;
    do {
        digits[d++] = char('0' + c % 10);
        c /= 10;
    } while (c != 0);
    text[n++] = '&';
    text[n++] = '#';
    while (d > 0)
        text[n++] = digits[--d];
    text[n++] = ';';
    putBytes(text, n);
}

// One character of a text: a line break as CR LF (a CR and the LF right after it as one), a lone
// surrogate as U+FFFD, the rest in the code page or as a reference.
void ReportStream::putCharacter(char32_t c)
{
    if (c == U'\n' && m_pendingCr) {
        m_pendingCr = false;
        return;
    }
    m_pendingCr = false;
    if (c == U'\r' || c == U'\n') {
        m_pendingCr = c == U'\r';
        putBreak();
        return;
    }
    m_any = true;
    m_afterBreak = false;
    if (c >= 0xD800 && c <= 0xDFFF)
        c = QChar::ReplacementCharacter;
    const int b = cp1251Byte(c);
    if (b >= 0)
        put(char(b));
    else
        putReference(c);
}

void ReportStream::appendPiece(const FixedText &text)
{
    QByteArrayView bytes = text.m_bytes;
    if (bytes.isEmpty())
        return;
    if (m_pendingCr && text.m_startsWithLf)
        bytes = bytes.sliced(2);
    if (!bytes.isEmpty()) {
        putBytes(bytes.data(), bytes.size());
        m_any = true;
        m_afterBreak = text.m_endsWithBreak;
    }
    m_pendingCr = text.m_endsWithCr;
}

void ReportStream::appendPlain(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        // The bulk of any report: ASCII and А..я, one byte each.
        if ((u >= 0x20 && u < 0x80) || (u >= 0x0410 && u <= 0x044F)) {
            m_pendingCr = false;
            m_any = true;
            m_afterBreak = false;
            put(char(cp1251Byte(u)));
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            putCharacter(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            putCharacter(u);
        }
    }
}

namespace {

// The ASCII characters a user text keeps as they are: printable, and not markup.
constexpr auto simpleAscii = [] {
    std::array<bool, 128> simple{};
    for (char16_t u = 0x20; u < 0x7F; ++u)
        simple[u] = u != u'&' && u != u'<' && u != u'>';
    return simple;
}();

} // namespace

qsizetype ReportStream::putSimple(QStringView text)
{
    const qsizetype size = std::min(text.size(), capacity);
    if (capacity - m_used < size)
        flushBuffer();
    char *const out = m_buffer.get() + m_used;
    const char16_t *const in = text.utf16();
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time while all eight are simple: А..я moved down onto 0xC0..0xFF,
    // then each character narrowed to its byte.
    const __m128i space = _mm_set1_epi16(0x1F);
    const __m128i del = _mm_set1_epi16(0x7F);
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i lt = _mm_set1_epi16(u'<');
    const __m128i gt = _mm_set1_epi16(u'>');
    const __m128i beforeA = _mm_set1_epi16(0x040F);
    const __m128i afterYa = _mm_set1_epi16(0x0450);
    const __m128i shift = _mm_set1_epi16(0x0410 - 0xC0);
    for (; i + 8 <= size; i += 8) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        // Signed comparisons: a character from U+8000 on reads negative and fails both ranges.
        const __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(u, amp), _mm_cmpeq_epi16(u, lt)),
                                            _mm_cmpeq_epi16(u, gt));
        const __m128i ascii =
            _mm_andnot_si128(markup, _mm_and_si128(_mm_cmpgt_epi16(u, space), _mm_cmplt_epi16(u, del)));
        const __m128i cyrillic = _mm_and_si128(_mm_cmpgt_epi16(u, beforeA), _mm_cmplt_epi16(u, afterYa));
        if (_mm_movemask_epi8(_mm_or_si128(ascii, cyrillic)) != 0xFFFF)
            break;
        const __m128i bytes = _mm_sub_epi16(u, _mm_and_si128(cyrillic, shift));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(bytes, bytes));
    }
#endif
    for (; i < size; ++i) {
        const char16_t u = in[i];
        if (u < 0x80 && simpleAscii[u])
            out[i] = char(u);
        else if (u >= 0x0410 && u <= 0x044F) // А..я are 0xC0..0xFF in the code page
            out[i] = char(u - 0x0410 + 0xC0);
        else
            break;
    }
    if (i > 0) {
        m_used += i;
        m_pendingCr = false;
        m_any = true;
        m_afterBreak = false;
    }
    return i;
}

void ReportStream::appendUser(QStringView text)
{
    // Figures and most names are done here; the first character that needs care hands the rest
    // to the full rule, which starts afresh there as nothing before it opened anything.
    qsizetype done = 0;
    while (done < text.size()) {
        const qsizetype simple = putSimple(text.sliced(done));
        if (simple == 0)
            break;
        done += simple;
    }
    if (done == text.size())
        return;
    text = text.sliced(done);
    struct Out
    {
        ReportStream &s;
        void character(char32_t c)
        {
            if ((c >= 0x20 && c < 0x80) || (c >= 0x0410 && c <= 0x044F)) {
                s.m_pendingCr = false;
                s.m_any = true;
                s.m_afterBreak = false;
                s.put(char(cp1251Byte(c)));
            } else {
                s.putCharacter(c);
            }
        }
        void entity(const char *text)
        {
            s.m_pendingCr = false;
            s.m_any = true;
            s.m_afterBreak = false;
            s.putBytes(text, qsizetype(std::strlen(text)));
        }
    } out{*this};
    userText(text, out);
}

bool ReportStream::finish()
{
    if (m_any && !m_afterBreak)
        putBreak();
    flushBuffer();
    return !m_failed;
}

QByteArray ReportStream::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16 + 2);
    ReportStream stream([&out](QByteArrayView block) {
        out.append(block);
        return true;
    });
    stream.appendPlain(text);
    stream.finish();
    return out;
}
