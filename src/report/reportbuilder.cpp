/*
 * Builds the heat and fuel report as HTML by writing a Writer's body into the embedded template at
 * its single [body] mark. Writer is a template over its output: TextOut appends to a QString (for
 * build and escape), and StreamOut feeds a ReportStream that encodes as it goes and can fail (for
 * write). The same code therefore makes both the preview text and the file. A Writer reads the
 * inputs once into Figures and then writes nine numbered sections in order, checking for failure
 * between the early sections and inside the room loops. Formulas are printed with earlier figures
 * rounded just enough that recomputing them gives the printed result.
 */
#include "reportbuilder.h"

#include "calc/exactsum.h"
#include "calc/numbertext.h"
#include "reportfigure.h"
#include "reportstream.h"
#include "reporttext.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>

// The template's bytes (UTF-8), embedded at build time from resources/report-template.html.
extern const unsigned char heatfuelReportTemplate[];
extern const std::size_t heatfuelReportTemplateSize;

using namespace ReportFigure;

namespace {

const QString crlf = QStringLiteral("\r\n");
// document splits the template around this mark, so it must occur exactly once (templateText
// asserts this).
const QString bodyMark = QStringLiteral("[body]");

// Lines to write: the count the room list announced, but never more than its lists can fill, so
// a count out of step with the lists cannot make the document run away.
qsizetype lineCount(int count, std::initializer_list<const TextColumn *> lists)
{
    // The longest of the given lists bounds the count. For example, a count of 5 with lists of 3
    // and 4 entries gives 4 lines, and a negative count gives 0.
    qsizetype longest = 0;
    for (const TextColumn *list : lists)
        longest = std::max(longest, list->size());
    return std::clamp<qsizetype>(count, 0, longest);
}

QStringView item(const QStringList &list, qsizetype i)
{
    // An index out of range in either direction gives an empty view instead of failing, so a short
    // requisites list leaves blanks in the document.
    return i >= 0 && i < list.size() ? QStringView(list.at(i)) : QStringView();
}

// A piece of the program's own text written once per room, encoded for the stream only once:
// u"…"_fixed is the FixedText of that literal, made the first time it is used.
template <std::size_t N> struct Literal
{
    // A class-type template parameter: the literal's characters, including the terminating null,
    // are copied in, so each distinct literal gets its own operator instantiation and its own
    // static.
    char16_t text[N];
    constexpr Literal(const char16_t (&literal)[N]) { std::copy_n(literal, N, text); }
};

template <Literal literal> const FixedText &operator""_fixed()
{
    // The static is made once per literal, on first use. N − 1 drops the terminating null.
    static const FixedText text(
        QString::fromUtf16(literal.text, qsizetype(std::size(literal.text)) - 1));
    return text;
}

// The document as a text, for a look at it.
struct TextOut
{
    QString &text;
    void plain(QStringView s) { text += s; }
    void fixed(const FixedText &s) { text += s.text(); }
    void figure(const ReportNumber &n) { text += n.toString(); }
    void ascii(QLatin1StringView s) { text += s; }
    // User text goes through userText, which hands each character or entity name to the sink. A
    // character above U+FFFF is turned back into a surrogate pair, for example U+1F600 into D83D
    // DE00.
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
    // A string never fails, so a Writer over TextOut writes every section.
    bool failed() const { return false; }
};

// The document as it is made, into the report's stream.
struct StreamOut
{
    ReportStream &stream;
    void plain(QStringView s) { stream.appendPlain(s); }
    void fixed(const FixedText &s) { stream.append(s); }
    void figure(const ReportNumber &n)
    {
        // toBytes fills this stack buffer and returns the length it used, and that length bounds
        // the view passed to appendEncoded.
        char bytes[ReportNumber::capacity];
        stream.appendEncoded(QByteArrayView(bytes, n.toBytes(bytes)));
    }
    // The Latin-1 bytes go to appendEncoded as they are. lineNumber is the only caller, and it
    // passes digits only.
    void ascii(QLatin1StringView s) { stream.appendEncoded(QByteArrayView(s.data(), s.size())); }
    void user(QStringView value) { stream.appendUser(value); }
    bool failed() const { return stream.failed(); }
};

// The figures of the calculation as numbers, as the tab shows them.
struct Figures
{
    // Filled once, when a Writer is made, so every section prints the same values. Most come from
    // the calculation's shown results; the three percentages are parsed from the typed inputs.
    double heatingMax, hotWaterMax, ventilationMax, consumersMax, producedMax, gasPerHour;
    double heatingAverage, heatingAnnual, ventilationAverage, ventilationAnnual;
    double hotWaterSummer, hotWaterWinter, hotWaterAnnual;
    double annualHeat, annualGas, annualFuel;
    double ownNeeds, losses, efficiency;
    double annualProduced;

