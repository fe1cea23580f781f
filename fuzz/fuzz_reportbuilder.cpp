// The report builder on random names, requisites and result texts. An input reads as lines (LF):
//   1. four whole numbers: the heating room count, the ventilation room count, how many of the
//      first room names the ventilation lines leave out (so the lists may be out of step), and the
//      switches (bit 0 heating, 1 hot water, 2 ventilation off)
//   2. to 6. design temperature, ventilation design temperature, correction coefficient, mean
//      temperature, ventilation characteristic
//   7. to 35. the 13 requisites, the 6 maximum loads, the 7 average and annual figures, the 3
//      annual totals
//   36. and on: rooms, 8 lines each: name, heating max, characteristic, temperature, volume,
//      heating average, ventilation max, ventilation average; a last room cut short fills only
//      the first lists
// Texts are UTF-8; "\XXXX" (four hex digits) stands for that UTF-16 unit, so a text may hold a
// CR, an LF, a NUL or a lone surrogate.
//
// The document is the template's head, a body with one formula line per room and load switched on,
// and the template's tail; every text goes in escaped, so a typed "[body]" stays as typed and no
// text can open or close markup. The file's bytes, as the stream writes them, are code page 1251,
// every character the code page lacks as "&#N;", every line ended by CR LF and no other CR or LF;
// no control character (but the tab) is in them, raw or as a reference, and every bidirectional
// embedding, override or isolate a text opens is closed before the template's text goes on.
// Every text, made into a number on its digits as the room lines make it, gives what the general
// rules give: ReportFigure::input() for an input, rounded() for the value it holds.

#include "fuzzinput.h"

#include "calc/numbertext.h"
#include "report/cp1251.h"
#include "report/reportbuilder.h"
#include "report/reportfigure.h"
#include "report/reportstream.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int maxRoomCount = 2000; // counts beyond the lists are clamped anyway

QString unescape(QByteArrayView line)
{
    const QString text = QString::fromUtf8(line);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 4 < text.size()) {
            bool ok = false;
            const uint unit = text.mid(i + 1, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(unit));
                i += 4;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct Reader
{
    QList<QByteArrayView> lines;
    qsizetype next = 0;
    bool atEnd() const { return next >= lines.size(); }
    QString text() { return atEnd() ? QString() : unescape(lines[next++]); }
};

ReportInputs readInputs(const std::uint8_t *data, std::size_t size, qsizetype *skipped)
{
    Reader r;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i)
        if (i == bytes.size() || bytes[i] == '\n') {
            r.lines.append(bytes.sliced(start, i - start));
            start = i + 1;
        }

    ReportInputs in;
    const QStringList header = r.text().split(u' ', Qt::SkipEmptyParts);
    const auto count = [&](int k) {
        return int(std::clamp<std::int64_t>(readWholeNumber(header.value(k)), -5, maxRoomCount));
    };
    in.heatingRoomCount = count(0);
    in.ventilationRoomCount = count(1);
    *skipped = std::max(0, count(2));
    const int switches = count(3);
    in.heatingOn = !(switches & 1);
    in.hotWaterOn = !(switches & 2);
    in.ventilationOn = !(switches & 4);

    for (QString *field : {&in.designTemperature, &in.ventilationDesignTemperature, &in.correctionCoefficient,
                           &in.meanTemperature, &in.ventilationCharacteristic})
        *field = r.text();
    for (int k = 0; k < 13; ++k)
        in.requisites.append(r.text());
    // Sixteen texts typed into the initial figures: the report prints them inside its formulas.
    CalculationInputs c;
    QStringList typed;
    for (Entry *entry : {&c.summerColdWaterTemperature, &c.seasonalCoefficient, &c.summerHotWaterDays,
                         &c.heatingHotWaterDays, &c.hotWaterHours, &c.dailyHotWaterNorm, &c.hourlyHotWaterNorm,
                         &c.heatingColdWaterTemperature, &c.people, &c.pipeCoefficient, &c.daysOff, &c.heatingDays,
                         &c.ventilationHours, &c.boilerEfficiency, &c.ownNeeds, &c.networkLosses}) {
        const QString text = r.text();
        *entry = Entry::of(readNumber(text), text);
        typed.append(text);
    }
    c.hotWaterOn = in.hotWaterOn;
    c.ventilationOn = in.ventilationOn;

    const std::array roomLists = {
        &in.roomNames, &in.heatingMaxLoads,     &in.heatingCharacteristics, &in.temperatures,
        &in.volumes,   &in.heatingAverageLoads, &in.ventilationMaxLoads,    &in.ventilationAverageLoads};
    while (!r.atEnd())
        for (TextColumn *list : roomLists)
            if (!r.atEnd())
                list->append(r.text());
    in.ventilationRoomNames = in.roomNames.toList().mid(std::min(*skipped, in.roomNames.size()));
    // The site's texts borrow texts already read, so the input's layout stays as it was.
    in.settlement = in.roomNames.value(0);
    in.region = in.requisites.value(1);
    in.country = in.requisites.value(2);
    in.climateSource = typed.value(0);
    ItemBuffer buffer;
    c.heatingMaxText = in.heatingMaxLoads.item(0, buffer).toString();
    c.ventilationMaxText = in.ventilationMaxLoads.item(0, buffer).toString();
    in.results = calculate(c);
    return in;
}

