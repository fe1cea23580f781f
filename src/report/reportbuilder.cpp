#include "reportbuilder.h"

#include "calc/numbertext.h"
#include "cp1251.h"

#include <algorithm>
#include <initializer_list>

// The template's bytes (UTF-8), embedded at build time from resources/report-template.html.
extern const unsigned char heatfuelReportTemplate[];
extern const std::size_t heatfuelReportTemplateSize;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Lines to write: the count the room list announced, but never more than its lists can fill, so
// a count out of step with the lists cannot make the document run away.
qsizetype lineCount(int count, std::initializer_list<const QStringList *> lists)
{
    qsizetype longest = 0;
    for (const QStringList *list : lists)
        longest = std::max(longest, list->size());
    return std::clamp<qsizetype>(count, 0, longest);
}

// A block line as its parts: escaped field texts between the fixed pieces of the line pattern.
// Each line starts with the room name in double quotes.
template <typename LineParts> QString block(qsizetype lines, LineParts parts)
{
    QString out;
    for (qsizetype i = 0; i < lines; ++i) {
        if (i > 0)
            out += crlf;
        for (const QString &part : parts(i))
            out += part;
    }
    return out;
}

// The two average blocks differ only in their label and their lists: each line scales the
// maximum load by the mean over the design temperature difference.
QString averageBlock(int count, const QString &label, const QStringList &names, const QStringList &maxLoads,
                     const QStringList &averageLoads, const QStringList &temperatures,
                     const QString &meanTemperature, const QString &designTemperature)
{
    const qsizetype lines = lineCount(count, {&names, &maxLoads, &temperatures, &averageLoads});
    const QString mean = ReportBuilder::escape(meanTemperature);
    const QString design = ReportBuilder::escape(designTemperature);
    return block(lines, [&](qsizetype i) {
        const QString temperature = ReportBuilder::escape(temperatures.value(i));
        return std::array{QStringLiteral("\""),
                          ReportBuilder::escape(names.value(i)),
                          label,
                          ReportBuilder::escape(maxLoads.value(i)),
                          QStringLiteral("x("),
                          temperature,
                          QStringLiteral("-("),
                          mean,
                          QStringLiteral("))/("),
                          temperature,
                          QStringLiteral("-("),
                          design,
                          QStringLiteral("))="),
                          ReportBuilder::escape(averageLoads.value(i)),
                          QStringLiteral(" Гкал/час<br><br>")};
    });
}

