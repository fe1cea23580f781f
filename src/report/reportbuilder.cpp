#include "reportbuilder.h"

#include "calc/numbertext.h"
#include "reportstream.h"
#include "reporttext.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// The template's bytes (UTF-8), embedded at build time from resources/report-template.html.
extern const unsigned char heatfuelReportTemplate[];
extern const std::size_t heatfuelReportTemplateSize;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Lines to write: the count the room list announced, but never more than its lists can fill, so
// a count out of step with the lists cannot make the document run away.
qsizetype lineCount(int count, std::initializer_list<const TextColumn *> lists)
{
    qsizetype longest = 0;
    for (const TextColumn *list : lists)
        longest = std::max(longest, list->size());
    return std::clamp<qsizetype>(count, 0, longest);
}

// Item i of a list, empty beyond its end, without a copy.
QStringView item(const QStringList &list, qsizetype i)
{
    return i < list.size() ? QStringView(list.at(i)) : QStringView();
}

// The items of one line, each made in a buffer of its own where it is made as it is read.
struct LineItems
{
    ItemBuffer buffers[2];
    QStringView operator()(const TextColumn &list, qsizetype i, int slot)
    {
        return list.item(i, buffers[slot]);
    }
};

// The document as a text, for a look at it.
struct TextOut
{
    QString &text;
    void fixed(const FixedText &piece) { text += piece.text(); }
    void user(QStringView value)
    {
        struct Sink
        {
            QString &text;
            void character(char32_t c)
            {
                if (c > 0xFFFF) {
                    text += QChar(QChar::highSurrogate(c));
                    text += QChar(QChar::lowSurrogate(c));
                } else {
                    text += QChar(char16_t(c));
                }
            }
            void entity(const char *e) { text += QLatin1String(e); }
        } sink{text};
        userText(value, sink);
    }
    bool failed() const { return false; }
};

// The document as it is made, into the report's stream.
struct StreamOut
{
    ReportStream &stream;
    void fixed(const FixedText &piece) { stream.append(piece); }
    void user(QStringView value) { stream.appendUser(value); }
    bool failed() const { return stream.failed(); }
};

// The fixed parts of the block lines, encoded once.
struct LinePieces
{
    FixedText lineBreak{crlf};
    FixedText quote{QStringLiteral("\"")};
    FixedText heatingMax{QStringLiteral("\"Qmaxот.=")};
    FixedText heatingAverage{QStringLiteral("\"Qср.отоп.=")};
    FixedText ventilationMax{QStringLiteral("\"Qmaxвен=")};
    FixedText ventilationAverage{QStringLiteral("\"Qср.вен=")};
    FixedText times{QStringLiteral("x")};
    FixedText timesOpen{QStringLiteral("x(")};
    FixedText minusOpen{QStringLiteral("-(")};
    FixedText closeTimes{QStringLiteral("))x")};
    FixedText closeCyrillicTimes{QStringLiteral("))\u0445")};
    FixedText closeDivideOpen{QStringLiteral("))/(")};
    FixedText closeEquals{QStringLiteral("))=")};
    FixedText equals{QStringLiteral("=")};
    FixedText kcalPerHour{QStringLiteral(" ккал/час<br><br>")};
    FixedText gcalPerHour{QStringLiteral(" Гкал/час<br><br>")};
};

const LinePieces &pieces()
{
    static const LinePieces p;
    return p;
}

// "[" 1..76 "]" written without a leading zero, found from `from` on: the position of its "[",
// with its number and the position behind its "]"; -1 when there is none.
qsizetype nextPlaceholder(QStringView text, qsizetype from, int *number, qsizetype *end)
{
    for (qsizetype open = text.indexOf(QLatin1Char('['), from); open >= 0;
         open = text.indexOf(QLatin1Char('['), open + 1)) {
        qsizetype pos = open + 1;
        int n = 0;
        while (pos < text.size() && pos - open <= 2 && text[pos].isDigit() && text[pos].unicode() < 0x80) {
            n = n * 10 + (text[pos].unicode() - '0');
            ++pos;
        }
        const qsizetype digits = pos - open - 1;
        if (digits == 0 || text[open + 1] == QLatin1Char('0') || n > ReportBuilder::lastPlaceholder ||
            pos >= text.size() || text[pos] != QLatin1Char(']'))
            continue;
        *number = n;
        *end = pos + 1;
        return open;
    }
    return -1;
}

