// Writing "Отчет.doc": the directory entry is replaced, never a link's target; leftovers of cut
// short writes are cleared, and nothing else; every failure names its real cause, in Russian for
// the window and in English for the batch tool.

#include "calc/messagelanguage.h"
#include "report/reportfile.h"
#include "report/reportstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray report = "<html>новый отчет</html>";

bool produce(ReportFile &file, const QByteArray &text = report)
{
    return file.write([&text](ReportStream &out) { out.appendPlain(QString::fromUtf8(text)); });
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray expectedBytes()
{
    return ReportStream::encode(QString::fromUtf8(report));
}

// Sets a file's modification time, seconds from now (negative: in the past); the entry itself,
// not a link's target.
bool touch(const QString &path, int secondsFromNow)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec at{now.tv_sec + secondsFromNow, now.tv_nsec};
    const timespec times[2] = {at, at};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// A failed write's message as the batch tool says it: with the English messages installed.
QString englishMessage(const ReportFile &file)
{
    QTranslator *english = installEnglishMessages(*QCoreApplication::instance());
    const QString message = file.errorMessage();
    if (english) {
        QCoreApplication::removeTranslator(english);
        delete english;
    }
    return message;
}

} // namespace

class TestReportFile : public QObject
{
    Q_OBJECT
private slots:
    // A link where the report goes: the link itself gives way to a new regular file; the file
    // it pointed to, or the file a dangling link names, is not touched.
    void linkIsReplacedNotFollowed_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a precious file") << false;
        QTest::newRow("dangling link") << true;
    }
    void linkIsReplacedNotFollowed()
    {
        QFETCH(bool, dangling);
        QTemporaryDir shared;
        QTemporaryDir home;
        QVERIFY(shared.isValid() && home.isValid());
        const QString precious = home.filePath(u"precious.txt"_s);
        const QByteArray kept = "the user's own file\n";
        if (!dangling)
            QVERIFY(writeFile(precious, kept));
        const QString reportPath = shared.filePath(ReportFile::fileName());
        QVERIFY(QFile::link(precious, reportPath));

        ReportFile file(QFile::encodeName(shared.path()));
        QVERIFY2(produce(file), qPrintable(englishMessage(file)));

        const QFileInfo written(reportPath);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(readAll(reportPath), expectedBytes());
        if (dangling)
            QVERIFY(!QFileInfo::exists(precious));
        else
            QCOMPARE(readAll(precious), kept);
        QCOMPARE(entries(home.path()), dangling ? QStringList() : QStringList{u"precious.txt"_s});
        QCOMPARE(entries(shared.path()), QStringList{ReportFile::fileName()});
    }

    // An older regular report gives the new one its read and write bits for owner and group and
    // its read bit for others; never set-user-ID, set-group-ID, sticky, execute or others' write.
    void replacesTheOldReportKeepingItsPermissions_data()
    {
        QTest::addColumn<uint>("old");
        QTest::addColumn<uint>("expected");
        QTest::newRow("owner only") << 0600u << 0600u;
        QTest::newRow("usual") << 0644u << 0644u;
        QTest::newRow("group writes") << 0660u << 0660u;
        QTest::newRow("read-only") << 0444u << 0444u;
        QTest::newRow("everyone writes") << 0666u << 0664u;
        QTest::newRow("set-user-ID program") << 04755u << 0644u;
        QTest::newRow("set-group-ID") << 02770u << 0660u;
        QTest::newRow("sticky, all bits") << 07777u << 0664u;
    }
    void replacesTheOldReportKeepingItsPermissions()
    {
        QFETCH(uint, old);
        QFETCH(uint, expected);
        for (const bool named : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(ReportFile::fileName());
            QVERIFY(writeFile(path, "an older and much longer report\r\n"));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), old), 0);
            ReportFile file(QFile::encodeName(dir.path()));
            if (named)
                file.useNamedTemporary();
            QVERIFY(produce(file));
            QCOMPARE(readAll(path), expectedBytes());
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QCOMPARE(uint(st.st_mode & 07777), expected);
            QCOMPARE(file.displayPath(), QDir(dir.path()).absoluteFilePath(ReportFile::fileName()));
        }
    }

    // Beside the report, only a temporary file of a write that was cut short is removed: of our
    // own hidden pattern, a regular file, unchanged for far longer than any write and locked by no
    // writer. The user's backups, whatever their names, stay; so does a live writer's file.
    void onlyStaleTemporaryFilesRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "folder", "link", "locked"
        QTest::addColumn<int>("age");      // seconds since it last changed
        QTest::addColumn<bool>("removed");
        const QString report = ReportFile::fileName();
        const QString temporary = ReportFile::temporaryPrefix();
        const int stale = ReportFile::staleSeconds + 60;
        QTest::newRow("cut short") << temporary + u"Ab3xZ9"_s << u"file"_s << stale << true;
        QTest::newRow("cut short, digits") << temporary + u"000000"_s << u"file"_s << 86400 << true;
        // A user's own names beside the report.
        for (const QString &suffix : {u"backup"_s, u"old001"_s, u"2024q1"_s, u"Ab3xZ9"_s, u"bak"_s})
            QTest::addRow("backup %s", qPrintable(suffix))
                << report + u'.' + suffix << u"file"_s << 86400 << false;
        QTest::newRow("other case") << u".heatfuel-Отчет.DOC.Ab3xZ9"_s << u"file"_s << 86400 << false;
        QTest::newRow("other program") << u".other-Отчет.doc.Ab3xZ9"_s << u"file"_s << 86400 << false;
        QTest::newRow("five letters") << temporary + u"Ab3xZ"_s << u"file"_s << 86400 << false;
        QTest::newRow("seven letters") << temporary + u"Ab3xZ90"_s << u"file"_s << 86400 << false;
        QTest::newRow("not a letter") << temporary + u"Ab-xZ9"_s << u"file"_s << 86400 << false;
        // A write still going on, or one that has just begun.
        QTest::newRow("fresh") << temporary + u"fresh1"_s << u"file"_s << 5 << false;
        QTest::newRow("just under the age")
            << temporary + u"young1"_s << u"file"_s << ReportFile::staleSeconds - 60 << false;
        QTest::newRow("locked by its writer") << temporary + u"Lockd1"_s << u"locked"_s << 86400 << false;
        // Not a file of ours at all.
        QTest::newRow("folder") << temporary + u"Dir123"_s << u"folder"_s << 86400 << false;
        QTest::newRow("link") << temporary + u"Link12"_s << u"link"_s << 86400 << false;
    }
    void onlyStaleTemporaryFilesRemoved()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(bool, removed);
        for (const bool named : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            QVERIFY(writeFile(dir.filePath(u"target"_s), "the user's"));
            int lock = -1;
            if (kind == u"folder"_s) {
                QVERIFY(QDir(dir.path()).mkdir(name));
            } else if (kind == u"link"_s) {
                QVERIFY(QFile::link(dir.filePath(u"target"_s), path));
            } else {
                QVERIFY(writeFile(path, "partial"));
                if (kind == u"locked"_s) {
                    lock = ::open(QFile::encodeName(path).constData(), O_RDONLY);
                    QVERIFY(lock >= 0);
                    QCOMPARE(::flock(lock, LOCK_EX), 0);
                }
            }
            const auto unlock = qScopeGuard([lock] {
                if (lock >= 0)
                    ::close(lock);
            });
            QVERIFY(touch(path, -age));
            ReportFile file(QFile::encodeName(dir.path()));
            if (named)
                file.useNamedTemporary();
            QVERIFY(produce(file));
            QStringList expected = {ReportFile::fileName(), u"target"_s};
            if (!removed)
                expected.append(name);
            expected.sort();
            QStringList found = entries(dir.path());
            found.sort();
            QCOMPARE(found, expected);
        }
    }

    // Two writes at once where the file system has no unnamed files: the second one, finishing
    // first, leaves the first one's temporary file alone, and the first one's rename then works.
    void concurrentWritersKeepEachOthersFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFile::fileName());
        ReportFile first(QFile::encodeName(dir.path()));
        first.useNamedTemporary();
        bool secondWrote = false;
        QVERIFY2(first.write([&](ReportStream &out) {
            out.appendPlain(u"first"_s);
            ReportFile second(QFile::encodeName(dir.path()));
            second.useNamedTemporary();
            secondWrote = produce(second);
            // Even with its own file backdated, the first writer's lock keeps it.
            for (const QString &entry : entries(dir.path())) {
                if (entry.startsWith(ReportFile::temporaryPrefix()))
                    touch(dir.filePath(entry), -86400);
            }
            ReportFile third(QFile::encodeName(dir.path()));
            secondWrote = secondWrote && produce(third);
        }),
                 qPrintable(first.errorMessage()));
        QVERIFY(secondWrote);
        QCOMPARE(readAll(path), ReportStream::encode(u"first"_s));
        QCOMPARE(entries(dir.path()), QStringList{ReportFile::fileName()});
    }

    // A rename that fails says which file could not be renamed, and why.
    void failedRenameSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFile::fileName());
        QVERIFY(writeFile(path, "old"));
        ReportFile file(QFile::encodeName(dir.path()));
        file.useNamedTemporary();
        QString temporary;
        // Another program removes the finished temporary file before it is renamed.
        QVERIFY(!file.write([&](ReportStream &out) {
            out.appendPlain(u"new"_s);
            for (const QString &entry : entries(dir.path())) {
                if (entry.startsWith(ReportFile::temporaryPrefix())) {
                    temporary = entry;
                    QFile::remove(dir.filePath(entry));
                }
            }
        }));
        QVERIFY(!temporary.isEmpty());
        QCOMPARE(file.error(), ENOENT);
        QCOMPARE(
            englishMessage(file),
            u"\"%1\": the finished temporary file \"%2\" could not be renamed to \"Отчет.doc\": No such file "
            u"or directory (another program removed it)"_s.arg(path, temporary));
        QCOMPARE(file.errorMessage(),
                 u"Не удалось записать отчет в файл \"%1\": готовый временный файл \"%2\" не удалось "
                 u"переименовать в \"Отчет.doc\": файл не найден, его удалила другая программа."_s.arg(
                     path, temporary));
        QCOMPARE(readAll(path), QByteArray("old"));
    }

    // A failed write keeps the leftovers as they are: only a write that succeeds clears up.
    void failedWriteKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFile::fileName());
        QVERIFY(writeFile(path, "old"));
        const QString leftover = dir.filePath(ReportFile::temporaryPrefix() + u"Ab3xZ9"_s);
        QVERIFY(writeFile(leftover, "partial"));
        QVERIFY(touch(leftover, -3600));
        ReportFile file(QFile::encodeName(dir.path()));
        QVERIFY(!file.write([](ReportStream &) { throw std::bad_alloc(); }));
        QCOMPARE(file.error(), ENOMEM);
        QCOMPARE(file.errorMessage(),
                 u"Не удалось записать отчет в файл \"%1\": не хватило памяти."_s.arg(path));
        QCOMPARE(readAll(path), QByteArray("old"));
        QVERIFY(QFileInfo::exists(leftover));
        QCOMPARE(entries(dir.path()).size(), 2);
    }

    // Folders the report cannot go to: each message names the folder's real trouble.
    void folderProblems_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("missing") << u"missing/deeper"_s << u"the folder \"%1\" does not exist"_s
                                 << u"папка \"%1\" не существует"_s;
        QTest::newRow("a file") << u"plain-file"_s << u"\"%1\" is not a folder"_s << u"\"%1\" не папка"_s;
        QTest::newRow("the kernel's /proc")
            << u"/proc"_s << u"the folder \"%1\" is on the kernel's proc file system, which holds no files"_s
            << u"папка \"%1\" относится к служебной файловой системе ядра proc, в ней "
               u"нельзя создавать файлы"_s;
        QTest::newRow("symbolic link loop")
            << u"loop"_s << u"the path \"%1\" runs in a loop of symbolic links"_s
            << u"путь \"%1\" ведет по кругу символических ссылок"_s;
        QTest::newRow("too long a name")
            << QString(300, u'x') << u"the path \"%1\" is too long"_s << u"путь \"%1\" слишком длинный"_s;
        QTest::newRow("a folder named as the report")
            << u"holder"_s << u"a folder of that name is in the way"_s << u"под этим именем уже есть папка"_s;
    }
    void folderProblems()
    {
        QFETCH(QString, folder);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"plain-file"_s), "x"));
        QVERIFY(QFile::link(dir.filePath(u"loop2"_s), dir.filePath(u"loop"_s)));
        QVERIFY(QFile::link(dir.filePath(u"loop"_s), dir.filePath(u"loop2"_s)));
        QVERIFY(QDir(dir.path()).mkpath(u"holder/"_s + ReportFile::fileName()));
        const QString path = folder.startsWith(u'/') ? folder : dir.filePath(folder);
        // The same reason before the run (check) and from the write itself.
        for (const bool checking : {true, false}) {
            ReportFile file(QFile::encodeName(path));
            QVERIFY(checking ? !file.check() : !produce(file));
            const QString shown = file.displayPath();
            const auto in = [&path](const QString &why) {
                return why.contains(u"%1"_s) ? why.arg(path) : why;
            };
            QCOMPARE(englishMessage(file),
                     u"\"%1\": "_s.arg(shown) + in(english));
            QCOMPARE(file.errorMessage(),
                     u"Не удалось записать отчет в файл \"%1\": "_s.arg(shown) + in(russian) + u'.');
        }
        QVERIFY(!QFileInfo(path + u"/Отчет.doc"_s).isFile() || folder == u"/proc"_s);
    }

    // The current folder deleted while the program runs: said so, before the run and by the write.
    void deletedCurrentFolder()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        const QString gone = dir.filePath(u"gone"_s);
        QVERIFY(QDir(dir.path()).mkdir(u"gone"_s));
        QVERIFY(QDir::setCurrent(gone));
        QCOMPARE(::rmdir(QFile::encodeName(gone).constData()), 0);
        for (const bool checking : {true, false}) {
            ReportFile file;
            QVERIFY(checking ? !file.check() : !produce(file));
            QCOMPARE(file.error(), ENOENT);
            QVERIFY2(englishMessage(file).contains(u"\" has been deleted"_s),
                     qPrintable(englishMessage(file)));
            QVERIFY2(file.errorMessage().contains(u"\" удалена"_s),
                     qPrintable(file.errorMessage()));
        }
    }

    // The check before a run makes a file to be sure one can be made, and leaves nothing behind,
    // with unnamed files and without.
    void checkLeavesNothing()
    {
        for (const bool named : {false, true}) {
            QTemporaryDir dir;
            ReportFile file(QFile::encodeName(dir.path()));
            if (named)
                file.useNamedTemporary();
            QVERIFY2(file.check(), qPrintable(englishMessage(file)));
            QCOMPARE(entries(dir.path()), QStringList());
        }
    }

    // A folder whose name is not UTF-8 is used by its bytes.
    void folderNameNotUtf8()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/\xff\xfe-\xd0";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        ReportFile file(folder);
        QVERIFY2(produce(file), qPrintable(englishMessage(file)));
        const int fd =
            ::open((folder + '/' + QFile::encodeName(ReportFile::fileName())).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        QCOMPARE(QByteArray(buffer, int(n)), expectedBytes());
        QVERIFY(file.displayPath().contains(QChar(QChar::ReplacementCharacter)));
    }

    // A full disk: a tmpfs of 64 KiB takes a report of 1 MB. Needs the right to mount.
    void fullDiskNamesTheReason()
    {
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("heatfuel-test", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no right to mount a small file system here");
        const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });
        const QString path = dir.filePath(ReportFile::fileName());
        QVERIFY(writeFile(path, "old"));
        ReportFile file(mountPoint);
        QVERIFY(!produce(file, QByteArray(1 << 20, 'x')));
        QCOMPARE(file.error(), ENOSPC);
        QCOMPARE(englishMessage(file),
                 u"\"%1\": No space left on device"_s.arg(path));
        QCOMPARE(file.errorMessage(),
                 u"Не удалось записать отчет в файл \"%1\": на диске нет свободного места."_s.arg(path));
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(entries(dir.path()), QStringList{ReportFile::fileName()});
    }
};

QTEST_GUILESS_MAIN(TestReportFile)
#include "tst_reportfile.moc"
