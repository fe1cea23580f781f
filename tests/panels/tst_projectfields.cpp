/*
 * Checks the field tables of ProjectFields: input quantities are found under their project-file
 * keys, a field's caption yields the expected name, label, unit and column heading, and no other
 * source file under src spells a table text again. The last check rests on stringLiterals, a small
 * scanner of C++ source that returns each string literal with the line it starts on, joining
 * adjacent literals as the compiler does. Its own test rows pin that behaviour down. The scan also
 * reads the tables' own file, so a text the scanner fails to see there fails the test instead of
 * passing unseen.
 */
#include "calc/calculationfailure.h"
#include "panels/projectfields.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

#include <cctype>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// One string literal as stringLiterals finds it: its bytes between the quotes with escapes left as
// written, so "say \"x\"" keeps its backslashes.
struct Literal
{
    QByteArray text;
    // Line of the opening quote of the first literal in a joined run, counting from 1.
    int line;
};

// Letters, digits and underscore make up identifiers and number bodies. The cast keeps bytes above
// 127, such as UTF-8 text, from reaching isalnum as negative values, which it does not accept.
bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of a C++ source with the line each starts on, adjacent ones joined as the
// compiler joins them. Comments, character literals and the digit separators of numbers are not
// literals.
QList<Literal> stringLiterals(std::string_view source)
{
    QList<Literal> found;
    bool joins = false; // nothing but blanks and comments since the last literal
    int line = 1;
    std::size_t i = 0;
    // Moves i past the next occurrence of end, or to the end of the source when there is none. It
    // counts the newlines it passes, so line stays right across block comments and multi-line raw
    // literals.
    const auto skipTo = [&](std::string_view end) {
        const std::size_t at = source.find(end, i);
        const std::size_t stop = at == std::string_view::npos ? source.size() : at + end.size();
        for (; i < stop; ++i)
            line += source[i] == '\n';
    };
    // Called with i on an opening quote; leaves i just past the matching closing quote. A
    // backslash skips the character after it, so an escaped quote does not close the literal.
    const auto skipQuoted = [&](char quote) {
        for (++i; i < source.size() && source[i] != quote; ++i) {
            if (source[i] == '\\')
                ++i;
        }
        ++i;
    };
    while (i < source.size()) {
        const char c = source[i];
        const std::string_view rest = source.substr(i);
        // Blanks leave joins as it is, so literals separated only by whitespace still join.
        if (c == '\n' || c == ' ' || c == '\t' || c == '\r') {
            line += c == '\n';
            ++i;
        } else if (rest.starts_with("//")) {
            // A line comment is consumed with its newline, which skipTo counts. joins is left as
            // it was, so literals on either side of a comment still join, as in the first
            // stringLiterals row.
            skipTo("\n");
        } else if (rest.starts_with("/*")) {
            // Block comments likewise leave joins untouched and may span lines.
            skipTo("*/");
        } else if (c == '"') {
            // A raw literal's prefix ends in R; its text runs to the closing delimiter.
            const bool raw = i > 0 && source[i - 1] == 'R';
            // Taken before the scan, so a literal spanning lines reports the line where it starts.
            const int startLine = line;
            std::size_t begin = i + 1;
            std::size_t end = 0;
            if (raw) {
                // The delimiter is the text between the quote and the opening parenthesis. For
                // R"+(a)+" it is +, so the literal ends only at )+" and any )" inside is text.
                const std::size_t open = source.find('(', begin);
                const std::string close = ')' + std::string(source.substr(begin, open - begin)) + '"';
                begin = open + 1;
                i = begin;
                skipTo(close);
                // i is past the closing sequence, so end lands on its parenthesis and the text
                // leaves the delimiter out.
                end = i - close.size();
            } else {
                skipQuoted('"');
                // i is one past the closing quote, so end is the quote itself.
                end = i - 1;
            }
            const QByteArray text(source.data() + begin, qsizetype(end - begin));
            if (joins && !found.isEmpty())
                found.last().text += text;
            else
                found.append({text, startLine});
            joins = true;
        } else if (c == '\'') {
            // A character literal is skipped whole, so a quote inside it, as in '"', starts no
            // string. It also ends any run of joined literals.
            skipQuoted('\'');
            joins = false;
        } else if (isWordCharacter(c)) {
            // A number with its separators, or a word; a literal's prefix keeps it joinable.
            const bool number = std::isdigit(static_cast<unsigned char>(c));
            // Numbers also take apostrophes and dots, so in 1'000'000 or 0x1'F the separators
            // never reach the character-literal branch.
            std::size_t end = i;
            while (end < source.size() &&
                   (isWordCharacter(source[end]) || (number && (source[end] == '\'' || source[end] == '.'))))
                ++end;
            const std::string_view word = source.substr(i, end - i);
            // Only an encoding or raw prefix directly before a quote counts. u8 before "b" keeps
            // the join, while QStringLiteral or x breaks it, as the second stringLiterals row
            // shows.
            const bool prefix = end < source.size() && source[end] == '"' &&
                                (word == "u" || word == "U" || word == "L" || word == "u8" || word == "R" ||
                                 word == "uR" || word == "UR" || word == "LR" || word == "u8R");
            // A prefix never starts a join, it only keeps one: the first u"a" still opens a new
            // literal.
            joins = joins && prefix;
            i = end;
        } else {
            // Any other character, such as a parenthesis, comma, semicolon or operator, separates
            // literals.
            joins = false;
            ++i;
        }
    }
    return found;
}

} // namespace

