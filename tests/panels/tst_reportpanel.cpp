/*
 * Tests the report panel from start to finish. The panel reads its inputs through a callable set
 * by setInputSource, writes the built report into an output directory when produce() is called,
 * and announces the result through reportWritten or reportFailed. The Project helper gives the
 * panel a copy of its state at each reading, so a test changes the project between two produce()
 * calls by editing that state. The failure cases make the target unwritable in four ways and check
 * that an earlier report survives byte for byte. The last test converts the written file with
 * LibreOffice and, when they are installed, checks the PDF's page size, page count and text with
 * pdfinfo and pdftotext.
 */
#include "panels/reportpanel.h"
#include "report/cp1251.h"
#include "report/reportbuilder.h"
#include "report/reportfile.h"
#include "report/reportfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing report compares unequal to
// any expected content instead of aborting the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when the open works and every byte is written; a short write, such as one cut off
// by a file size limit, counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the other panels offer, as the report reads it: the source hands out `state` as it stands,
// so a test changes the project between two runs by changing it.
struct Project
{
    // Starts from the worked example, so produce() with no edits writes exactly what ReportBuilder
    // builds from workedExample().
    ReportInputs state = workedExample();

    void connect(ReportPanel &panel)
    {
        // The lambda returns a copy of state at each call, so later edits reach the next reading
        // but not one already taken. It keeps a pointer to this Project, so the panel must not
        // read its source once the Project is gone.
        panel.setInputSource([this] { return state; });
    }
};

// The report's fixed file name; its Cyrillic letters make every test write and convert a non-ASCII
// path.
QString reportName()
{
    return QStringLiteral("Отчет.doc");
}

} // namespace

class TestReportPanel : public QObject
{
    Q_OBJECT
private slots:
    // The report panel owns no tab, so tab() is -1. reportPath is the current directory joined
    // with the fixed name until setOutputDirectory replaces the directory part.
    void isAPanelWithoutATab()
    {
        ReportPanel panel;
        QCOMPARE(panel.tab(), -1);
        QCOMPARE(ReportFile::fileName(), reportName());
        QCOMPARE(panel.reportPath(), QDir::current().absoluteFilePath(reportName()));
        panel.setOutputDirectory(QStringLiteral("/somewhere/else"));
        QCOMPARE(panel.reportPath(), QStringLiteral("/somewhere/else/") + reportName());
    }

    // The inputs are read from the source at every reading; without one they are empty.
    void readsItsSource()
    {
        ReportPanel panel;
        // With no source set, readInputs yields default-constructed inputs: zero rooms and no
        // requisites.
        QCOMPARE(panel.readInputs().heatingRoomCount, 0);
        QVERIFY(panel.readInputs().requisites.isEmpty());

        Project project;
        project.connect(panel);
        QCOMPARE(panel.readInputs().roomNames, project.state.roomNames);
        project.state.designTemperature = QStringLiteral("-25");
        QCOMPARE(panel.readInputs().designTemperature, QStringLiteral("-25"));
    }

    void produceWritesTheReport()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QSignalSpy written(&panel, &ReportPanel::reportWritten);
        QSignalSpy failed(&panel, &ReportPanel::reportFailed);
        QSignalSpy front(&panel, &Panel::frontRequested);

        QVERIFY(panel.produce());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(written.count(), 1);
        const QString path = dir.filePath(reportName());
        QCOMPARE(written.at(0).at(0).toString(), path);
        // Writing the report does not bring the panel forward; only bringToFront emits
        // frontRequested.
        QCOMPARE(front.count(), 0);

        const QByteArray bytes = readAll(path);
        // The file must hold exactly the encoded build of the same inputs, so the panel adds
        // nothing around the builder's output.
        QCOMPARE(bytes, ReportBuilder::encode(ReportBuilder::build(workedExample())));
        QVERIFY(bytes.endsWith("</html>\r\n"));
        // Listing hidden files as well catches any temporary file left next to the report after
        // writing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{reportName()});

