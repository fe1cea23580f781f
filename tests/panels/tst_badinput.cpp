// Bad input through the whole program: very long texts, characters the report's code page lacks,
// emptied and unfinished fields, numbers at the edge of double and rooms whose loads cannot be
// computed. Whatever comes in, the room pass, the calculation and the report finish, every failure
// is reported as a calculation error, and no field, cell or report text differs from what was
// typed unless a rule of the field says so.

#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/designtemperaturegroup.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/ventilationgroup.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A project as the program starts it, with the report written to a scratch directory.
struct Started
{
    QTemporaryDir dir;
    Project project;
    QSignalSpy written{project.report(), &ReportPanel::reportWritten};
    QSignalSpy failed{project.report(), &ReportPanel::reportFailed};

    Started()
    {
        project.report()->setOutputDirectory(dir.path());
        project.initialise();
    }

    // Every field of every tab, in a fixed order.
    QList<TextField *> fields() const { return project.findChildren<TextField *>(); }
    QList<NumericField *> numericFields() const { return project.findChildren<NumericField *>(); }
    static bool isResult(const TextField *field)
    {
        for (const QObject *o = field; o; o = o->parent())
            if (qobject_cast<const CalculationPanel *>(o))
                return true;
        return false;
    }
    static QString label(const TextField *field, int index)
    {
        return u"%1 %2 (%3)"_s.arg(QString::fromLatin1(field->parent()->metaObject()->className()))
            .arg(index)
            .arg(QString::fromLatin1(field->metaObject()->className()));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const TextField *field : fields())
            out << field->text();
        return out;
    }

    // Leave the rooms tab for the calculation tab, press "Выполнить расчет", print at once.
    void calculateAndPrint()
    {
        project.calculation()->calculate();
        project.calculation()->printNow();
    }
    QStringList results() const
    {
        const CalculationPanel::Outcome figures = project.calculation()->figures();
        return figures.maxLoads + figures.averageHeat + figures.annualFuel;
    }
    QByteArray reportBytes() const
    {
        QFile file(project.report()->reportPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Every failure is reported as a failed calculation, in words (a room named by its number and
// name first): bad data is never a syntax error of the stored formulas.
bool allCalculationErrors(const QStringList &messages)
{
    static const QRegularExpression calculationError(
        u"^((Помещение|Котел) [1-9][0-9]* «[^»]*»: )?(деление на ноль: |переполнение: |значение вне допустимых "
        u"пределов: "
        u"|Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции [1-9][0-9]*$)"_s);
    for (const QString &message : messages)
        if (!calculationError.match(message).hasMatch())
            return false;
    return true;
}

// A text and the bytes the report must hold for it (code page 1251, "&#N;" for what it lacks).
QString repeated(const QString &pattern, qsizetype size)
{
    return pattern.repeated(size / pattern.size());
}

// Occurrences of a long, repetitive text in the report. A plain search with the whole text takes
// time in proportion to both lengths for such a text, so each occurrence is found by its head and
// then compared in full; a head that does not lead the full text means the report is wrong (-1).
qsizetype occurrences(const QByteArray &report, const QByteArray &text)
{
    const QByteArray head = text.left(32);
    qsizetype count = 0;
    for (qsizetype i = report.indexOf(head); i >= 0; i = report.indexOf(head, i)) {
        if (!QByteArrayView(report).sliced(i).startsWith(text))
            return -1;
        ++count;
        i += text.size();
    }
    return count;
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT
private slots:
    // Long texts and characters outside code page 1251 in the room name, the requisites and a
    // result field the user overtypes: kept as typed in the fields, the table and the lists, and
    // in the report as code page bytes with numeric references for the rest. The short texts go
    // into every requisite and the result field; the longest a field takes (10 000 characters)
    // into the room name and the customer's name only, which keeps the run short under the
    // sanitizers. One character more is refused, as the field tests show.
    void textsReachTheReportAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("everywhere");

        QTest::newRow("outside the code page")
            << u"Ω 😀 é 漢字 ☃ € № ё"_s
            << QByteArray("&#937; &#128512; &eacute; &#28450;&#23383; &#9731; \x88 \xb9 \xb8") << true;
        QTest::newRow("markup and placeholders")
            << u"<b>[7]</b> & [13] [1]"_s << QByteArray("&lt;b&gt;[7]&lt;/b&gt; &amp; [13] [1]") << true;
        // A right-to-left override left open would turn the figures after the name around in a
        // word processor ("24768" read as "86742"): it is closed where the text ends.
        QTest::newRow("bidirectional override left open")
            << u"Склад \u202E24768"_s << QByteArray("\xd1\xea\xeb\xe0\xe4 &#8238;24768&#8236;") << true;
        QTest::newRow("isolate and embedding left open")
            << u"\u2067A\u202BB"_s << QByteArray("&#8295;A&#8235;B&#8236;&#8297;") << true;
        // Control characters never reach the report raw: each shows as the replacement character.
        QTest::newRow("control characters") << u"a\u0001b\u001Fc\u007Fd\u0085e\tf"_s
                                            << QByteArray("a&#65533;b&#65533;c&#65533;d&#65533;e\tf") << true;
        QTest::newRow("longest, Cyrillic and Latin")
            << repeated(u"Котельная Boiler-7 "_s, TextField::maxLength)
            << QByteArray("\xca\xee\xf2\xe5\xeb\xfc\xed\xe0\xff Boiler-7 ")
                   .repeated(TextField::maxLength / 19)
            << false;
        QTest::newRow("longest outside the code page")
            << repeated(u"Ω😀"_s, TextField::maxLength)
            << QByteArray("&#937;&#128512;").repeated(TextField::maxLength / 3) << false;
    }
    void textsReachTheReportAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, everywhere);
        Started s;
        Project &p = s.project;
        for (int wire = 0; wire < RequisitesPanel::FieldCount; ++wire)
            if (TextField *field = p.requisites()->textField(wire); field && (everywhere || wire == 0))
                QVERIFY(field->setText(text));
        p.selectTab(RoomsTab);
        QVERIFY(p.rooms()->nameField()->setText(text));
        p.rooms()->addRoom();
        s.calculateAndPrint();
        TextField *gas = p.calculation()->annualFuel()->field(AnnualFuelGroup::GasField);
        if (everywhere) {
            // A result field takes numbers only: the text is refused and the figure stays.
            const QString figure = gas->text();
            QVERIFY(!gas->setText(text));
            p.calculation()->printNow();
            QCOMPARE(gas->text(), figure);
        }

        QCOMPARE(p.rooms()->room(0).name, text);
        QCOMPARE(p.rooms()->lists().names, QStringList{text});
        QCOMPARE(p.rooms()->lists().ventilationNames, QStringList{text});
        QCOMPARE(p.requisites()->customerName()->text(), text);
        QVERIFY(p.errors()->messages().isEmpty());
        QCOMPARE(s.written.size(), everywhere ? 2 : 1);

        // Four formula lines and the room table; every requisite in its place, the chief engineer
        // twice (title page, and as the checker); or the customer's name in its one place.
        const QByteArray report = s.reportBytes();
        QCOMPARE(occurrences(report, ". " + bytes + ":<br>Q"), 4);
        QCOMPARE(occurrences(report, bytes), 5 + (everywhere ? 16 : 1));
    }

    // A field emptied by the user: a numeric field turns into "0", a text field stays empty, and
    // nothing else changes; the pass, the calculation and the report run through, and any failure
    // they meet is reported.
    void emptiedField_data()
    {
        QTest::addColumn<int>("index");
        Started s;
        const QList<TextField *> fields = s.fields();
        for (int k = 0; k < fields.size(); ++k)
            QTest::newRow(qPrintable(Started::label(fields[k], k))) << k;
    }
    void emptiedField()
    {
        QFETCH(int, index);
        Started s;
        Project &p = s.project;
        p.selectTab(RoomsTab);
        p.rooms()->addRoom();
        p.selectTab(CalculationTab);
        p.calculation()->calculate();
        QVERIFY(p.errors()->messages().isEmpty());

        TextField *field = s.fields().at(index);
        const bool numeric = qobject_cast<NumericField *>(field);
        const QStringList before = s.texts();
        QCOMPARE(field->setText(QString()), !numeric);
        QCOMPARE(field->text(), numeric ? u"0"_s : QString());

        if (Started::isResult(field)) {
            // An overtyped result goes to the report as it stands.
            p.calculation()->printNow();
        } else {
            p.selectTab(RoomsTab);
            p.rooms()->addRoom();
            s.calculateAndPrint();
        }
        QCOMPARE(field->text(), numeric ? u"0"_s : QString());
        const QStringList after = s.texts();
        const QList<TextField *> fields = s.fields();
        for (int k = 0; k < fields.size(); ++k)
            if (k != index && !Started::isResult(fields[k]))
                QVERIFY2(after[k] == before[k], qPrintable(Started::label(fields[k], k)));
        QVERIFY2(allCalculationErrors(p.errors()->messages()), qPrintable(p.errors()->messages().join(u' ')));
        QCOMPARE(s.written.size(), 1);
        QCOMPARE(s.failed.size(), 0);
    }

    // Every field emptied at once: with every temperature 0 the rooms' averages divide 0 by 0 and
    // the fuel divides by a zero efficiency; each such failure is reported, the rest goes on.
    void everyFieldEmptied()
    {
        Started s;
        Project &p = s.project;
        for (TextField *field : s.fields())
            field->setText(QString());
        p.selectTab(RoomsTab);
        p.rooms()->addRoom();
        s.calculateAndPrint();

        for (TextField *field : s.fields())
            if (!Started::isResult(field))
                QCOMPARE(field->text(), qobject_cast<NumericField *>(field) ? u"0"_s : QString());
        QCOMPARE(p.rooms()->room(0), (RoomRecord{QString(), u"0"_s, u"0"_s, u"0"_s}));
        // Both averages of the room fail in the pass: their list items are empty, not "0".
        QCOMPARE(p.rooms()->lists().heatingAverage, QStringList{QString()});
        QCOMPARE(p.rooms()->lists().ventilationAverage, QStringList{QString()});
        QVERIFY(p.errors()->messages().size() >= 2);
        QVERIFY(allCalculationErrors(p.errors()->messages()));
        QCOMPARE(s.written.size(), 1);
    }

    // Every numeric field left unfinished: the text stays as typed and has no value, a room added
    // from such fields gets empty cells, and everything runs through.
    void unfinishedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"-", "+", ".", "-.", "1e", "1e-", "1e+", "-1.5e", "1e ", "7 e"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void unfinishedNumbers()
    {
        QFETCH(QString, text);
        Started s;
        Project &p = s.project;
        for (NumericField *field : s.numericFields()) {
            QVERIFY(field->setText(text));
            QVERIFY(field->isUnfinished());
            QVERIFY(field->value().isNone());
        }
        p.selectTab(RoomsTab);
        p.rooms()->addRoom();
        s.calculateAndPrint();

        for (NumericField *field : s.numericFields())
            QCOMPARE(field->text(), text);
        QCOMPARE(p.rooms()->room(0), (RoomRecord{u"А"_s, QString(), QString(), QString()}));
        QVERIFY(allCalculationErrors(p.errors()->messages()));
        QCOMPARE(s.written.size(), 1);
    }

    // Numbers at the edge of double in every numeric field (the longest texts in the room volume
    // only, which keeps the run short under the sanitizers). What is a double is taken and
    // reaches the room table as the same number to 15 significant digits; what lies beyond the
    // range is refused, and the field keeps its last valid text. Loads that overflow are reported
    // as calculation errors.
    void edgeOfDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("everyField");
        const double max = std::numeric_limits<double>::max();
        QTest::newRow("1e308") << u"1e308"_s << true << 1e308 << true;
        QTest::newRow("-1e308") << u"-1e308"_s << true << -1e308 << true;
        QTest::newRow("largest double") << u"1.7976931348623157e308"_s << true << max << true;
        QTest::newRow("1e-308") << u"1e-308"_s << true << 1e-308 << true;
        QTest::newRow("smallest subnormal")
            << u"4.9406564584124654e-324"_s << true << std::numeric_limits<double>::denorm_min() << true;
        QTest::newRow("below the smallest: zero") << u"1e-400"_s << true << 0.0 << true;
        QTest::newRow("10 000 characters of digits below 1")
            << u"0."_s + QString(TextField::maxLength - 3, u'0') + u"1"_s << true << 0.0 << false;
        QTest::newRow("1e309") << u"1e309"_s << false << 0.0 << true;
        QTest::newRow("-1e309") << u"-1e309"_s << false << 0.0 << true;
        QTest::newRow("2e308") << u"2e308"_s << false << 0.0 << true;
        QTest::newRow("1 e 309, blanks in the exponent") << u"1 e 309"_s << false << 0.0 << true;
        QTest::newRow("1 e -309, blanks in the exponent") << u"1 e -309"_s << true << 1e-309 << true;
        QTest::newRow("huge exponent") << u"1e99999999999999999999"_s << false << 0.0 << true;
        QTest::newRow("10 000 digits")
            << u"1"_s + QString(TextField::maxLength - 1, u'0') << false << 0.0 << false;
        QTest::newRow("a digit more than a field takes")
            << u"0."_s + QString(TextField::maxLength - 2, u'0') + u"1"_s << false << 0.0 << false;
    }
    void edgeOfDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(double, value);
        QFETCH(bool, everyField);
        Started s;
        Project &p = s.project;
        QSignalSpy textChanged(p.rooms()->volumeField(), &TextField::textChanged);
        const QStringList before = s.texts();
        const QList<NumericField *> numeric =
            everyField ? s.numericFields() : QList<NumericField *>{p.rooms()->volumeField()};
        for (NumericField *field : numeric)
            QCOMPARE(field->setText(text), taken);
        // A text taken raises one change; a refused one raises none.
        QCOMPARE(textChanged.size(), taken ? 1 : 0);

        const QList<TextField *> fields = s.fields();
        for (int k = 0; k < fields.size(); ++k) {
            auto *field = qobject_cast<NumericField *>(fields[k]);
            if (!field || !numeric.contains(field)) {
                QCOMPARE(fields[k]->text(), before[k]);
                continue;
            }
            QCOMPARE(field->text(), taken ? text : before[k]);
            if (taken)
                QVERIFY2(field->value().toReal() == value, qPrintable(Started::label(field, k)));
            QVERIFY(std::isfinite(field->value().toReal()));
        }

        p.selectTab(RoomsTab);
        p.rooms()->addRoom();
        p.gasEquipment()->addBoiler();
        s.calculateAndPrint();
        const RoomRecord room = p.rooms()->room(0);
        const QStringList cells = everyField ? QStringList{room.volume, room.temperature, room.characteristic}
                                             : QStringList{room.volume};
        for (const QString &cell : cells) {
            QVERIFY(!cell.isEmpty());
            // The number text rule keeps 15 significant digits.
            if (taken)
                QVERIFY2(std::abs(readNumber(cell) - value) <= std::abs(value) * 1e-14,
                         qPrintable(cell.left(80)));
        }
        QVERIFY(!p.gasEquipment()->boiler(0).power.isEmpty());
        QVERIFY(allCalculationErrors(p.errors()->messages()));
        QCOMPARE(s.written.size(), 1);
    }

    // The fault the survey found: a number beyond double typed into the room volume gave an empty
    // cell, which the pass read as 0, without a word. It is refused now, like a letter.
    void volumeBeyondDoubleIsRefused()
    {
        Started s;
        RoomListPanel *rooms = s.project.rooms();
        QVERIFY(rooms->volumeField()->setText(u"1e30"_s));
        QVERIFY(!rooms->volumeField()->setText(u"1e309"_s));
        QCOMPARE(rooms->volumeField()->text(), u"1e30"_s);
        QCOMPARE(NumericField::check(u"1e309"_s), NumericInput::Invalid);
        QCOMPARE(NumericField::check(u"1e30"_s), NumericInput::Valid);
        rooms->addRoom();
        QCOMPARE(rooms->room(0).volume, u"1000000000000000000000000000000"_s);

        GasEquipmentPanel *gas = s.project.gasEquipment();
        QVERIFY(!gas->powerField()->setText(u"-1e400"_s));
        gas->addBoiler();
        QCOMPARE(gas->boiler(0).power, gas->powerField()->text());
    }

    // The longest number a field takes in the design temperature stands for -30 like "-30" does,
    // in every room of a pass. (Its value is read from the text once, when typed: formulas read it for every
    // room, and reading the megabyte each time made a pass over a thousand rooms take seconds.)
    void longNumberInTheInitialData()
    {
        const QString longText = u"-30."_s + QString(TextField::maxLength - 4, u'0');
        Started typed;
        Started plain;
        NumericField *design = typed.project.initialData()->designTemperatures()->heatingDesignTemperature();
        QVERIFY(design->setText(longText));
        QCOMPARE(design->value(), Value(-30.0));
        QCOMPARE(plain.project.initialData()->designTemperatures()->heatingDesignTemperature()->text(),
                 u"-30"_s);
        for (Started *s : {&typed, &plain}) {
            s->project.selectTab(RoomsTab);
            for (int i = 0; i < 1000; ++i)
                s->project.rooms()->addRoom();
            s->calculateAndPrint();
            QVERIFY(s->project.errors()->messages().isEmpty());
        }
        QCOMPARE(design->text(), longText);
        QCOMPARE(typed.project.rooms()->lists().heatingMax, plain.project.rooms()->lists().heatingMax);
        QCOMPARE(typed.project.rooms()->lists().heatingAverage,
                 plain.project.rooms()->lists().heatingAverage);
        QCOMPARE(typed.project.rooms()->heatingMaxTotal(), plain.project.rooms()->heatingMaxTotal());
        QCOMPARE(typed.results(), plain.results());
    }

    // Ten thousand rooms, some with an indoor temperature equal to the design temperature: each of
    // those is refused with one report, all delivered together at the end of the pass; their list
    // items are empty, and every other room and total is as if they were not there; the pass
    // visits every room.
    void roomsWithEqualTemperatures()
    {
        constexpr int roomCount = 10'000;
        constexpr int every = 7; // rooms 0, 7, 14, ... have t_in = t_o
        constexpr int failing = (roomCount + every - 1) / every;
        Started s;
        Project &p = s.project;
        // Exact loads: (t_in - t_avg) / (t_in - t_o) = 1/2, so a good room gives
        // Qo.max = Qv.max = 1953.125 and Qo.avg = Qv.avg = 2^-10; a failing room gives nothing.
        InitialDataPanel *initial = p.initialData();
        QVERIFY(initial->designTemperatures()->heatingDesignTemperature()->setText(u"-30"_s));
        QVERIFY(initial->designTemperatures()->ventilationDesignTemperature()->setText(u"-30"_s));
        QVERIFY(initial->designTemperatures()->correctionCoefficient()->setText(u"1"_s));
        QVERIFY(initial->heatingPeriod()->heatingMeanTemperature()->setText(u"-5"_s));
        QVERIFY(initial->ventilation()->specificVentilationCharacteristic()->setText(u"0.625"_s));
        p.selectTab(RoomsTab);
        RoomListPanel *rooms = p.rooms();
        QVERIFY(rooms->volumeField()->setText(u"62.5"_s));
        QVERIFY(rooms->characteristicField()->setText(u"0.625"_s));
        for (int i = 0; i < roomCount; ++i) {
            rooms->nameField()->setText(u"Помещение %1"_s.arg(i + 1));
            rooms->temperatureField()->setText(i % every == 0 ? u"-30"_s : u"20"_s);
            rooms->addRoom();
        }

        QSignalSpy reported(p.errors(), &ErrorSink::reported);
        QSignalSpy failed(p.errors(), &ErrorSink::failed);
        p.selectTab(CalculationTab);
        QCOMPARE(reported.size(), failing);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).value<QList<CalculationError>>().size(), failing);
        QVERIFY(allCalculationErrors(p.errors()->messages()));
        QCOMPARE(p.errors()->errors().at(1).room, every);

        const RoomLists &lists = rooms->lists();
        QCOMPARE(lists.names.size(), roomCount);
        QCOMPARE(lists.heatingAverage.size(), roomCount);
        for (const int i : {0, 1, 7, roomCount - 1}) {
            const bool fails = i % every == 0;
            QCOMPARE(lists.heatingMax.at(i), fails ? QString() : u"1953.125"_s);
            QCOMPARE(lists.ventilationMax.at(i), fails ? QString() : u"1953.125"_s);
            QCOMPARE(lists.heatingAverage.at(i), fails ? QString() : u"0.0009765625"_s);
            QCOMPARE(lists.ventilationAverage.at(i), fails ? QString() : u"0.0009765625"_s);
        }
        const int good = roomCount - failing;
        QCOMPARE(rooms->heatingMaxTotal(), numberText(1953.125 * good));

        p.calculation()->calculate();
        QCOMPARE(reported.size(), failing); // the calculation itself meets no failure
        const AverageHeatGroup *average = p.calculation()->averageHeat();
        QCOMPARE(average->field(AverageHeatGroup::HeatingAverageField)->text(), numberText(good / 1024.0));
        QCOMPARE(average->field(AverageHeatGroup::VentilationAverageField)->text(),
                 numberText(good / 1024.0));

        // A pass over the same rooms and data keeps its result and does not report them again.
        p.selectTab(RoomsTab);
        p.selectTab(CalculationTab);
        QCOMPARE(reported.size(), failing);
        QCOMPARE(failed.size(), 1);

        // The report lists every room; a refused room shows no figures, its maximum included.
        p.calculation()->printNow();
        QCOMPARE(s.written.size(), 1);
        const QByteArray report = s.reportBytes();
        const auto encoded = [](const QString &text) { return ReportBuilder::encode(text).chopped(2); };
        QCOMPARE(report.count(encoded(u":<br>Q<sub>о.ср</sub> = "_s)), roomCount);
        QVERIFY(report.contains(
            encoded(u">8. Помещение 8:<br>Q<sub>о.ср</sub> = — × (−30 − (−5)) / (−30 − (−30)) × "
                    u"10<sup>−6</sup> = — (не рассчитано)</p>"_s)));
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
