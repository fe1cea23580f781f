#include "app/documentopener.h"
#include "app/reportfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An opener program of the test's own, first on the PATH: it writes what it was given and ends
// with `exitCode`, after `sleepSeconds`.
struct FakeOpener
{
    QTemporaryDir bin;
    QByteArray oldPath = qgetenv("PATH");

    FakeOpener(int exitCode, int sleepSeconds = 0)
    {
        QFile script(bin.filePath(u"xdg-open"_s));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nsleep %2\nexit %3\n")
                         .arg(bin.filePath(u"given"_s))
                         .arg(sleepSeconds)
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    }
    ~FakeOpener() { qputenv("PATH", oldPath); }

    QString given() const
    {
        QFile file(bin.filePath(u"given"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

std::optional<bool> openAndWait(const QString &path, int patience = 5000)
{
    std::optional<bool> answer;
    int answers = 0;
    DocumentOpener::open(
        path,
        [&](bool opened) {
            answer = opened;
            ++answers;
        },
        patience);
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        return std::nullopt;
    QTest::qWait(50);
    return answers == 1 ? answer : std::nullopt;
}

} // namespace

class TestReportFolder : public QObject
{
    Q_OBJECT
private slots:
    // Beside the project file; an unsaved project's report goes to the documents folder (made if
    // missing), else to the folder chosen last; where none can be written, the user is asked.
    void choice()
    {
        QTemporaryDir root;
        QSettings settings(root.filePath(u"settings.conf"_s), QSettings::IniFormat);
        const QString documents = root.filePath(u"Документы"_s);
        ReportFolder folders(&settings, documents);

        QCOMPARE(folders.choose(root.filePath(u"проекты/котельная.json"_s)), QString()); // no such folder
        QVERIFY(QDir().mkpath(root.filePath(u"проекты"_s)));
        QCOMPARE(folders.choose(root.filePath(u"проекты/котельная.json"_s)), root.filePath(u"проекты"_s));

        QCOMPARE(folders.choose(QString()), documents);
        QVERIFY(QFileInfo(documents).isDir());

        // A file where the documents folder should be: nothing to write into, nothing remembered.
        QFile blocker(root.filePath(u"файл"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ReportFolder blocked(&settings, blocker.fileName());
        QCOMPARE(blocked.remembered(), QString());
        QCOMPARE(blocked.choose(QString()), QString());
        QCOMPARE(blocked.choose(blocker.fileName() + u"/котельная.json"_s), QString());

        blocked.remember(root.filePath(u"проекты"_s));
        QCOMPARE(ReportFolder(&settings, documents).remembered(), root.filePath(u"проекты"_s));
        QCOMPARE(blocked.choose(QString()), root.filePath(u"проекты"_s));
        // A saved project's folder is not swapped for a folder chosen for another one: the user is
        // asked, and told which folder cannot be written.
        const QString unwritableProject = blocker.fileName() + u"/котельная.json"_s;
        QCOMPARE(blocked.choose(unwritableProject), QString());
        QCOMPARE(blocked.whyAsked(unwritableProject),
                 u"Папка проекта недоступна для записи: "_s + QDir::toNativeSeparators(blocker.fileName()));
        QCOMPARE(blocked.whyAsked(QString()),
                 u"Папка документов недоступна для записи: "_s + QDir::toNativeSeparators(blocker.fileName()));
        // The answer given for it holds for it, while it can be written.
        blocked.remember(root.filePath(u"проекты"_s), unwritableProject);
        QCOMPARE(blocked.choose(unwritableProject), root.filePath(u"проекты"_s));
        QCOMPARE(blocked.choose(blocker.fileName() + u"/другой.json"_s), root.filePath(u"проекты"_s));
        QCOMPARE(blocked.choose(root.filePath(u"нет/котельная.json"_s)), QString());
        QCOMPARE(blocked.choose(QString()), root.filePath(u"проекты"_s));
        QVERIFY(QDir(root.filePath(u"проекты"_s)).removeRecursively());
        QCOMPARE(blocked.choose(QString()), QString());

        // Without settings nothing is remembered.
        ReportFolder forgetful(nullptr, blocker.fileName());
        forgetful.remember(root.path());
        QCOMPARE(forgetful.remembered(), QString());
    }

    // The opener's own verdict counts: its exit code, or that it could not be found; one that
    // keeps running (waiting for the application it started) counts as opened.
    void openerAnswers_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("sleepSeconds");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << 0 << 0 << true;
        QTest::newRow("no application for the type") << 3 << 0 << false;
        QTest::newRow("still running") << 0 << 1 << true;
    }
    void openerAnswers()
    {
        QFETCH(int, exitCode);
        QFETCH(int, sleepSeconds);
        QFETCH(bool, opened);
        FakeOpener opener(exitCode, sleepSeconds);
        const QString path = opener.bin.filePath(u"Отчет.doc"_s);
        QCOMPARE(openAndWait(path, 300), std::optional<bool>(opened));
        QTRY_COMPARE(opener.given(), path);
        // A running opener is left to finish, and its process object goes once it has.
        if (sleepSeconds > 0)
            QTest::qWait(sleepSeconds * 1000 + 500);
    }

    void noOpener()
    {
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", QFile::encodeName(empty.path()));
        const std::optional<bool> answer = openAndWait(empty.filePath(u"Отчет.doc"_s));
        qputenv("PATH", oldPath);
        QCOMPARE(answer, std::optional<bool>(false));
    }
};

QTEST_MAIN(TestReportFolder)
#include "tst_reportfolder.moc"