// The template cut at its placeholders: each literal encoded once, followed by the placeholder
// that comes after it (0 after the last literal).
struct TemplatePiece
{
    FixedText literal;
    int placeholder;
};

const std::vector<TemplatePiece> &templatePieces()
{
    static const std::vector<TemplatePiece> list = [] {
        const QString &t = ReportBuilder::templateText();
        std::vector<TemplatePiece> out;
        qsizetype copied = 0;
        int n = 0;
        qsizetype end = 0;
        for (qsizetype open = nextPlaceholder(t, 0, &n, &end); open >= 0;
             open = nextPlaceholder(t, end, &n, &end)) {
            out.push_back({FixedText(t.mid(copied, open - copied)), n});
            copied = end;
        }
        out.push_back({FixedText(t.mid(copied)), 0});
        return out;
    }();
    return list;
}

// "[1]"Qmaxот.=[2]x[3]x([4]-([5]))x[6]=[7] ккал/час<br><br>
// [1] name, [2] specific heating characteristic, [3] volume, [4] room temperature,
// [5] design temperature for heating, [6] correction coefficient, [7] maximum heating load.
template <typename Out> void heatingMaxLines(const ReportInputs &in, Out &out)
{
    const LinePieces &p = pieces();
    const qsizetype lines =
        lineCount(in.heatingRoomCount, {&in.roomNames, &in.heatingMaxLoads, &in.heatingCharacteristics,
                                        &in.temperatures, &in.volumes});
    LineItems item;
    for (qsizetype i = 0; i < lines && !out.failed(); ++i) {
        if (i > 0)
            out.fixed(p.lineBreak);
        out.fixed(p.quote);
        out.user(item(in.roomNames, i, 0));
        out.fixed(p.heatingMax);
        out.user(item(in.heatingCharacteristics, i, 0));
        out.fixed(p.times);
        out.user(item(in.volumes, i, 0));
        out.fixed(p.timesOpen);
        out.user(item(in.temperatures, i, 0));
        out.fixed(p.minusOpen);
        out.user(in.designTemperature);
        out.fixed(p.closeTimes);
        out.user(in.correctionCoefficient);
        out.fixed(p.equals);
        out.user(item(in.heatingMaxLoads, i, 0));
        out.fixed(p.kcalPerHour);
    }
}

// The two average blocks differ only in their label and their lists: each line scales the
// maximum load by the mean over the design temperature difference.
// "[1]"Qср.отоп.=[2]x([3]-([4]))/([3]-([5]))=[6] Гкал/час<br><br>
// [2] maximum load, [3] room temperature, [4] mean temperature of the heating period,
// [5] design temperature, [6] average load.
template <typename Out>
void averageLines(int count, const FixedText &label, const TextColumn &names, const TextColumn &maxLoads,
                  const TextColumn &averageLoads, const TextColumn &temperatures, QStringView meanTemperature,
                  QStringView designTemperature, Out &out)
{
    const LinePieces &p = pieces();
    const qsizetype lines = lineCount(count, {&names, &maxLoads, &temperatures, &averageLoads});
    LineItems item;
    for (qsizetype i = 0; i < lines && !out.failed(); ++i) {
        if (i > 0)
            out.fixed(p.lineBreak);
        const QStringView temperature = item(temperatures, i, 1);
        out.fixed(p.quote);
        out.user(item(names, i, 0));
        out.fixed(label);
        out.user(item(maxLoads, i, 0));
        out.fixed(p.timesOpen);
        out.user(temperature);
        out.fixed(p.minusOpen);
        out.user(meanTemperature);
        out.fixed(p.closeDivideOpen);
        out.user(temperature);
        out.fixed(p.minusOpen);
        out.user(designTemperature);
        out.fixed(p.closeEquals);
        out.user(item(averageLoads, i, 0));
        out.fixed(p.gcalPerHour);
    }
}