// The template's head and tail around the body, found independently of the builder.
QString templateHead()
{
    const QString &t = ReportBuilder::templateText();
    return t.first(t.indexOf(u"[body]"));
}

QString templateTail()
{
    const QString &t = ReportBuilder::templateText();
    return t.sliced(t.indexOf(u"[body]") + 6);
}

// An escaped text: no markup characters, and every "&" starts one of the three entities.
bool isEscaped(const QString &text)
{
    if (text.contains(u'<') || text.contains(u'>'))
        return false;
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1)) {
        const QStringView rest = QStringView(text).sliced(i);
        if (!rest.startsWith(u"&amp;") && !rest.startsWith(u"&lt;") && !rest.startsWith(u"&gt;"))
            return false;
    }
    return true;
}

// The code page read from its own table (the decoder), not from the encoder's reverse lookup:
// the byte of each character below U+2200 (every character of the code page lies there), -1 for
// none.
const std::array<int, 0x2200> &codePage()
{
    static const auto table = [] {
        std::array<int, 0x2200> t;
        t.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = decodeCp1251(QByteArrayView(&byte, 1));
            if (c.size() == 1 && c[0] != QChar::ReplacementCharacter && c[0].unicode() < t.size())
                t[c[0].unicode()] = b;
        }
        return t;
    }();
    return table;
}

// The bytes the document must give, built one character at a time.
QByteArray expectedBytes(const QString &document)
{
    QByteArray out;
    for (qsizetype i = 0; i < document.size(); ++i) {
        const QChar ch = document[i];
        if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < document.size() && document[i + 1] == u'\n')
                ++i;
            out += "\r\n";
            continue;
        }
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < document.size() && document[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(ch, document[++i]);
        else if (ch.isSurrogate())
            c = QChar::ReplacementCharacter;
        if (c < codePage().size() && codePage()[c] >= 0)
            out += char(codePage()[c]);
        else if (c >= 0xA0 && c <= 0xFF)
            out += '&' + QByteArray(latin1EntityName(c)) + ';';
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// Follows the bidirectional embeddings, overrides and isolates of a text (without the limit on
// their depth, which only ever closes more): the openers still open at its end.
struct BidiState
{
    QString open; // 'e' embedding or override, 'i' isolate; innermost last
    void feed(char32_t c)
    {
        if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E)
            open += u'e';
        else if (c == 0x2066 || c == 0x2067 || c == 0x2068)
            open += u'i';
        else if (c == 0x202C && open.endsWith(u'e'))
            open.chop(1);
        else if (c == 0x2069 && open.contains(u'i'))
            open.truncate(open.lastIndexOf(u'i'));
    }
};

bool isControl(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

// The file's characters, references read back: no control character, and at every line end
// nothing open.
void checkFileCharacters(const QByteArray &bytes)
{
    BidiState bidi;
    const QString text = decodeCp1251(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c == u'&' && i + 2 < text.size() && text[i + 1] == u'#') {
            const qsizetype end = text.indexOf(u';', i);
            bool ok = false;
            const uint n = end > i ? text.mid(i + 2, end - i - 2).toUInt(&ok) : 0;
            if (ok) {
                c = n;
                i = end;
            }
        }
        FUZZ_CHECK(!isControl(c), "control character U+%04X at %lld", unsigned(c), static_cast<long long>(i));
        if (c == u'\n')
            FUZZ_CHECK(bidi.open.isEmpty(), "a line ends with %lld bidirectional controls open",
                       static_cast<long long>(bidi.open.size()));
        bidi.feed(c);
    }
    FUZZ_CHECK(bidi.open.isEmpty(), "the file ends with bidirectional controls open");
}

QStringList userTexts(const ReportInputs &in)
{
    QStringList all = {in.designTemperature, in.ventilationDesignTemperature, in.correctionCoefficient,
                       in.meanTemperature, in.ventilationCharacteristic};
    all += in.requisites;
    for (const TextColumn *list :
         {&in.roomNames, &in.heatingMaxLoads, &in.heatingCharacteristics, &in.temperatures, &in.volumes,
          &in.heatingAverageLoads, &in.ventilationMaxLoads, &in.ventilationAverageLoads})
        all += list->toList();
    return all;
}

