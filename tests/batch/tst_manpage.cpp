/*
 * Checks that the batch tool's generated manual page, as `man` shows it, has the same words as its
 * Markdown source, and that the converter named by HEATFUEL_MDMAN_EXE keeps text that roff would
 * treat specially exactly as written. rendered runs man with a fixed width and locale, uses cat as
 * the pager and strips overstrikes. pageWords and manWords then reduce each side to lowercase
 * words. The Markdown side loses its table heading rows; the man side loses its running head, foot
 * and NAME heading. The two lists can then be compared whole. initTestCase skips every test when
 * no man executable is found.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The manual page heatfuel-batch(1) is made from docs/batch-tool.md by the build. What `man` shows
// must be the page's text, word for word: nothing dropped as a roff request, nothing mangled by an
// escape.
namespace {

// What `man` shows of a manual page file, as plain text.
QString rendered(const QString &manPage)
{
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and a UTF-8 locale make the rendering independent of the terminal and locale
    // of the machine running the test.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Removed so that a setting inherited from the caller cannot keep bold and underline
    // formatting in the piped output.
    environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    man.setProcessEnvironment(environment);
    // No hyphenation keeps each word whole across line breaks. `-P cat` replaces the interactive
    // pager. `-l` makes man read the given path as a file instead of looking up a page by name.
    man.start(QStringLiteral("man"), {QStringLiteral("--no-hyphenation"), QStringLiteral("--no-justification"),
                                      QStringLiteral("-P"), QStringLiteral("cat"), QStringLiteral("-l"), manPage});
    // A timeout after 60 seconds or a non-zero exit both give an empty string, which every caller
    // tests with isEmpty.
    if (!man.waitForFinished(60000) || man.exitCode() != 0)
        return {};
    // Bold and underlined letters, where the pager's filter left them as overstrikes.
    QString text = QString::fromUtf8(man.readAllStandardOutput());
    // Drops each character that is followed by a backspace. A bold "X\bX" and an underlined "_\bX"
    // both leave just "X".
    text.remove(QRegularExpression(QStringLiteral(".\b")));
    return text;
}

// Runs of letters, marks and digits in the lowercased text become words, and everything else
// separates them. "Use `--report DIR`." gives use, report, dir.
QStringList words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\p{N}]+"));
    QStringList found;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

// The page's words as a reader sees them: no markup, and no table heading rows, which a manual's
// term lists do not have.
QStringList pageWords(const QString &markdown)
{
    // Matches a Markdown table delimiter row such as "|---|:--|", made only of pipes, dashes,
    // colons and spaces.
    static const QRegularExpression separator(QStringLiteral("^\\s*\\|[-|: ]+$"));
    QStringList lines = markdown.split(u'\n');
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (separator.match(lines[i]).hasMatch())
            continue;
        // The line just above a delimiter row is the table's heading row. It is skipped along with
        // the delimiter, so the words of the body rows remain.
        if (i + 1 < lines.size() && separator.match(lines[i + 1]).hasMatch())
            continue;
        kept.append(lines[i]);
    }
    return words(kept.join(u'\n'));
}

// The manual's words without the running head and foot, and without "NAME", the one heading the
// page leaves to its title line.
QStringList manWords(const QString &text)
{
    // Blank lines at both ends are stripped first, so the first and last remaining lines are the
    // running head and foot.
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // With fewer than two lines there is no body, and the empty result cannot equal the words of a
    // non-empty page.
    if (lines.size() < 2)
        return {};
    lines.removeFirst();
    lines.removeLast();
    QStringList found = words(lines.join(u'\n'));
    // Only a leading "name" is dropped; the word elsewhere in the text is kept.
    if (!found.isEmpty() && found.first() == QStringLiteral("name"))
        found.removeFirst();
    return found;
}

QString readText(const QString &path)
{
    QFile file(path);
    // An unreadable file gives the same empty string as an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first place the two differ, for the failure message.
QString firstDifference(const QStringList &expected, const QStringList &actual)
{
    // i stops at the first unequal position, or at the end of the shorter list.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    // Shows up to five matching words before i, then five words from i on each side. A side that
    // has already ended shows nothing. When i is 3, the context is words 0 to 2.
    return QStringLiteral("after «%1»: the page has «%2», the manual «%3»")
        .arg(expected.mid(std::max<qsizetype>(0, i - 5), 5).join(u' '), expected.mid(i, 5).join(u' '),
             actual.mid(i, 5).join(u' '));
}

} // namespace

class ManPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test function of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
            QSKIP("man is not installed (scripts/heatfuel installs man-db)");
    }

    void matchesTheBatchPage()
    {
        // Both paths are string macros set by the build and joined to the literals at compile
        // time.
        const QString page = readText(QStringLiteral(HEATFUEL_SOURCE_DIR "/docs/batch-tool.md"));
        QVERIFY(!page.isEmpty());
        const QString man = rendered(QStringLiteral(HEATFUEL_BATCH_MAN_PAGE));
        QVERIFY2(!man.isEmpty(), "man could not show the generated page");
        QVERIFY(man.contains(QStringLiteral("HEATFUEL-BATCH(1)")));
        // Each heading must fill a whole line, since ^ and $ anchor to lines under
        // MultilineOption, so a heading word in running text does not count.
        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"})
            QVERIFY2(man.contains(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1StringView(section)),
                                                     QRegularExpression::MultilineOption)),
                     section);
        const QStringList expected = pageWords(page);
        const QStringList actual = manWords(man);
        // The lists are compared whole, so order, repeated words and extra words all count.
        QVERIFY2(actual == expected, qPrintable(firstDifference(expected, actual)));
    }

    // Each row gives Markdown placed under a Description heading and text that must appear in the
    // simplified man output.
    void roffSafe_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dot in a paragraph") << QStringLiteral("See\n.hidden request") << QStringLiteral("See .hidden request");
        QTest::newRow("dot in a block") << QStringLiteral("```\n.nf not a request\n```") << QStringLiteral(".nf not a request");
        QTest::newRow("apostrophe in a block") << QStringLiteral("```\n'quoted start\n```") << QStringLiteral("'quoted start");
        QTest::newRow("backslash") << QStringLiteral("a \\fB b") << QStringLiteral("a \\fB b");
        QTest::newRow("option in code") << QStringLiteral("use `--report DIR`") << QStringLiteral("use --report DIR");
        // Only the body row's text is required. The heading row is not expected to appear.
        QTest::newRow("term row") << QStringLiteral("| code | meaning |\n|---|---|\n| `7` | seven |")
                                  << QStringLiteral("seven");
        QTest::newRow("bullet") << QStringLiteral("- one item\n  goes on") << QStringLiteral("one item goes on");
    }

    // Text that roff would read as a request or an escape is shown as written.
    void roffSafe()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile page(dir.filePath(QStringLiteral("page.md")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The title "tool" and the line "does a thing" are the ones checked at 155 as the NAME
        // line "tool - does a thing".
        page.write((QStringLiteral("# tool\n\ndoes a thing\n\n## Description\n\n") + markdown + u'\n').toUtf8());
        page.close();
        const QString out = dir.filePath(QStringLiteral("tool.1"));
        // The arguments are the source, the output path, the section, and then two text arguments
        // for the page. Exit code 0 is required.
        QCOMPARE(QProcess::execute(QStringLiteral(HEATFUEL_MDMAN_EXE),
                                   {page.fileName(), out, QStringLiteral("1"), QStringLiteral("heatfuel 0"),
                                    QStringLiteral("1 Jan 2026")}),
                 0);
        const QString man = rendered(out);
        QVERIFY2(man.contains(QStringLiteral("tool - does a thing")), qPrintable(man));
        // simplified turns line breaks and runs of spaces into single spaces, so the expected text
        // may cross a line break. This is how the bullet's two lines read as "one item goes on".
        QVERIFY2(man.simplified().contains(shown), qPrintable(man));
    }

    void noPageNoManual()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("tool.1"));
        // A missing source must give a non-zero exit and leave no output file behind.
        QVERIFY(QProcess::execute(QStringLiteral(HEATFUEL_MDMAN_EXE),
                                  {dir.filePath(QStringLiteral("missing.md")), out, QStringLiteral("1"),
                                   QStringLiteral("x"), QStringLiteral("y")}) != 0);
        QVERIFY(!QFile::exists(out));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ManPageTest)
#include "tst_manpage.moc"