// The tables of project fields: the forms of a field's texts, and that the tables are the only
// place in the program's sources that spells them.
class TestProjectFields : public QObject
{
    Q_OBJECT
private slots:
    // A failure of an input names it by its key in the project file: the message and the file
    // speak of the same field.
    void inputQuantitiesAreProjectFileKeys_data()
    {
        // Each row pairs an input quantity with the section whose fields must hold its key; the
        // row is named by the key itself.
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("section");
        for (Quantity q : {Quantity::BoilerEfficiency, Quantity::OwnNeeds, Quantity::NetworkLosses,
                           Quantity::HeatingDays, Quantity::HotWaterHours, Quantity::HotWaterHeatingDays,
                           Quantity::HotWaterSummerDays, Quantity::HeatingColdWaterTemperature,
                           Quantity::SummerColdWaterTemperature, Quantity::People, Quantity::DailyHotWaterNorm,
                           Quantity::HourlyHotWaterNorm, Quantity::VentilationHours, Quantity::DaysOff,
                           Quantity::Correction, Quantity::VentilationCharacteristic,
                           Quantity::HeatingDesignTemperature, Quantity::VentilationDesignTemperature,
                           Quantity::HeatingMeanTemperature})
            QTest::addRow("%s", qPrintable(quantityKey(q))) << int(q) << int(ProjectFields::InitialData);
        // Room quantities are looked up among the Rooms fields, not the initial data.
        for (Quantity q : {Quantity::RoomVolume, Quantity::RoomCharacteristic, Quantity::RoomTemperature})
            QTest::addRow("room %s", qPrintable(quantityKey(q))) << int(q) << int(ProjectFields::Rooms);
    }
    void inputQuantitiesAreProjectFileKeys()
    {
        QFETCH(int, quantity);
        QFETCH(int, section);
        // This is the key as the failure message names it. It must be non-empty and be found by
        // the section's indexOf, given its bytes and length.
        const QByteArray key = quantityKey(Quantity(quantity)).toLatin1();
        QVERIFY(!key.isEmpty());
        QVERIFY2(ProjectFields::section(ProjectFields::SectionId(section)).indexOf(key.constData(), std::size_t(key.size())) >= 0,
                 key.constData());
    }