QString wire(const QStringList &wires, qsizetype k)
{
    return ReportBuilder::escape(wires.value(k));
}

} // namespace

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
    const auto special = [](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>');
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// "[1]"Qmaxот.=[2]x[3]x([4]-([5]))x[6]=[7] ккал/час<br><br>
// [1] name, [2] specific heating characteristic, [3] volume, [4] room temperature,
// [5] design temperature for heating, [6] correction coefficient, [7] maximum heating load.
QString ReportBuilder::heatingMaxBlock(const ReportInputs &in)
{
    const qsizetype lines =
        lineCount(in.heatingRoomCount, {&in.roomNames, &in.heatingMaxLoads, &in.heatingCharacteristics,
                                        &in.temperatures, &in.volumes});
    const QString design = escape(in.designTemperature);
    const QString coefficient = escape(in.correctionCoefficient);
    return block(lines, [&](qsizetype i) {
        return std::array{QStringLiteral("\""),
                          escape(in.roomNames.value(i)),
                          QStringLiteral("\"Qmaxот.="),
                          escape(in.heatingCharacteristics.value(i)),
                          QStringLiteral("x"),
                          escape(in.volumes.value(i)),
                          QStringLiteral("x("),
                          escape(in.temperatures.value(i)),
                          QStringLiteral("-("),
                          design,
                          QStringLiteral("))x"),
                          coefficient,
                          QStringLiteral("="),
                          escape(in.heatingMaxLoads.value(i)),
                          QStringLiteral(" ккал/час<br><br>")};
    });
}

// "[1]"Qср.отоп.=[2]x([3]-([4]))/([3]-([5]))=[6] Гкал/час<br><br>
// [2] maximum heating load, [3] room temperature, [4] mean temperature of the heating period,
// [5] design temperature for heating, [6] average heating load.
QString ReportBuilder::heatingAverageBlock(const ReportInputs &in)
{
    return averageBlock(in.heatingRoomCount, QStringLiteral("\"Qср.отоп.="), in.roomNames, in.heatingMaxLoads,
                        in.heatingAverageLoads, in.temperatures, in.meanTemperature, in.designTemperature);
}

// "[1]"Qmaxвен=[2]x([3]-([4]))х[5]=[6] ккал/час<br><br>, the sign before [5] a Cyrillic х.
// [2] specific ventilation characteristic, [3] room temperature, [4] design temperature for
// ventilation, [5] volume, [6] maximum ventilation load.
QString ReportBuilder::ventilationMaxBlock(const ReportInputs &in)
{
    const qsizetype lines = lineCount(in.ventilationRoomCount, {&in.ventilationRoomNames, &in.temperatures,
                                                                &in.volumes, &in.ventilationMaxLoads});
    const QString characteristic = escape(in.ventilationCharacteristic);
    const QString design = escape(in.ventilationDesignTemperature);
    return block(lines, [&](qsizetype i) {
        return std::array{QStringLiteral("\""),
                          escape(in.ventilationRoomNames.value(i)),
                          QStringLiteral("\"Qmaxвен="),
                          characteristic,
                          QStringLiteral("x("),
                          escape(in.temperatures.value(i)),
                          QStringLiteral("-("),
                          design,
                          QStringLiteral("))\u0445"),
                          escape(in.volumes.value(i)),
                          QStringLiteral("="),
                          escape(in.ventilationMaxLoads.value(i)),
                          QStringLiteral(" ккал/час<br><br>")};
    });
}

// "[1]"Qср.вен=[2]x([3]-([4]))/([3]-([5]))=[6] Гкал/час<br><br>
// [2] maximum ventilation load, [3] room temperature, [4] mean temperature of the heating period,
// [5] design temperature for ventilation, [6] average ventilation load.
QString ReportBuilder::ventilationAverageBlock(const ReportInputs &in)
{
    return averageBlock(in.ventilationRoomCount, QStringLiteral("\"Qср.вен="), in.ventilationRoomNames,
                        in.ventilationMaxLoads, in.ventilationAverageLoads, in.temperatures,
                        in.meanTemperature, in.ventilationDesignTemperature);
}

ReportBuilder::Placeholders ReportBuilder::placeholders(const ReportInputs &in)
{
    Placeholders p;
    p[1] = heatingMaxBlock(in);
    p[2] = heatingAverageBlock(in);
    p[3] = ventilationMaxBlock(in);
    p[4] = ventilationAverageBlock(in);
    for (int k = 0; k < 13; ++k)
        p[10 + k] = wire(in.requisites, k);
    for (int k = 0; k < 6; ++k)
        p[30 + k] = wire(in.maximumLoads, k);
    for (int k = 0; k < 7; ++k)
        p[40 + k] = wire(in.averageAndAnnualHeat, k);
    for (int k = 0; k < 3; ++k)
        p[50 + k] = wire(in.annualTotals, k);

    // The totals under the heating lines are printed in Гкал/час, while the maximum loads are
    // kept in ккал/час: [36] is the heating load, [37] the same with the boiler house's own needs,
    // which raise every load by the ratio of the total with own needs to the total without.
    constexpr double kcalPerGcal = 1000000.0;
    const double heating = readNumber(in.maximumLoads.value(0));
    const double total = readNumber(in.maximumLoads.value(3));
    const double totalWithOwnNeeds = readNumber(in.maximumLoads.value(4));
    const double ownNeedsFactor = total != 0.0 ? totalWithOwnNeeds / total : 1.0;
    p[36] = numberText(heating / kcalPerGcal);
    p[37] = numberText(heating * ownNeedsFactor / kcalPerGcal);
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
    for (qsizetype open = text.indexOf(QLatin1Char('[')); open >= 0;
         open = text.indexOf(QLatin1Char('['), open + 1)) {
        // "[" digits "]" with 1 or 2 digits, no leading zero, 1 to 72.
        qsizetype pos = open + 1;
        int n = 0;
        while (pos < text.size() && pos - open <= 2 && text[pos].isDigit() && text[pos].unicode() < 0x80) {
            n = n * 10 + (text[pos].unicode() - '0');
            ++pos;
        }
        const qsizetype digits = pos - open - 1;
        if (digits == 0 || text[open + 1] == QLatin1Char('0') || n > lastPlaceholder || pos >= text.size() ||
            text[pos] != QLatin1Char(']'))
            continue;
        out += text.mid(copied, open - copied);
        out += values[std::size_t(n)];
        copied = pos + 1;
        open = pos;
    }
    out += text.mid(copied);
    return out;
}

QString ReportBuilder::build(const ReportInputs &in)
{
    return fill(templateText(), placeholders(in));
}

QByteArray ReportBuilder::encode(QStringView document)
{
    QByteArray out;
    out.reserve(document.size() + document.size() / 16 + 2);
    // Bytes gather in a small buffer: appending them one by one to the array costs more than
    // the conversion itself.
    char buffer[4096];
    std::size_t used = 0;
    const auto flush = [&] {
        out.append(buffer, qsizetype(used));
        used = 0;
    };
    const qsizetype size = document.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (used + 2 > sizeof buffer)
            flush();
        const QChar ch = document[i];
        const char16_t u = ch.unicode();
        if (u == u'\r' || u == u'\n') {
            if (u == u'\r' && i + 1 < size && document[i + 1] == QLatin1Char('\n'))
                ++i;
            buffer[used++] = '\r';
            buffer[used++] = '\n';
            continue;
        }
        char32_t c = u;
        if (ch.isHighSurrogate() && i + 1 < size && document[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, document[i + 1]);
            ++i;
        } else if (ch.isSurrogate()) {
            c = QChar::ReplacementCharacter;
        }
        const int b = cp1251Byte(c);
        if (b >= 0) {
            buffer[used++] = char(b);
        } else {
            flush();
            appendCp1251Html(out, c);
        }
    }
    flush();
    if (!out.isEmpty() && !out.endsWith("\r\n"))
        out.append("\r\n", 2);
    return out;
}