        panel.bringToFront();
        QCOMPARE(front.count(), 1);
        // The tab carried by frontRequested is the panel's own, -1.
        QCOMPARE(front.at(0).at(0).toInt(), -1);
    }

    // Printing again after a change shows only the new values, once, and leaves no remainder of
    // a longer earlier report.
    void printingTwiceShowsOnlyTheNewValues()
    {
        QTemporaryDir dir;
        ReportPanel panel;
        Project project;
        project.state.roomNames = project.state.ventilationRoomNames = {QStringLiteral("Старое название"),
                                                                        QStringLiteral("Второе")};
        // One more value in each load list makes the first report longer than the second. If the
        // second write did not truncate the file, a tail of the first would remain, and the size
        // and ending checks below would catch it.
        project.state.heatingMaxLoads << QStringLiteral("1");
        project.state.heatingCharacteristics << QStringLiteral("1");
        project.state.temperatures << QStringLiteral("1");
        project.state.volumes << QStringLiteral("1");
        project.state.heatingAverageLoads << QStringLiteral("1");
        project.state.ventilationMaxLoads << QStringLiteral("1");
        project.state.ventilationAverageLoads << QStringLiteral("1");
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QVERIFY(panel.produce());
        const QByteArray first = readAll(panel.reportPath());
        // The fragment is searched as encoded bytes, with the last two bytes of encode's output
        // dropped by chopped(2). The room's heading appears four times in the first report.
        QCOMPARE(first.count(ReportBuilder::encode(QStringLiteral(". Старое название:<br>")).chopped(2)), 4);

        project.state.roomNames = project.state.ventilationRoomNames = {QStringLiteral("Новое")};
        // Index 6 holds the city, so replacing it must remove every trace of the default city from
        // the report.
        project.state.requisites[6] = QStringLiteral("Таганрог");
        project.state.ventilationDesignTemperature = QStringLiteral("-27");
        QVERIFY(panel.produce());
        const QByteArray second = readAll(panel.reportPath());
        const QString text = decodeCp1251(second);
        QVERIFY(!text.contains(QStringLiteral("Старое")));
        QVERIFY(!text.contains(QStringLiteral("Второе")));
        QVERIFY(!text.contains(QStringLiteral("Ростов-на-Дону")));
        QCOMPARE(text.count(QStringLiteral("1. Новое:<br>")), 4);
        QCOMPARE(text.count(QStringLiteral("Таганрог")), 1);
        // With the ventilation design temperature at -27, the ventilation formula reads 0,09 × 25
        // 016 × (18 − (−27)), with a non-breaking space grouping thousands and HTML entities for
        // the multiplication and minus signs.
        QVERIFY(text.contains(QStringLiteral("0,09 &times; 25\u00A0016 &times; (18 &#8722; (&#8722;27))")));
        // A single opening html tag shows the second report replaced the first rather than being
        // appended to it.
        QCOMPARE(text.count(QStringLiteral("<html")), 1);
        QVERIFY(second.size() < first.size());
        QVERIFY(second.endsWith("</html>\r\n"));
    }

    // A report that cannot be written says so and why; the previous file stays as it was and is
    // not announced as the new one.
    void unwritableDirectory_data()
    {
        // Each row names one way of making the report's target unwritable; the test body builds
        // that situation from the name.
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing directory") << "missing";
        QTest::newRow("read-only directory") << "read-only";
        QTest::newRow("report name taken by a directory") << "taken";
        QTest::newRow("disk full while writing") << "full";
    }
    void unwritableDirectory()
    {
        QFETCH(QString, setup);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QString dir = tmp.path();
        const QByteArray old("an earlier report\r\n");
        if (setup == QLatin1String("missing")) {
            // A nested path inside the temporary directory that is never created; the message must
            // say that it does not exist.
            dir = tmp.filePath(QStringLiteral("no/such/folder"));
        } else if (setup == QLatin1String("taken")) {
            // A directory with the report's name sits where the file would go, so opening it for
            // writing fails. There is no earlier report to keep in this case.
            QVERIFY(QDir(dir).mkdir(reportName()));
        } else {
            // The read-only and disk-full cases start with an earlier report, which must come
            // through unchanged.
            QVERIFY(writeFile(tmp.filePath(reportName()), old));
        }

        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir);
        QSignalSpy written(&panel, &ReportPanel::reportWritten);
        QSignalSpy failed(&panel, &ReportPanel::reportFailed);

        bool produced = false;
        if (setup == QLatin1String("read-only")) {
            // Owner read and execute only, so files can be listed and read but none can be created
            // or replaced.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // A process running as root ignores permission bits, so a probe write that succeeds
            // means the case cannot be shown. Write permission is given back before skipping so
            // QTemporaryDir can remove the directory.
            const bool bypassed = writeFile(tmp.filePath(QStringLiteral("probe")), "x");
            if (bypassed) {
                QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
                QSKIP("permissions do not bind this user (root)");
            }
            produced = panel.produce();
            // Write permission is restored right after produce() so the temporary directory can be
            // deleted at the end of the test.
            QFile::setPermissions(dir,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else if (setup == QLatin1String("full")) {
            // A file size limit makes the write fail the way a full disk does, whoever runs the test.
            rlimit saved{};
            // The current limit is kept so it can be put back right after the write.
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit small = saved;
            // Writes past 4096 bytes fail, so this row relies on the worked example's report being
            // larger than that. A smaller report would be written whole, and the checks below
            // would fail.
            small.rlim_cur = 4096;
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring
            // the signal turns the excess into a failed write, as a full disk would.
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            produced = panel.produce();
            // Limit and handler are restored before the checks below, any of which may return
            // early.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        } else {
            produced = panel.produce();
        }

        QVERIFY(!produced);
        QCOMPARE(written.count(), 0);
        QCOMPARE(failed.count(), 1);
        const QString message = failed.at(0).at(0).toString();
        // The message starts with a fixed sentence and the report path in native form, and the
        // reason follows the colon.
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать отчет в файл \"") +
                                    QDir::toNativeSeparators(panel.reportPath()) + QStringLiteral("\": ")),
                 qPrintable(message));
        QVERIFY2(message.size() > 60, qPrintable(message)); // it says why
        if (setup == QLatin1String("missing"))
            QVERIFY2(message.contains(QStringLiteral("не существует")), qPrintable(message));
        // Where an earlier report existed, it stays byte for byte and is still the only file in
        // the directory.
        if (setup != QLatin1String("missing") && setup != QLatin1String("taken")) {
            QCOMPARE(readAll(tmp.filePath(reportName())), old);
            QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{reportName()});
        }
    }

    // The worked example's report as a word processor reads it: LibreOffice converts it to PDF
    // and the text, the numbers and the A4 page come out.
    void opensInLibreOffice()
    {
        // Skipped cleanly where LibreOffice is not installed, so the rest of the suite still runs.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QVERIFY(panel.produce());

        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        // A private user profile inside the temporary directory keeps the conversion away from any
        // profile or running instance of the user's own. The profile path must be passed as a file
        // URL.
        convert.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                                    QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                QStringLiteral("--outdir"), dir.path(), panel.reportPath()});
        // Up to three minutes, to allow for a first start that builds the new profile.
        QVERIFY(convert.waitForFinished(180000));
        // The converter names its output after the input file with the extension replaced.
        const QString pdf = dir.filePath(QStringLiteral("Отчет.pdf"));
        QVERIFY2(QFile::exists(pdf), convert.readAllStandardError().constData());

        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (!pdfinfo.isEmpty()) {
            QProcess info;
            info.start(pdfinfo, {pdf});
            QVERIFY(info.waitForFinished(60000));
            const QString out = QString::fromUtf8(info.readAllStandardOutput());
            // 595 by 841 points is the A4 size. The fraction is left open because converters round
            // differently.
            QVERIFY2(
                out.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d* x 841\\.\\d* pts"))),
                qPrintable(out));
            // The report must fill at least two pages; the pattern takes 2 to 9.
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]"))), qPrintable(out));
        }

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("converted to PDF; pdftotext is not installed to read its text");
        QProcess toText;
        toText.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(toText.waitForFinished(60000));
        // Lines may wrap anywhere a word processor likes; compare with white space taken out.
        QString text = QString::fromUtf8(toText.readAllStandardOutput());
        // Removes both ordinary white space and non-breaking spaces, which the report uses inside
        // numbers, so the expected strings are written without any spaces.
        text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]+")));
        for (const char *expected : {"ООО\"ПроектныйИнститут\"",
                                     "ул.Садовая,15",
                                     "РАСЧЕТ",
                                     "годовойпотребностивтеплеитопливе",
                                     "наотопление,вентиляциюигорячееводоснабжение",
                                     "Административныеипроизводственныепомещения",
                                     "Заказчик:ООО\"Veltrana\"",
                                     "Адресзаказчика:ул.Заречная,9",
                                     "ГранковЕ.Т.",
                                     "ЛисовецР.М.",
                                     "Ростов-на-Дону,2026",
                                     "1.Исходныеданные",
                                     "2.Характеристикапомещений",
                                     "0,5×25016×(18−(−30))×1,032=619596ккал/ч",
                                     "=619596ккал/ч=0,6196Гкал/ч(720,6кВт)",
                                     "0,09×25016×(18−(−30))=108069ккал/ч",
                                     "=0,2853Гкал/ч",
                                     "1424,1Гкал/год",
                                     "103,4м³/ч",
                                     "213,87тыс.м³/год",
                                     "244,4ту.т./год",
                                     "Образование",
                                     "Природныйгаз",
                                     "1968",
                                     "1970",
                                     "МДК4-05.2004",
                                     "Расчетвыполнил:",
                                     "Проверил:",
                                     "«13»декабря2026г."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // No number in square brackets and no literal br tag may show in the rendered text, so the
        // markup was laid out rather than printed.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\[\\d+\\]"))));
        QVERIFY(!text.contains(QStringLiteral("<br>")));
    }
};

// Runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestReportPanel)
#include "tst_reportpanel.moc"