// The formula lines of one load: as many as the count asks for and the longest of its lists can
// fill, each opening with the room's number and escaped name; none when the load is off.
void checkLines(const QString &document, bool on, int count, const TextColumn &names,
                std::initializer_list<const TextColumn *> lists, QStringView symbol)
{
    qsizetype longest = names.size();
    for (const TextColumn *list : lists)
        longest = std::max(longest, list->size());
    const qsizetype lines = on ? std::clamp<qsizetype>(count, 0, longest) : 0;
    const QString tail = u":<br>"_s + symbol.toString() + u" = "_s;
    FUZZ_CHECK(document.count(tail) == lines, "%lld lines of %s for %lld rooms",
               static_cast<long long>(document.count(tail)), qPrintable(symbol.toString()),
               static_cast<long long>(lines));
    for (qsizetype i = 0; i < lines; ++i) {
        const QString line =
            u">"_s + QString::number(i + 1) + u". "_s + ReportBuilder::escape(names.value(i)) + tail;
        FUZZ_CHECK(document.contains(line), "line %lld: %s", static_cast<long long>(i), qPrintable(line));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qsizetype skipped = 0;
    const ReportInputs in = readInputs(data, size, &skipped);
    const QStringList texts = userTexts(in);
    for (const QString &text : texts) {
        const QString shown = ReportBuilder::escape(text);
        FUZZ_CHECK(isEscaped(shown), "escaped: %s", qPrintable(shown));
        BidiState bidi;
        for (const QChar c : shown) {
            FUZZ_CHECK(!isControl(c.unicode()) && c != u'\r' && c != u'\n', "control U+%04X in a shown text",
                       unsigned(c.unicode()));
            bidi.feed(c.unicode());
        }
        FUZZ_CHECK(bidi.open.isEmpty(), "a shown text leaves %lld bidirectional controls open",
                   static_cast<long long>(bidi.open.size()));

        ReportNumber input;
        const QString generalInput = ReportFigure::input(text);
        FUZZ_CHECK((input.setInput(text) ? input.toString() : text) == generalInput, "input of \"%s\": %s",
                   qPrintable(text), qPrintable(generalInput));
        for (const int decimals : {0, 4}) {
            ReportNumber figure;
            figure.setValueOf(text);
            figure.round(decimals);
            const QString generalFigure = ReportFigure::rounded(readNumber(text), decimals);
            FUZZ_CHECK(figure.toString() == generalFigure, "figure of \"%s\": %s instead of %s", qPrintable(text),
                       qPrintable(figure.toString()), qPrintable(generalFigure));
        }
    }

    const QString document = ReportBuilder::build(in);
    FUZZ_CHECK(document.startsWith(templateHead()) && document.endsWith(templateTail()),
               "the document is not the template around its body");
    FUZZ_CHECK(ReportBuilder::build(in) == document, "a second build differs");
    const QString body = document.sliced(templateHead().size()).chopped(templateTail().size());
    FUZZ_CHECK(!body.contains(u"<script"_s) && !body.contains(u"</div>"_s), "markup from a text");
    for (int k : {0, 1, 2, 3, 4, 5})
        FUZZ_CHECK(body.contains(ReportBuilder::escape(in.requisites.value(k))), "requisite %d", k);

    // No text brings a line break of its own into the report, nor a formula line.
    if (!std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.contains(u":<br>Q"); })) {
        checkLines(document, in.heatingOn, in.heatingRoomCount, in.roomNames,
                   {&in.heatingMaxLoads, &in.heatingCharacteristics, &in.temperatures, &in.volumes},
                   u"Q<sub>о.макс</sub>");
        checkLines(document, in.heatingOn, in.heatingRoomCount, in.roomNames,
                   {&in.heatingMaxLoads, &in.temperatures, &in.heatingAverageLoads}, u"Q<sub>о.ср</sub>");
        checkLines(document, in.ventilationOn, in.ventilationRoomCount, in.ventilationRoomNames,
                   {&in.temperatures, &in.volumes, &in.ventilationMaxLoads}, u"Q<sub>в.макс</sub>");
        checkLines(document, in.ventilationOn, in.ventilationRoomCount, in.ventilationRoomNames,
                   {&in.ventilationMaxLoads, &in.temperatures, &in.ventilationAverageLoads},
                   u"Q<sub>в.ср</sub>");
    }

    QByteArray bytes;
    ReportStream stream([&bytes](QByteArrayView block) {
        bytes.append(block);
        return true;
    });
    ReportBuilder::write(in, stream);
    FUZZ_CHECK(stream.finish(), "the stream failed");
    FUZZ_CHECK(bytes == ReportBuilder::encode(document), "the streamed bytes are not the document encoded");
    FUZZ_CHECK(bytes.endsWith("\r\n"), "the file does not end with CR LF");
    const qsizetype pairs = bytes.count("\r\n");
    FUZZ_CHECK(bytes.count('\r') == pairs && bytes.count('\n') == pairs, "%lld CR, %lld LF, %lld CR LF",
               static_cast<long long>(bytes.count('\r')), static_cast<long long>(bytes.count('\n')),
               static_cast<long long>(pairs));
    FUZZ_CHECK(!bytes.contains(char(0x98)), "the unassigned byte 0x98");
    FUZZ_CHECK(bytes == expectedBytes(document), "the bytes are not the document in code page 1251");
    checkFileCharacters(bytes);
    return 0;
}