    explicit Figures(const ReportInputs &in)
    {
        const CalculationResults &r = in.results;
        heatingMax = r.shown(Figure::HeatingMax);
        hotWaterMax = r.shown(Figure::HotWaterMax);
        ventilationMax = r.shown(Figure::VentilationMax);
        consumersMax = r.shown(Figure::ConsumersMax);
        producedMax = r.shown(Figure::ProducedMax);
        gasPerHour = r.shown(Figure::GasPerHour);
        heatingAverage = r.shown(Figure::HeatingAverage);
        heatingAnnual = r.shown(Figure::HeatingAnnual);
        ventilationAverage = r.shown(Figure::VentilationAverage);
        ventilationAnnual = r.shown(Figure::VentilationAnnual);
        hotWaterSummer = r.shown(Figure::HotWaterSummer);
        hotWaterWinter = r.shown(Figure::HotWaterWinter);
        hotWaterAnnual = r.shown(Figure::HotWaterAnnual);
        annualHeat = r.shown(Figure::AnnualHeat);
        annualGas = r.shown(Figure::AnnualGas);
        annualFuel = r.shown(Figure::AnnualConventionalFuel);
        ownNeeds = readNumber(in.ownNeeds);
        losses = readNumber(in.networkLosses);
        efficiency = readNumber(in.boilerEfficiency);
        annualProduced = r.shown(Figure::AnnualHeatProduced);
    }
};

// The unit a figure is printed in.
ReportUnit unitOf(Figure f)
{
    // Every Figure case returns. The final return is reached only by a value outside the enum.
    switch (f) {
    case Figure::HeatingMax:
    case Figure::HotWaterMax:
    case Figure::VentilationMax:
    case Figure::ConsumersMax:
    case Figure::ProducedMax:
        return ReportUnit::KcalPerHour;
    case Figure::GasPerHour:
        return ReportUnit::CubicMetresPerHour;
    case Figure::HeatingAverage:
    case Figure::VentilationAverage:
    case Figure::HotWaterSummer:
    case Figure::HotWaterWinter:
        return ReportUnit::GcalPerHour;
    case Figure::HeatingAnnual:
    case Figure::VentilationAnnual:
    case Figure::HotWaterAnnual:
    case Figure::AnnualHeat:
    case Figure::AnnualHeatProduced:
        return ReportUnit::GcalPerYear;
    case Figure::AnnualGas:
        return ReportUnit::ThousandM3PerYear;
    case Figure::AnnualConventionalFuel:
        return ReportUnit::TonnesFuelPerYear;
    }
    return ReportUnit::KcalPerHour;
}

// An operand carried from an earlier figure starts at the places its unit shows, two more for a
// load in Гкал/ч.
int carriedDecimals(Figure f)
{
    // A carried Гкал/ч operand starts at decimals(GcalPerHour) + 2 places; operands in every other
    // unit start at their unit's own places.
    const ReportUnit unit = unitOf(f);
    return decimals(unit) + (unit == ReportUnit::GcalPerHour ? 2 : 0);
}

double roundedTo(double value, int places)
{
    // Rounds half away from zero at `places` decimals. For example, 2.718 at 2 places gives
    // round(271.8) / 100 = 2.72.
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

// How many places each carried operand of `record` is printed with: the fewest, from its unit's
// on, with which the formula recomputed from the printed operands gives `printed` at the
// result's rounding.
int carriedPlaces(const FormulaRecord &record, double printed, int resultDecimals)
{
    // printedScale turns the figure into the unit it is printed in. The target is the printed
    // result as text, so the comparison below is between texts at the result's places, not between
    // doubles.
    const double scale = record.printedScale();
    const QString target = rounded(printed * scale, resultDecimals);
    int extra = 0;
    // Tries 0 to 7 extra places in turn, and the first that makes the recomputed result print the
    // same text wins. If no count matches, the loop ends at 8 and 8 extra places are used. Inputs
    // and constants keep their own values throughout.
    for (; extra < 8; ++extra) {
        const double again = record.evaluate([&](const Operand &o) {
            return o.kind == Operand::Kind::Carried ? roundedTo(o.value, carriedDecimals(Figure(o.figure)) + extra)
                                                    : o.value;
        });
        if (rounded(again * scale, resultDecimals) == target)
            break;
    }
    return extra;
}

// A no-break space and the unit, as they follow a figure.
const FixedText &unitAfterFigure(ReportUnit unit)
{
    // Built once for every unit from 0 through TonnesFuelPerYear and indexed by the enum's value.
    // A unit past that last one would fail at().
    static const QList<FixedText> pieces = [] {
        QList<FixedText> all;
        for (int u = 0; u <= int(ReportUnit::TonnesFuelPerYear); ++u)
            all.append(FixedText(QChar(0x00A0) + unitText(ReportUnit(u))));
        return all;
    }();
    return pieces.at(int(unit));
}

// A heat flow in Гкал/ч beside its power: кВт below 1 МВт, МВт above.
QString power(double gcalPerHour)
{
    // A load of 850 kW prints in кВт, and one of 1500 kW prints as 1.5 МВт. abs applies the same
    // threshold to a negative flow.
    const double kw = gcalPerHour * kilowattPerGcalPerHour;
    return std::abs(kw) < 1000.0 ? withUnit(kw, ReportUnit::Kilowatt)
                                 : withUnit(kw / 1000.0, ReportUnit::Megawatt);
}

// The report, part by part. Every method writes one part of the body into `out`.
template <typename Out> class Writer
{
    using enum Figure;

public:
    Writer(const ReportInputs &in, Out &out) : in(in), out(out), f(in) {}

    void body()
    {
        // Each section's number comes from the running counter, so a part is numbered by its
        // place. Failure is checked after the four sections that may be long; the remaining
        // sections are written without checks, and document checks once more before adding the
        // template's tail.
        titlePage();
        int section = 0;
        initialData(++section);
        if (out.failed())
            return;
        rooms(++section);
        if (out.failed())
            return;
        maximumLoads(++section);
        if (out.failed())
            return;
        averageAndAnnual(++section);
        if (out.failed())
            return;
        balance(++section);
        fuel(++section);
        boilers(++section);
        fuelRequest(++section);
        references(++section);
        signatures();
    }

private:
    // Held by reference, so the ReportInputs must outlive the Writer. document makes and uses the
    // Writer within one statement.
    const ReportInputs &in;
    Out &out;
    const Figures f;

    // --- pieces of markup

    void p(QStringView text) { out.plain(text); }
    // This overload writes a FixedText, which is encoded once and then reused (see _fixed).
    void p(const FixedText &text) { out.fixed(text); }
    // Typed text always goes through the output's user path, not plain, so its characters are
    // escaped rather than taken as markup.
    void u(QStringView text) { out.user(text); }
    // An input as it enters a formula (ReportFigure::input); a text that is no number as typed.
    void number(QStringView text)
    {
        ReportNumber n;
        // A text that setInput accepts goes out through the figure path as a number. Anything else
        // is written as the user typed it, escaped.
        if (n.setInput(text))
            out.figure(n);
        else
            u(text);
    }
    // A negative input in parentheses, as it stands after a minus: "(−30)".
    void signedNumber(QStringView text)
    {
        ReportNumber n;
        const bool isNumber = n.setInput(text);
        // For a text that is not a number, a leading minus sign (U+2212) or hyphen counts as
        // negative, so a typed "-30" is bracketed just as a parsed one is.
        const bool negative = isNumber ? n.isNegative() : text.startsWith(QChar(0x2212)) || text.startsWith(u'-');
        if (negative)
            p(u"("_fixed);
        if (isNumber)
            out.figure(n);
        else
            u(text);
        if (negative)
            p(u")"_fixed);
    }
    // The value a text holds (readNumber), rounded for its unit.
    void figureOf(QStringView text, ReportUnit unit)
    {
        ReportNumber n;
        // setValueOf reads the text's value. It is rounded to the unit's places before printing,
        // so a room's stored value prints at the same precision as the totals.
        n.setValueOf(text);
        n.round(decimals(unit));
        out.figure(n);
    }
    // A line's number: "1", "2" … "100000", not grouped.
    void lineNumber(qsizetype n)
    {
        char digits[24];
        // 24 characters hold any 64-bit value with its sign, so to_chars cannot run out of room.
        // Its end pointer gives the length.
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out.ascii(QLatin1StringView(digits, end - digits));
    }
    void requisite(int k) { u(item(in.requisites, k)); }
    // A figure the user typed over gets the "(принято вручную)" note wherever mark is called for
    // it.
    bool typedOver(Figure f) const { return in.results[f].state == FigureResult::State::Overridden; }
    void mark(Figure f)
    {
        if (typedOver(f))
            p(u" (принято вручную)");
    }

    // A figure's formula with its symbols, as the paragraph above its values states it.
    QString symbols(Figure f) const
    {
        // The record writes each operand through the lambda and each exponent through sup. An
        // operand without a symbol base falls back to its own text.
        return figureSymbol(f).html() + QStringLiteral(" = ") +
               in.results[f].record.write([](const Operand &o, bool) { return operandSymbol(o); }, sup);
    }
    static QString sup(const QString &exponent) { return QStringLiteral("<sup>") + exponent + QStringLiteral("</sup>"); }
    static QString operandSymbol(const Operand &o)
    {
        return o.symbol.base.isEmpty() ? o.text : o.symbol.html();
    }
    // The formula with its operands' values: inputs as typed, constants as written, earlier figures
    // rounded to the places that reproduce `printed` (the figure as this line prints it).
    QString values(Figure f, double printed) const
    {
        const FormulaRecord &record = in.results[f].record;
        // The extra places are found once for the whole record, so every carried operand in the
        // line prints with the same added places.
        const int extra = carriedPlaces(record, printed, decimals(unitOf(f)));
        return record.write(
            [&](const Operand &o, bool afterMinus) -> QString {
                switch (o.kind) {
                case Operand::Kind::Carried:
                    return rounded(o.value, carriedDecimals(Figure(o.figure)) + extra);
                case Operand::Kind::Constant:
                    return o.text;
                case Operand::Kind::Input:
                    break;
                }
                ReportNumber n;
                const bool isNumber = n.setInput(o.text);
                // An input that parses prints as the number's text; otherwise it is escaped. This
                // matters because the result of record.write goes out through p as markup.
                const QString text = isNumber ? n.toString() : ReportBuilder::escape(o.text);
                const bool negative =
                    isNumber ? n.isNegative() : o.text.startsWith(QChar(0x2212)) || o.text.startsWith(u'-');
                // Parentheses appear only after a minus, as in "5 − (−3)". Elsewhere a negative
                // input stands bare.
                return afterMinus && negative ? u'(' + text + u')' : text;
            },
            sup);
    }
    // The paragraph that states a figure's formula, with its unit.
    void formulaStatement(Figure f)
    {
        text(symbols(f) + QStringLiteral(", ") + unitText(unitOf(f)));
    }
    // "Q = values = figure unit": the line a reviewer recomputes; an annual heat also in ГДж.
    void formulaValues(Figure f, double printed, bool gigajoules = false)
    {
        // Only the figure's symbol comes before the values, because formulaStatement has already
        // given the symbols in the paragraph above.
        formulaOpen();
        p(figureSymbol(f).html());
        p(u" = ");
        figureAfterValues(f, printed, gigajoules);
    }
    // "Q = symbols = values = figure unit" in one line.
    void formulaLine(Figure f, double printed)
    {
        formulaOpen();
        p(symbols(f));
        p(u" = ");
        figureAfterValues(f, printed, false);
    }
    void figureAfterValues(Figure f, double printed, bool gigajoules)
    {
        p(values(f, printed));
        p(u" = ");
        // printed is in the calculation's unit. printedScale turns it into the shown unit, the
        // same scale carriedPlaces used for its target.
        p(withUnit(printed * in.results[f].record.printedScale(), unitOf(f)));
        if (gigajoules) {
            p(u" (");
            // When gigajoules is set, the annual value is also shown converted with
            // gigajoulePerGcal.
            p(withUnit(printed * gigajoulePerGcal, ReportUnit::GigajoulePerYear));
            p(u")");
        }
        mark(f);
        formulaClose();
    }

    void heading(int section, QStringView title, bool newPage = false)
    {
        // newPage adds a CSS page break before the heading. Only the initial-data section asks for
        // it, so the title page stands alone.
        p(newPage ? u"\r\n<p class=Heading style='page-break-before:always'>" : u"\r\n<p class=Heading>");
        p(QString::number(section));
        p(u". ");
        p(title);
        p(u"</p>");
    }
    void subheading(int section, int sub, QStringView title)
    {
        p(u"\r\n<p class=Subheading>");
        p(QString::number(section) + QLatin1Char('.') + QString::number(sub) + QStringLiteral(". "));
        p(title);
        p(u"</p>");
    }
    void text(QStringView s)
    {
        p(u"\r\n<p class=Text style='margin-bottom:0cm'>");
        p(s);
        p(u"</p>");
    }
    void notProvided() { text(u"Не предусматривается."); }
    // Word processors take a paragraph's space below only from its own style attribute.
    void formulaOpen() { p(u"\r\n<p class=Formula style='margin-top:3.0pt;margin-bottom:0cm'>"_fixed); }
    void formulaClose() { p(u"</p>"_fixed); }
    // The &nbsp; keeps the paragraph from collapsing, so each call adds one line of space.
    void empty() { p(u"\r\n<p class=Text style='margin-bottom:0cm'>&nbsp;</p>"); }

    void gridOpen(std::initializer_list<std::pair<QStringView, int>> columns)
    {
        // Widths are percentages of the page, and every caller's widths add up to 100. The header
        // row is written in bold.
        p(u"\r\n<table border=1 cellspacing=0 cellpadding=3 width=\"100%\" "
          u"style='border-collapse:collapse'>\r\n<tr>");
        for (const auto &[title, width] : columns) {
            p(u"<td width=\"");
            p(QString::number(width));
            p(u"%\"><p class=Cell align=center style='margin-bottom:0cm'><b>");
            p(title);
            p(u"</b></p></td>");
        }
        p(u"</tr>");
    }
    void rowOpen() { p(u"\r\n<tr>"_fixed); }
    void rowClose() { p(u"</tr>"_fixed); }
    void cellOpen(bool numeric = false)
    {
        // Numeric cells use the right-aligned Number style and text cells use Cell. Both opening
        // pieces are FixedTexts, encoded once.
        p(numeric ? u"<td><p class=Number align=right style='margin-bottom:0cm'>"_fixed
                  : u"<td><p class=Cell style='margin-bottom:0cm'>"_fixed);
    }
    void cellClose() { p(u"</p></td>"_fixed); }
    void cell(QStringView plainText, bool numeric = false)
    {
        cellOpen(numeric);
        p(plainText);
        cellClose();
    }
    void userCell(QStringView userText, bool numeric = false)
    {
        cellOpen(numeric);
        u(userText);
        cellClose();
    }
    void groupRow(QStringView title, int columns)
    {
        // colspan must match the table's column count. The only caller, the initial-data grid,
        // passes 4.
        p(u"\r\n<tr><td colspan=");
        p(QString::number(columns));
        p(u"><p class=Cell style='margin-bottom:0cm'><b>");
        p(title);
        p(u"</b></p></td></tr>");
    }
    void tableClose() { p(u"\r\n</table>"); }

    // --- the title page

    void titlePage()
    {
        p(u"\r\n<p class=Title>");
        // Requisites are read by position: 2 and 3 head the page, 0, 1, 4 and 5 fill the table,
        // and 6 precedes the year. A missing one prints empty.
        requisite(2);
        p(u"</p>\r\n<p class=Title style='font-weight:normal'>");
        requisite(3);
        p(u"</p>");
        for (int i = 0; i < 8; ++i)
            empty();
        p(u"\r\n<p class=Title style='font-size:22.0pt'>РАСЧЕТ</p>"
          u"\r\n<p class=Title style='font-size:16.0pt'>годовой потребности в тепле и топливе");
        // Empty when no load is on, in which case the subtitle has no "на …" line.
        const QString loads = ReportBuilder::loadsCalculated(in);
        if (!loads.isEmpty()) {
            p(u"<br>на ");
            p(loads);
        }
        p(u"</p>");
        empty();
        p(u"\r\n<p class=Title style='font-size:14.0pt'>");
        u(in.objectName);
        p(u"</p>");
        // The address line appears only when the address holds more than whitespace.
        if (!in.objectAddress.trimmed().isEmpty()) {
            p(u"\r\n<p class=Title style='font-weight:normal'>Адрес объекта: ");
            u(in.objectAddress);
            p(u"</p>");
        }
        for (int i = 0; i < 6; ++i)
            empty();
        p(u"\r\n<table border=0 cellspacing=0 cellpadding=0 width=\"100%\">");
        titleRow(u"Заказчик:", 0, false);
        titleRow(u"Адрес заказчика:", 1, false);
        titleRow(u"Директор:", 4, true);
        titleRow(u"Главный инженер проекта:", 5, true);
        tableClose();
        for (int i = 0; i < 12; ++i)
            empty();
        p(u"\r\n<p class=Title>");
        requisite(6);
        p(u", ");
        // Uses the year of reportDate, which is the given date if valid and today otherwise.
        p(QString::number(reportDate().year()));
        p(u"</p>");
    }
    void titleRow(QStringView label, int requisiteIndex, bool signature)
    {
        p(u"\r\n<tr><td width=\"40%\"><p class=Text>");
        p(label);
        p(u"</p></td><td width=\"60%\"><p class=Text>");
        if (signature)
            p(u"_______________ ");
        requisite(requisiteIndex);
        p(u"</p></td></tr>");
    }
    QDate reportDate() const { return in.date.isValid() ? in.date : QDate::currentDate(); }

    // --- 1. initial data

    void inputRow(QStringView name, QStringView symbol, QStringView value, QStringView unit,
                  bool typed = true)
    {
        // Every caller leaves typed set to true, including the constants' texts from numberText,
        // so an unparsable value appears escaped, exactly as typed.
        rowOpen();
        cell(name);
        cell(symbol);
        cellOpen(true);
        if (typed)
            number(value);
        else
            p(value);
        cellClose();
        cell(unit);
        rowClose();
    }

    void initialData(int section)
    {
        heading(section, u"Исходные данные", true);
        p(u"\r\n<p class=Text>Район строительства: ");
        u(in.settlement);
        // Region and country follow the settlement only when non-empty, each after a comma.
        for (const QString *part : {&in.region, &in.country}) {
            if (!part->isEmpty()) {
                p(u", ");
                u(*part);
            }
        }
        p(u". Климатические данные: ");
        u(in.climateSource);
        p(u".</p>");

        gridOpen({{u"Наименование", 56}, {u"Обозначение", 14}, {u"Значение", 14}, {u"Ед. изм.", 16}});
        groupRow(u"Климат", 4);
        inputRow(u"Расчетная температура наружного воздуха для проектирования отопления", u"t<sub>о</sub>",
                 in.designTemperature, u"°C");
        // Only the ventilation design temperature depends on a switch; the other climate rows are
        // always written.
        if (in.ventilationOn)
            inputRow(u"Расчетная температура наружного воздуха для проектирования вентиляции",
                     u"t<sub>в.н</sub>", in.ventilationDesignTemperature, u"°C");
        inputRow(u"Средняя температура наружного воздуха за отопительный период", u"t<sub>ср.о</sub>",
                 in.meanTemperature, u"°C");
        inputRow(u"Средняя температура наиболее холодного месяца", u"t<sub>х.м</sub>",
                 in.coldestMonthTemperature, u"°C");
        inputRow(u"Продолжительность отопительного периода", u"n<sub>о</sub>", in.heatingDays, u"сут");
        if (in.heatingOn) {
            groupRow(u"Отопление", 4);
            rowOpen();
            cellOpen();
            p(u"Поправочный коэффициент к удельной отопительной характеристике");
            correctionSource();
            cellClose();
            cell(u"α");
            cellOpen(true);
            number(in.correctionCoefficient);
            cellClose();
            cell(u"—");
            rowClose();
        }
        if (in.hotWaterOn) {
            groupRow(u"Горячее водоснабжение", 4);
            inputRow(u"Режим работы", u"z<sub>гв</sub>", in.hotWaterHours, u"ч/сут");
            inputRow(u"Продолжительность работы в отопительный период", u"n<sub>гв.з</sub>",
                     in.hotWaterHeatingDays, u"сут");
            inputRow(u"Продолжительность работы в летний период", u"n<sub>гв.л</sub>", in.hotWaterSummerDays,
                     u"сут");
            inputRow(u"Температура горячей воды", u"t<sub>г</sub>", numberText(Constants::hotWaterTemperature),
                     u"°C");
            inputRow(u"Температура холодной воды в отопительный период", u"t<sub>х.з</sub>",
                     in.coldWaterHeatingTemperature, u"°C");
            inputRow(u"Температура холодной воды в летний период", u"t<sub>х.л</sub>",
                     in.coldWaterSummerTemperature, u"°C");
            inputRow(u"Коэффициент изменения расхода горячей воды в летний период", u"β",
                     in.seasonalCoefficient, u"—");
            inputRow(u"Коэффициент, учитывающий теплоотдачу в помещения от трубопроводов ГВС",
                     u"k<sub>тп</sub>", in.pipeCoefficient, u"—");
            inputRow(u"Норма расхода горячей воды в сутки на одного потребителя", u"a", in.dailyHotWaterNorm,
                     u"л/сут");
            inputRow(u"Норма расхода горячей воды в час на одного потребителя", u"g<sub>ч</sub>",
                     in.hourlyHotWaterNorm, u"л/ч");
            inputRow(u"Количество потребителей", u"N", in.people, u"чел.");
        }
        if (in.ventilationOn) {
            groupRow(u"Вентиляция", 4);
            inputRow(u"Удельная вентиляционная характеристика", u"q<sub>в</sub>",
                     in.ventilationCharacteristic, u"ккал/(м³·ч·°C)");
            inputRow(u"Время работы вентиляции", u"z<sub>в</sub>", in.ventilationHours, u"ч/сут");
            inputRow(u"Выходные и праздничные дни за отопительный период", u"n<sub>вых</sub>", in.daysOff,
                     u"сут");
        }
        groupRow(u"Котельная и топливо", 4);
        inputRow(u"КПД котлов", u"η", in.boilerEfficiency, u"%");
        inputRow(u"Собственные нужды котельной", u"s", in.ownNeeds, u"%");
        inputRow(u"Потери тепла в тепловых сетях", u"p", in.networkLosses, u"%");
        inputRow(u"Низшая теплота сгорания природного газа", u"Q<sub>н</sub><sup>р</sup>",
                 numberText(Constants::gasHeatValue), u"ккал/м³");
        inputRow(u"Теплота сгорания условного топлива", u"Q<sub>у.т</sub>",
                 numberText(Constants::conventionalFuelHeatValue), u"ккал/кг");
        tableClose();
    }

    void correctionSource()
    {
        // Unstated adds nothing, leaving the coefficient's name on its own.
        switch (in.correctionSource) {
        case ReportInputs::CorrectionSource::Table:
            p(u", по таблице для t<sub>о</sub> = ");
            number(in.correctionTableTemperature);
            p(u" °C");
            break;
        case ReportInputs::CorrectionSource::Typed:
            p(u", введен пользователем");
            break;
        case ReportInputs::CorrectionSource::Unstated:
            break;
        }
    }

    // --- 2. rooms

    void rooms(int section)
    {
        heading(section, u"Характеристика помещений");
        // The room table's count comes from the heating room count, bounded by the four lists it
        // prints.
        const qsizetype count = lineCount(
            in.heatingRoomCount, {&in.roomNames, &in.volumes, &in.temperatures, &in.heatingCharacteristics});
        if (count == 0) {
            text(u"Помещения не заданы.");
            return;
        }
        gridOpen({{u"№", 7},
                  {u"Наименование", 45},
                  {u"V, м³", 16},
                  {u"t<sub>в</sub>, °C", 12},
                  {u"q<sub>0</sub>, ккал/(м³·ч·°C)", 20}});
        // Each item's view is used up before the next item call, so one buffer serves every column
        // here. maximumLoads keeps several views alive in one line and uses one buffer each.
        ItemBuffer buffer;
        // The bold total under the rows is the sum of the volumes as readNumber reads them.
        ExactSum volume;
        for (qsizetype i = 0; i < count && !out.failed(); ++i) {
            rowOpen();
            cellOpen(true);
            lineNumber(i + 1);
            cellClose();
            userCell(in.roomNames.item(i, buffer));
            const QStringView v = in.volumes.item(i, buffer);
            volume.add(readNumber(v));
            cellOpen(true);
            number(v);
            cellClose();
            cellOpen(true);
            number(in.temperatures.item(i, buffer));
            cellClose();
            cellOpen(true);
            number(in.heatingCharacteristics.item(i, buffer));
            cellClose();
            rowClose();
        }
        rowOpen();
        cell(QString());
        cell(u"<b>Итого ΣV</b>");
        cellOpen(true);
        p(u"<b>");
        u(input(numberText(volume.value())));
        p(u"</b>");
        cellClose();
        cell(QString());
        cell(QString());
        rowClose();
        tableClose();
    }

    // --- 3. maximum hourly loads

    void total(QStringView symbol, double kcal, Figure r)
    {
        p(u"\r\n<p class=Text><b>Итого: ");
        p(symbol);
        p(u" = ");
        p(withUnit(kcal, ReportUnit::KcalPerHour));
        p(u" = ");
        p(withUnit(kcal / kcalPerGcal, ReportUnit::GcalPerHour));
        p(u" (");
        p(power(kcal / kcalPerGcal));
        p(u")</b>");
        mark(r);
        p(u"</p>");
    }

    // "1. Name:" on its own line, the formula on the next.
    void roomLabel(qsizetype i, QStringView name)
    {
        // Opens a Formula paragraph and leaves it open; the caller writes the formula and closes
        // it with formulaClose.
        formulaOpen();
        lineNumber(i + 1);
        p(u". "_fixed);
        u(name);
        p(u":<br>"_fixed);
    }

    void maximumLoads(int section)
    {
        heading(section, u"Максимальные часовые нагрузки");
        // Each column read in a formula line has its own buffer, with the same letter for the same
        // column in both subsections: a names, b characteristics, c volumes, d temperatures, e
        // loads.
        ItemBuffer a, b, c, d, e;

        subheading(section, 1, u"Отопление");
        if (!in.heatingOn) {
            notProvided();
        } else {
            text(u"Q<sub>о.макс</sub> = q<sub>0</sub> × V × (t<sub>в</sub> − t<sub>о</sub>) × α, ккал/ч");
            // The heating count is bounded by the longest of the five lists these lines read.
            const qsizetype count =
                lineCount(in.heatingRoomCount, {&in.roomNames, &in.heatingMaxLoads,
                                                &in.heatingCharacteristics, &in.temperatures, &in.volumes});
            for (qsizetype i = 0; i < count && !out.failed(); ++i) {
                roomLabel(i, in.roomNames.item(i, a));
                p(u"Q<sub>о.макс</sub> = "_fixed);
                number(in.heatingCharacteristics.item(i, b));
                p(u" × "_fixed);
                number(in.volumes.item(i, c));
                p(u" × ("_fixed);
                number(in.temperatures.item(i, d));
                p(u" − "_fixed);
                // The design temperature follows a minus, so a negative one is bracketed.
                signedNumber(in.designTemperature);
                p(u") × "_fixed);
                number(in.correctionCoefficient);
                p(u" = "_fixed);
                // The room's load is printed as the room list holds it, not recomputed from the
                // values shown. An empty entry prints a dash.
                roomFigure(in.heatingMaxLoads.item(i, e), ReportUnit::KcalPerHour);
                formulaClose();
            }
            total(u"Q<sub>о.макс</sub>", f.heatingMax, HeatingMax);
        }

        subheading(section, 2, u"Вентиляция");
        if (!in.ventilationOn) {
            notProvided();
        } else {
            text(u"Q<sub>в.макс</sub> = q<sub>в</sub> × V × (t<sub>в</sub> − t<sub>в.н</sub>), ккал/ч");
            const qsizetype count =
                lineCount(in.ventilationRoomCount,
                          {&in.ventilationRoomNames, &in.temperatures, &in.volumes, &in.ventilationMaxLoads});
            for (qsizetype i = 0; i < count && !out.failed(); ++i) {
                roomLabel(i, in.ventilationRoomNames.item(i, a));
                p(u"Q<sub>в.макс</sub> = "_fixed);
                number(in.ventilationCharacteristic);
                p(u" × "_fixed);
                number(in.volumes.item(i, c));
                p(u" × ("_fixed);
                number(in.temperatures.item(i, d));
                p(u" − "_fixed);
                signedNumber(in.ventilationDesignTemperature);
                p(u") = "_fixed);
                roomFigure(in.ventilationMaxLoads.item(i, e), ReportUnit::KcalPerHour);
                formulaClose();
            }
            total(u"Q<sub>в.макс</sub>", f.ventilationMax, VentilationMax);
        }

        subheading(section, 3, u"Горячее водоснабжение");
        if (!in.hotWaterOn) {
            notProvided();
        } else {
            // Hot water has no room lines: its formula is stated, then written with values from
            // its record.
            formulaStatement(HotWaterMax);
            formulaValues(HotWaterMax, f.hotWaterMax);
        }

        subheading(section, 4, u"Сводка максимальных часовых нагрузок");
        gridOpen({{u"Нагрузка", 52}, {u"ккал/ч", 18}, {u"Гкал/ч", 15}, {u"кВт", 15}});
        // Only the enabled loads get rows; the two totals are always written.
        if (in.heatingOn)
            loadRow(u"Отопление", f.heatingMax, HeatingMax);
        if (in.ventilationOn)
            loadRow(u"Вентиляция", f.ventilationMax, VentilationMax);
        if (in.hotWaterOn)
            loadRow(u"Горячее водоснабжение", f.hotWaterMax, HotWaterMax);
        loadRow(u"<b>Итого потребителям, Q<sub>потр</sub></b>", f.consumersMax, ConsumersMax);
        loadRow(u"<b>С учетом собственных нужд котельной и потерь в тепловых сетях, Q<sub>выр</sub></b>",
                f.producedMax, ProducedMax);
        tableClose();
    }

    // A room's figure: the text the room list holds, rounded; nothing for a room that failed.
    void roomFigure(QStringView text, ReportUnit unit)
    {
        // The unit follows a figure only, never the dash.
        if (text.isEmpty()) {
            p(u"— (не рассчитано)"_fixed);
            return;
        }
        figureOf(text, unit);
        p(unitAfterFigure(unit));
    }

    void loadRow(QStringView name, double kcal, Figure r)
    {
        rowOpen();
        cellOpen();
        p(name);
        mark(r);
        cellClose();
        // kcal is converted to Гкал/ч and then to кВт, and figure rounds each value for its own
        // unit.
        cell(figure(kcal, ReportUnit::KcalPerHour), true);
        cell(figure(kcal / kcalPerGcal, ReportUnit::GcalPerHour), true);
        cell(figure(kcal / kcalPerGcal * kilowattPerGcalPerHour, ReportUnit::Kilowatt), true);
        rowClose();
    }

    // --- 4. average hourly and annual heat

    void averageLines(int count, const FixedText &symbol, const TextColumn &names, const TextColumn &maxLoads,
                      const TextColumn &averageLoads, QStringView designTemperature)
    {
        ItemBuffer a, b, c, d;
        // The count is bounded by names, maximum loads, temperatures and averages. The design
        // temperature is a single value, not a list.
        const qsizetype lines = lineCount(count, {&names, &maxLoads, &in.temperatures, &averageLoads});
        for (qsizetype i = 0; i < lines && !out.failed(); ++i) {
            roomLabel(i, names.item(i, a));
            p(symbol);
            p(u" = "_fixed);
            const QStringView maxLoad = maxLoads.item(i, b);
            // A room with no maximum load prints a dash there, but the rest of its formula is
            // still written.
            if (maxLoad.isEmpty())
                p(u"—"_fixed);
            else
                figureOf(maxLoad, ReportUnit::KcalPerHour);
            const QStringView temperature = in.temperatures.item(i, c);
            p(u" × ("_fixed);
            number(temperature);
            p(u" − "_fixed);
            signedNumber(in.meanTemperature);
            p(u") / ("_fixed);
            number(temperature);
            p(u" − "_fixed);
            signedNumber(designTemperature);
            p(u") × 10<sup>−6</sup> = "_fixed);
            roomFigure(averageLoads.item(i, d), ReportUnit::GcalPerHour);
            formulaClose();
        }
    }

    void averageAndAnnual(int section)
    {
        heading(section, u"Среднечасовые и годовые расходы тепла");

        subheading(section, 1, u"Отопление");
        if (!in.heatingOn) {
            notProvided();
        } else {
            text(u"Q<sub>о.ср</sub> = Q<sub>о.макс</sub> × (t<sub>в</sub> − t<sub>ср.о</sub>) / "
                 u"(t<sub>в</sub> − "
                 u"t<sub>о</sub>) × 10<sup>−6</sup>, Гкал/ч");
            // Heating passes its room count, its lists and t_о; ventilation below passes its own
            // lists with t_в.н.
            averageLines(in.heatingRoomCount, u"Q<sub>о.ср</sub>"_fixed, in.roomNames, in.heatingMaxLoads,
                         in.heatingAverageLoads, in.designTemperature);
            p(u"\r\n<p class=Text><b>Итого: Q<sub>о.ср</sub> = ");
            p(withUnit(f.heatingAverage, ReportUnit::GcalPerHour));
            p(u"</b>");
            mark(HeatingAverage);
            p(u"</p>");
            formulaStatement(HeatingAnnual);
            formulaValues(HeatingAnnual, f.heatingAnnual, true);
        }

        subheading(section, 2, u"Вентиляция");
        if (!in.ventilationOn) {
            notProvided();
        } else {
            text(u"Q<sub>в.ср</sub> = Q<sub>в.макс</sub> × (t<sub>в</sub> − t<sub>ср.о</sub>) / "
                 u"(t<sub>в</sub> − "
                 u"t<sub>в.н</sub>) × 10<sup>−6</sup>, Гкал/ч");
            averageLines(in.ventilationRoomCount, u"Q<sub>в.ср</sub>"_fixed, in.ventilationRoomNames,
                         in.ventilationMaxLoads, in.ventilationAverageLoads, in.ventilationDesignTemperature);
            p(u"\r\n<p class=Text><b>Итого: Q<sub>в.ср</sub> = ");
            p(withUnit(f.ventilationAverage, ReportUnit::GcalPerHour));
            p(u"</b>");
            mark(VentilationAverage);
            p(u"</p>");
            formulaStatement(VentilationAnnual);
            formulaValues(VentilationAnnual, f.ventilationAnnual, true);
        }

        subheading(section, 3, u"Горячее водоснабжение");
        if (!in.hotWaterOn) {
            notProvided();
        } else {
            formulaStatement(HotWaterWinter);
            formulaValues(HotWaterWinter, f.hotWaterWinter);
            formulaStatement(HotWaterSummer);
            formulaValues(HotWaterSummer, f.hotWaterSummer);
            formulaStatement(HotWaterAnnual);
            formulaValues(HotWaterAnnual, f.hotWaterAnnual, true);
        }

        subheading(section, 4, u"Сводка среднечасовых и годовых расходов тепла");
        gridOpen({{u"Потребитель тепла", 40},
                  {u"Q<sub>ср</sub>, Гкал/ч", 20},
                  {u"Q<sub>год</sub>, Гкал/год", 20},
                  {u"Q<sub>год</sub>, ГДж/год", 20}});
        if (in.heatingOn)
            annualRow(u"Отопление", f.heatingAverage, f.heatingAnnual, HeatingAnnual);
        if (in.ventilationOn)
            annualRow(u"Вентиляция", f.ventilationAverage, f.ventilationAnnual, VentilationAnnual);
        if (in.hotWaterOn)
            annualRow(u"Горячее водоснабжение (отопительный период)", f.hotWaterWinter, f.hotWaterAnnual,
                      HotWaterAnnual);
        // The total average adds only the enabled loads, exactly. For hot water, the
        // heating-period average is added, matching its row.
        ExactSum average;
        average.add(in.heatingOn ? f.heatingAverage : 0.0);
        average.add(in.ventilationOn ? f.ventilationAverage : 0.0);
        average.add(in.hotWaterOn ? f.hotWaterWinter : 0.0);
        // The annual total is the calculation's AnnualHeat figure, not a sum of the rows above.
        annualRow(u"<b>Итого</b>", average.value(), f.annualHeat, AnnualHeat);
        tableClose();
    }

    void annualRow(QStringView name, double average, double annual, Figure r)
    {
        rowOpen();
        cellOpen();
        p(name);
        mark(r);
        cellClose();
        cell(figure(average, ReportUnit::GcalPerHour), true);
        cell(figure(annual, ReportUnit::GcalPerYear), true);
        cell(figure(annual * gigajoulePerGcal, ReportUnit::GigajoulePerYear), true);
        rowClose();
    }

    // --- 5. heat balance

    void balance(int section)
    {
        heading(section, u"Тепловой баланс котельной");
        text(u"Q<sub>выр</sub> = Q<sub>потр</sub> × (1 + (s + p) / 100)");
        gridOpen(
            {{u"Статья баланса", 40}, {u"Гкал/ч", 15}, {u"кВт", 15}, {u"Гкал/год", 15}, {u"ГДж/год", 15}});
        // hourly is the consumers' load in Гкал/ч. Own needs and losses are each that load times
        // their percentage, so 2 % of 1.5 Гкал/ч is 0.03. The produced row uses the calculated
        // figures rather than adding up the rows.
        const double hourly = f.consumersMax / kcalPerGcal;
        balanceRow(u"Тепло потребителям, Q<sub>потр</sub>", hourly, f.annualHeat);
        balanceRow(QStringLiteral("Собственные нужды котельной, s = ") + input(in.ownNeeds) +
                       QStringLiteral("\u00A0%"),
                   hourly * f.ownNeeds / 100.0, f.annualHeat * f.ownNeeds / 100.0);
        balanceRow(QStringLiteral("Потери тепла в тепловых сетях, p = ") + input(in.networkLosses) +
                       QStringLiteral("\u00A0%"),
                   hourly * f.losses / 100.0, f.annualHeat * f.losses / 100.0);
        balanceRow(u"<b>Выработка тепла котельной, Q<sub>выр</sub></b>", f.producedMax / kcalPerGcal,
                   f.annualProduced, AnnualHeatProduced);
        tableClose();
    }

    // Only the produced row passes a Figure, so only it can carry the typed-over note.
    void balanceRow(QStringView name, double hourly, double annual, std::optional<Figure> typed = {})
    {
        rowOpen();
        cellOpen();
        p(name);
        if (typed)
            mark(*typed);
        cellClose();
        cell(figure(hourly, ReportUnit::GcalPerHour), true);
        cell(figure(hourly * kilowattPerGcalPerHour, ReportUnit::Kilowatt), true);
        cell(figure(annual, ReportUnit::GcalPerYear), true);
        cell(figure(annual * gigajoulePerGcal, ReportUnit::GigajoulePerYear), true);
        rowClose();
    }

    // --- 6. fuel

    void fuel(int section)
    {
        heading(section, u"Расход топлива");
        text(u"Максимальный часовой расход природного газа:");
        // Each fuel figure gets one line with symbols, values and result, because no paragraph
        // states its formula beforehand.
        formulaLine(GasPerHour, f.gasPerHour);
        text(u"Годовой расход природного газа:");
        formulaLine(AnnualGas, f.annualGas);
        text(u"Годовой расход условного топлива:");
        formulaLine(AnnualConventionalFuel, f.annualFuel);
    }

    // --- 7. boilers

    void boilers(int section)
    {
        heading(section, u"Котельное оборудование");
        // With no boilers, both the table and the capacity check are left out.
        if (in.boilers.isEmpty()) {
            text(u"Котельное оборудование не задано.");
            return;
        }
        gridOpen({{u"№", 6},
                  {u"Тип котла", 38},
                  {u"Кол-во, шт.", 12},
                  {u"Мощность котла, кВт", 16},
                  {u"Мощность котла, Гкал/ч", 16},
                  {u"КПД, %", 12}});
        int n = 0;
        for (const BoilerRow &row : in.boilers) {
            rowOpen();
            cell(QString::number(++n), true);
            userCell(row.type);
            cellOpen(true);
            number(row.count);
            cellClose();
            cell(figure(readNumber(row.power), ReportUnit::Kilowatt), true);
            // Power is typed in кВт; the Гкал/ч column divides it by kilowattPerGcalPerHour.
            cell(figure(readNumber(row.power) / kilowattPerGcalPerHour, ReportUnit::GcalPerHour), true);
            cellOpen(true);
            number(row.efficiency);
            cellClose();
            rowClose();
        }
        tableClose();

        // BoilerCheck compares installed power with the produced maximum. A failure ends the
        // section after the table with its reason.
        const BoilerCheck check = BoilerCheck::of(in.boilers, f.producedMax, f.efficiency);
        if (check.failure) {
            formulaOpen();
            p(u"<b>Котлы не проверены:</b> ");
            u(check.failure->text());
            formulaClose();
            return;
        }
        formulaOpen();
        p(u"Установленная мощность котельной: N<sub>уст</sub> = Σ n × N<sub>к</sub> = ");
        p(withUnit(check.installedKw, ReportUnit::Kilowatt));
        p(u" (");
        p(withUnit(check.installedKw / kilowattPerGcalPerHour, ReportUnit::GcalPerHour));
        p(u").</p>");
        formulaOpen();
        p(u"Максимальная часовая нагрузка котельной Q<sub>выр</sub> = ");
        p(withUnit(check.loadKw, ReportUnit::Kilowatt));
        p(u" (");
        p(withUnit(check.loadKw / kilowattPerGcalPerHour, ReportUnit::GcalPerHour));
        p(u").</p>");
        formulaOpen();
        if (check.enough) {
            p(u"Резерв мощности: N<sub>уст</sub> − Q<sub>выр</sub> = ");
            p(withUnit(check.reserveKw, ReportUnit::Kilowatt));
            // The percentage appears only for a load above zero, so nothing is divided by a zero
            // load.
            if (check.loadKw > 0.0) {
                p(u" (");
                p(rounded(check.reservePercent, 1));
                p(u"\u00A0% нагрузки)");
            }
            p(u". Установленной мощности достаточно.");
        } else {
            p(u"<b>Установленной мощности недостаточно: не хватает ");
            // The shortfall is the negated reserve, so it prints as a positive amount.
            p(withUnit(-check.reserveKw, ReportUnit::Kilowatt));
            if (check.loadKw > 0.0) {
                p(u" (");
                p(rounded(-check.reservePercent, 1));
                p(u"\u00A0% нагрузки)");
            }
            p(u".</b>");
        }
        formulaClose();
        if (check.boilers > 1) {
            formulaOpen();
            p(u"При выходе из строя наибольшего котла (");
            p(withUnit(check.largestKw, ReportUnit::Kilowatt));
            p(u") остается ");
            p(withUnit(check.withLargestOutKw, ReportUnit::Kilowatt));
            if (check.loadKw > 0.0) {
                p(u", ");
                // For example, 300 kW left over a load of 400 kW prints 75.0 %.
                p(rounded(check.withLargestOutKw / check.loadKw * 100.0, 1));
                p(u"\u00A0% нагрузки");
            }
            p(check.enoughWithLargestOut ? u"; нагрузка покрывается." : u"; нагрузка не покрывается.");
            formulaClose();
        }
        formulaOpen();
        p(u"Расход газа котлами при полной мощности: ");
        p(withUnit(check.fullPowerGas, ReportUnit::CubicMetresPerHour));
        p(u"; при максимальной нагрузке: ");
        p(withUnit(f.gasPerHour, ReportUnit::CubicMetresPerHour));
        p(u".");
        formulaClose();
    }

    // --- 8. the fuel request

    void requestRow(QStringView name, int requisiteIndex)
    {
        rowOpen();
        cell(name);
        userCell(item(in.requisites, requisiteIndex));
        rowClose();
    }
    void requestFigure(QStringView name, const QString &figureText)
    {
        rowOpen();
        cell(name);
        cell(figureText);
        rowClose();
    }

    void fuelRequest(int section)
    {
        heading(section, u"Данные для запроса топлива");
        gridOpen({{u"Показатель", 55}, {u"Значение", 45}});
        // Requisites 7 to 12 fill the request rows in order, and a missing one prints an empty
        // cell.
        requestRow(u"Министерство (ведомство)", 7);
        requestRow(u"Готовность предприятия к использованию топливно-энергетических ресурсов", 8);
        requestRow(u"Документ, на основании которого проектируется предприятие", 9);
        requestRow(u"Вид запрашиваемого топлива", 10);
        requestRow(u"Год начала потребления", 11);
        requestRow(u"Год выхода предприятия на проектную мощность", 12);
        requestFigure(u"Максимальный часовой расход газа",
                      withUnit(f.gasPerHour, ReportUnit::CubicMetresPerHour));
        requestFigure(u"Годовой расход газа", withUnit(f.annualGas * 1000.0, ReportUnit::ThousandM3PerYear));
        requestFigure(u"Годовой расход условного топлива",
                      withUnit(f.annualFuel * 1000.0, ReportUnit::TonnesFuelPerYear));
        tableClose();
    }

    // --- 9. references

    void references(int section)
    {
        heading(section, u"Нормативные ссылки");
        int n = 0;
        const auto reference = [&](QStringView textOf) {
            p(u"\r\n<p class=Text>");
            p(QString::number(++n));
            p(u". ");
            p(textOf);
            p(u"</p>");
        };
        // Climate references are chosen by matching text in the climate source, so a source naming
        // none of these standards adds none. n counts only the references actually written.
        reference(u"МДК 4-05.2004 «Методика определения потребности в топливе, электрической энергии и воде "
                  u"при производстве и передаче тепловой энергии и теплоносителей в системах коммунального "
                  u"теплоснабжения».");
        if (in.climateSource.contains(u"СНиП 23-01-99"))
            reference(u"СНиП 23-01-99 «Строительная климатология».");
        if (in.climateSource.contains(u"СП 131.13330.2012"))
            reference(u"СП 131.13330.2012 «Строительная климатология».");
        if (in.climateSource.contains(u"ДСТУ-Н Б В.1.1-27:2010"))
            reference(u"ДСТУ-Н Б В.1.1-27:2010 «Строительная климатология».");
        if (in.heatingOn || in.ventilationOn)
            reference(u"СНиП 41-01-2003 «Отопление, вентиляция и кондиционирование».");
        if (in.hotWaterOn)
            reference(u"СНиП 2.04.01-85* «Внутренний водопровод и канализация зданий».");
    }

    // --- signatures

    void signatures()
    {
        empty();
        empty();
        p(u"\r\n<table border=0 cellspacing=0 cellpadding=0 width=\"100%\">");
        signatureRow(u"Расчет выполнил:", in.executor);
        signatureRow(u"Проверил:", item(in.requisites, 5));
        tableClose();
        empty();
        p(u"\r\n<p class=Text>");
        // Formatted in the Russian locale whatever the system's locale is.
        p(QLocale(QLocale::Russian, QLocale::Russia)
              .toString(reportDate(), QStringLiteral("«d» MMMM yyyy г.")));
        p(u"</p>");
    }
    void signatureRow(QStringView label, QStringView name)
    {
        p(u"\r\n<tr><td width=\"30%\"><p class=Text>");
        p(label);
        p(u"</p></td><td width=\"35%\"><p class=Text>_______________</p></td><td width=\"35%\"><p "
          u"class=Text>");
        u(name);
        p(u"</p></td></tr>");
    }
};

template <typename Out> void document(const ReportInputs &in, Out &out)
{
    // Writes the template's text before the mark, then the body, then the rest. The tail is
    // skipped once the output has failed.
    const QString &t = ReportBuilder::templateText();
    const qsizetype at = t.indexOf(bodyMark);
    out.plain(QStringView(t).first(at));
    Writer<Out>(in, out).body();
    if (!out.failed())
        out.plain(QStringView(t).sliced(at + bodyMark.size()));
}

} // namespace

// The stream's own failure state ends the document early.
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
        // Trailing newlines go first, so the document ends at the template's last character and
        // not at an empty line.
        while (t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        t.replace(QLatin1Char('\n'), crlf);
        // This check runs in debug builds only.
        Q_ASSERT(t.count(bodyMark) == 1);
        return t;
    }();
    return text;
}

QString ReportBuilder::escape(const QString &text)
{
    QString s;
    // Runs the text through the same user path TextOut uses, so the result matches what build
    // writes for typed input.
    TextOut out{s};
    out.user(text);
    return s;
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

QString ReportBuilder::loadsCalculated(const ReportInputs &in)
{
    QStringList loads;
    if (in.heatingOn)
        loads.append(QStringLiteral("отопление"));
    if (in.ventilationOn)
        loads.append(QStringLiteral("вентиляцию"));
    if (in.hotWaterOn)
        loads.append(QStringLiteral("горячее водоснабжение"));
    // Heating and hot water give "отопление и горячее водоснабжение", and all three give
    // "отопление, вентиляцию и горячее водоснабжение". With none, value(0) returns an empty
    // string.
    if (loads.size() <= 1)
        return loads.value(0);
    const QString last = loads.takeLast();
    return loads.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}