    void texts_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shownUnit");
        QTest::addColumn<QString>("columnHeading");
        using namespace ProjectFields;
        // Each row fixes the five forms of one field's texts. Here the caption's trailing space is
        // dropped from name and label but kept in the column heading.
        QTest::newRow("caption ending in a space")
            << int(InitialData) << int(CorrectionCoefficientField) << u"Поправочный коэффициент а "_s
            << u"Поправочный коэффициент а"_s << u"Поправочный коэффициент а"_s << QString()
            << u"Поправочный коэффициент а "_s;
        QTest::newRow("unit shown but not in the label")
            << int(InitialData) << int(HourlyNormField) << u"Норма расхода на горячее водоснабжение в час"_s
            << u"Норма расхода на горячее водоснабжение в час"_s
            << u"Норма расхода на горячее водоснабжение в час"_s << u"л/час"_s
            << u"Норма расхода на горячее водоснабжение в час"_s;
        // Here the label adds the unit after a comma, while name and column heading stay bare.
        QTest::newRow("unit in the label")
            << int(InitialData) << int(HeatingDesignTemperatureField)
            << u"Для проектирования системы отопления"_s << u"Для проектирования системы отопления"_s
            << u"Для проектирования системы отопления, °C"_s << u"°C"_s
            << u"Для проектирования системы отопления"_s;
        // The room volume column carries a heading of its own that differs from its caption, while
        // the boiler power column falls back to the caption.
        QTest::newRow("column with a heading of its own")
            << int(Rooms) << int(RoomVolumeField) << u"Объем помещения"_s << u"Объем помещения"_s
            << u"Объем помещения, м3"_s << u"м3"_s << u"Объем (м3)"_s;
        QTest::newRow("column headed by the caption")
            << int(Boilers) << int(BoilerPowerField) << u"Мощность"_s << u"Мощность"_s << u"Мощность, кВт"_s
            << u"кВт"_s << u"Мощность"_s;
    }

    void texts()
    {
        QFETCH(int, section);
        QFETCH(int, field);
        const ProjectFields::Field &f = ProjectFields::field(ProjectFields::SectionId(section), field);
        // QTEST compares each text with the column of that name in the current row.
        QTEST(f.captionText(), "caption");
        QTEST(f.name(), "name");
        QTEST(f.label(), "label");
        QTEST(f.shownUnit(), "shownUnit");
        QTEST(f.columnHeading(), "columnHeading");
    }

    void stringLiterals_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QList<QByteArray>>("literals");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("joined across lines and comments")
            << QByteArray("f(\"Год \" // year\n  \"начала\" /* x */ \"\");\ng(\"b\");")
            << QList<QByteArray>{"Год начала", "b"} << QList<int>{1, 3};
        QTest::newRow("prefixes join, words do not")
            << QByteArray("u\"a\" u8\"b\" QStringLiteral(\"c\") x \"d\"") << QList<QByteArray>{"ab", "c", "d"}
            << QList<int>{1, 1, 1};
        QTest::newRow("comments and character literals hold none")
            << QByteArray("// \"no\"\n/* \"no\" */ c = '\"'; d = u'\"'; s = \"yes\";")
            << QList<QByteArray>{"yes"} << QList<int>{2};
        QTest::newRow("digit separators are no quotes")
            << QByteArray("n = 1'000'000; s = \"a\"; m = 0x1'F;") << QList<QByteArray>{"a"} << QList<int>{1};
        // Escapes stay as written in the text, and a raw literal keeps inner quotes and a )" that
        // does not match its delimiter.
        QTest::newRow("escaped quote and raw literal")
            << QByteArray("s = \"say \\\"x\\\"\";\nr = R\"+(a \"quoted\" )\" b)+\";")
            << QList<QByteArray>{"say \\\"x\\\"", "a \"quoted\" )\" b"} << QList<int>{1, 2};
    }

    void stringLiterals()
    {
        QFETCH(QByteArray, source);
        QFETCH(QList<QByteArray>, literals);
        QFETCH(QList<int>, lines);
        QList<QByteArray> texts;
        QList<int> at;
        // The scanner is called with :: because this slot has the same name and would hide it.
        for (const Literal &literal : ::stringLiterals(std::string_view(source.constData(), source.size()))) {
            texts.append(literal.text);
            at.append(literal.line);
        }
        QCOMPARE(texts, literals);
        QCOMPARE(at, lines);
    }

    // A caption, unit, column heading or group title of the tables spelt again anywhere else in
    // the sources would drift from the tables; the tabs, panels and messages read them from there.
    void textsWrittenOnlyInTheTables()
    {
        QSet<QByteArray> written; // as the tables spell them
        QSet<QByteArray> forms;   // and as they are read from there
        for (const ProjectFields::Section &section : ProjectFields::sections()) {
            for (const ProjectFields::Field &field : section.fields) {
                // Null or empty table strings are left out, since an empty text would match every
                // "" literal in the sources.
                for (const char *text : {field.caption, field.unit, field.tabUnit, field.heading}) {
                    if (text && *text)
                        written.insert(text);
                }
                // The derived forms count only for the check of other files; they need not appear
                // as literals in the tables' file.
                forms.insert(field.name().toUtf8());
                forms.insert(field.label().toUtf8());
            }
        }
        // The titles of the initial-data groups the fields stand in.
        for (std::size_t k = 0; k < ProjectFields::section(ProjectFields::InitialData).fields.size(); ++k)
            written.insert(ProjectFields::initialDataGroup(int(k)).toUtf8());
        // forms now holds every text forbidden outside the tables, while written alone must be
        // found inside them.
        forms.unite(written);

        QStringList elsewhere;
        QSet<QByteArray> inTables;
        // The macro's string joins with "/src" by literal concatenation; only files under src are
        // scanned.
        const QString root = QStringLiteral(HEATFUEL_SOURCE_DIR "/src");
        QDirIterator files(root, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
        int fileCount = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            // The report is a document in the words of heat-supply practice ("Отопление" as a
            // section, "%" as a unit); it knows no panel and cannot read the tables.
            if (file.fileName().startsWith(root + u"/report/"_s))
                continue;
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            ++fileCount;
            const QByteArray source = file.readAll();
            // Only the tables' own file may hold the texts. Its literals are matched against
            // written, and every other file's literals against forms.
            const bool tables = file.fileName().endsWith(u"/panels/projectfields.cpp"_s);
            for (const Literal &literal :
                 ::stringLiterals(std::string_view(source.constData(), source.size()))) {
                if (tables && written.contains(literal.text))
                    inTables.insert(literal.text);
                else if (!tables && forms.contains(literal.text))
                    elsewhere.append(QStringLiteral("%1:%2: \"%3\"")
                                         .arg(file.fileName().mid(root.size() + 1))
                                         .arg(literal.line)
                                         .arg(QString::fromUtf8(literal.text)));
            }
        }
        // A wrong source root would find no files and let the check pass empty; more than fifty
        // files shows the tree was read.
        QVERIFY(fileCount > 50);
        QVERIFY2(elsewhere.isEmpty(), qPrintable(elsewhere.join(u'\n')));
        // The scan reads the tables' own spelling of every text.
        QCOMPARE(inTables, written);
    }
};

// Runs the slots without an application object, as nothing here needs one.
QTEST_APPLESS_MAIN(TestProjectFields)
#include "tst_projectfields.moc"