template <typename Out> void heatingAverageLines(const ReportInputs &in, Out &out)
{
    averageLines(in.heatingRoomCount, pieces().heatingAverage, in.roomNames, in.heatingMaxLoads,
                 in.heatingAverageLoads, in.temperatures, in.meanTemperature, in.designTemperature, out);
}

// "[1]"Qmaxвен=[2]x([3]-([4]))х[5]=[6] ккал/час<br><br>, the sign before [5] a Cyrillic х.
// [2] specific ventilation characteristic, [3] room temperature, [4] design temperature for
// ventilation, [5] volume, [6] maximum ventilation load.
template <typename Out> void ventilationMaxLines(const ReportInputs &in, Out &out)
{
    const LinePieces &p = pieces();
    const qsizetype lines = lineCount(in.ventilationRoomCount, {&in.ventilationRoomNames, &in.temperatures,
                                                                &in.volumes, &in.ventilationMaxLoads});
    LineItems item;
    for (qsizetype i = 0; i < lines && !out.failed(); ++i) {
        if (i > 0)
            out.fixed(p.lineBreak);
        out.fixed(p.quote);
        out.user(item(in.ventilationRoomNames, i, 0));
        out.fixed(p.ventilationMax);
        out.user(in.ventilationCharacteristic);
        out.fixed(p.timesOpen);
        out.user(item(in.temperatures, i, 0));
        out.fixed(p.minusOpen);
        out.user(in.ventilationDesignTemperature);
        out.fixed(p.closeCyrillicTimes);
        out.user(item(in.volumes, i, 0));
        out.fixed(p.equals);
        out.user(item(in.ventilationMaxLoads, i, 0));
        out.fixed(p.kcalPerHour);
    }
}

template <typename Out> void ventilationAverageLines(const ReportInputs &in, Out &out)
{
    averageLines(in.ventilationRoomCount, pieces().ventilationAverage, in.ventilationRoomNames,
                 in.ventilationMaxLoads, in.ventilationAverageLoads, in.temperatures, in.meanTemperature,
                 in.ventilationDesignTemperature, out);
}

// The totals under the heating lines are printed in Гкал/час, while the maximum loads are kept in
// ккал/час: [36] is the heating load, [37] the same with the boiler house's own needs, which
// raise every load by the ratio of the total with own needs to the total without.
struct HeatingTotals
{
    QString heating;
    QString withOwnNeeds;
};

HeatingTotals heatingTotals(const ReportInputs &in)
{
    constexpr double kcalPerGcal = 1000000.0;
    const double heating = readNumber(in.maximumLoads.value(0));
    const double total = readNumber(in.maximumLoads.value(3));
    const double totalWithOwnNeeds = readNumber(in.maximumLoads.value(4));
    const double ownNeedsFactor = total != 0.0 ? totalWithOwnNeeds / total : 1.0;
    return {numberText(heating / kcalPerGcal), numberText(heating * ownNeedsFactor / kcalPerGcal)};
}

// The value of placeholder n (Part of the placeholder map): a block, a wire of a cable, a total,
// or nothing.
template <typename Out>
void placeholderValue(int n, const ReportInputs &in, const HeatingTotals &totals, Out &out)
{
    switch (n) {
    case 1:
        return heatingMaxLines(in, out);
    case 2:
        return heatingAverageLines(in, out);
    case 3:
        return ventilationMaxLines(in, out);
    case 4:
        return ventilationAverageLines(in, out);
    case 36:
        return out.user(totals.heating);
    case 37:
        return out.user(totals.withOwnNeeds);
    case 73:
        return out.user(in.settlement);
    case 74:
        return out.user(in.region);
    case 75:
        return out.user(in.country);
    case 76:
        return out.user(in.climateSource);
    default:
        break;
    }
    if (n >= 10 && n < 10 + 13)
        out.user(item(in.requisites, n - 10));
    else if (n >= 30 && n < 30 + 6)
        out.user(item(in.maximumLoads, n - 30));
    else if (n >= 40 && n < 40 + 7)
        out.user(item(in.averageAndAnnualHeat, n - 40));
    else if (n >= 50 && n < 50 + 3)
        out.user(item(in.annualTotals, n - 50));
}

template <typename Out> void document(const ReportInputs &in, Out &out)
{
    const HeatingTotals totals = heatingTotals(in);
    for (const TemplatePiece &piece : templatePieces()) {
        if (out.failed())
            return;
        out.fixed(piece.literal);
        if (piece.placeholder > 0)
            placeholderValue(piece.placeholder, in, totals, out);
    }
}

template <typename Lines> QString text(const ReportInputs &in, Lines lines)
{
    QString s;
    TextOut out{s};
    lines(in, out);
    return s;
}

} // namespace

void ReportBuilder::write(const ReportInputs &in, ReportStream &out)
{
    StreamOut stream{out};
    document(in, stream);
}

const QString &ReportBuilder::templateText()
{
    static const QString text = [] {
        QString t = QString::fromUtf8(reinterpret_cast<const char *>(heatfuelReportTemplate),
                                      qsizetype(heatfuelReportTemplateSize));
        // Whatever line ends the checkout gave the file, the template's lines end in CR LF.
        t.remove(QLatin1Char('\r'));
        while (t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        t.replace(QLatin1Char('\n'), crlf);
        return t;
    }();
    return text;
}

QString ReportBuilder::escape(const QString &text)
{
    QString s;
    TextOut out{s};
    out.user(text);
    return s;
}

QString ReportBuilder::heatingMaxBlock(const ReportInputs &in)
{
    return text(in, [](const ReportInputs &i, TextOut &o) { heatingMaxLines(i, o); });
}

QString ReportBuilder::heatingAverageBlock(const ReportInputs &in)
{
    return text(in, [](const ReportInputs &i, TextOut &o) { heatingAverageLines(i, o); });
}

QString ReportBuilder::ventilationMaxBlock(const ReportInputs &in)
{
    return text(in, [](const ReportInputs &i, TextOut &o) { ventilationMaxLines(i, o); });
}

QString ReportBuilder::ventilationAverageBlock(const ReportInputs &in)
{
    return text(in, [](const ReportInputs &i, TextOut &o) { ventilationAverageLines(i, o); });
}

ReportBuilder::Placeholders ReportBuilder::placeholders(const ReportInputs &in)
{
    const HeatingTotals totals = heatingTotals(in);
    Placeholders p;
    for (int n = 1; n <= lastPlaceholder; ++n) {
        TextOut out{p[std::size_t(n)]};
        placeholderValue(n, in, totals, out);
    }
    return p;
}

QString ReportBuilder::fill(QStringView text, const Placeholders &values)
{
    QString out;
    qsizetype extra = 0;
    for (const QString &v : values)
        extra += v.size();
    out.reserve(text.size() + extra);

    qsizetype copied = 0;
    int n = 0;
    qsizetype end = 0;
    for (qsizetype open = nextPlaceholder(text, 0, &n, &end); open >= 0;
         open = nextPlaceholder(text, end, &n, &end)) {
        out += text.mid(copied, open - copied);
        out += values[std::size_t(n)];
        copied = end;
    }
    out += text.mid(copied);
    return out;
}

QString ReportBuilder::build(const ReportInputs &in)
{
    QString s;
    TextOut out{s};
    document(in, out);
    return s;
}

QByteArray ReportBuilder::encode(QStringView document)
{
    return ReportStream::encode(document);
}
