// Writing "Отчет.doc": the directory entry is replaced, never a link's target; leftovers of cut
// short writes are cleared; every failure names its real cause, in Russian for the window and in
// English for the batch tool.

#include "report/reportfile.h"
#include "report/reportstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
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
        QVERIFY2(produce(file), qPrintable(file.errorMessage(ReportFile::Language::English)));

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

    // An older regular report gives its permissions to the new one.
    void replacesTheOldReportKeepingItsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFile::fileName());
        QVERIFY(writeFile(path, "an older and much longer report\r\n"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ReportFile file(QFile::encodeName(dir.path()));
        QVERIFY(produce(file));
        QCOMPARE(readAll(path), expectedBytes());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(file.displayPath(), QDir(dir.path()).absoluteFilePath(ReportFile::fileName()));
    }

    // Only our own temporary files of earlier writes go, and only those older than this write.
    void leftoversOfEarlierWritesRemoved()
    {
        QTemporaryDir dir;
        const QString name = ReportFile::fileName();
        const QStringList old = {name + u".Ab3xZ9"_s, name + u".000000"_s};
        const QStringList kept = {name + u".fresh1"_s,  name + u".bak"_s,    name + u".Ab3xZ"_s,
                                  name + u".Ab3xZ90"_s, name + u".Ab-xZ9"_s, u"Отчет.DOC.Ab3xZ9"_s,
                                  u"other.doc.Ab3xZ9"_s};
        for (const QString &f : old + kept) {
            QVERIFY(writeFile(dir.filePath(f), "partial"));
            QVERIFY(touch(dir.filePath(f), f.endsWith(u"fresh1"_s) ? 3600 : -3600));
        }
        // A folder and a link of the same pattern are none of ours.
        QVERIFY(QDir(dir.path()).mkdir(name + u".Dir123"_s));
        QVERIFY(touch(dir.filePath(name + u".Dir123"_s), -3600));
        QVERIFY(QFile::link(dir.filePath(u"other.doc.Ab3xZ9"_s), dir.filePath(name + u".Link12"_s)));
        QVERIFY(touch(dir.filePath(name + u".Link12"_s), -3600));

        ReportFile file(QFile::encodeName(dir.path()));
        QVERIFY(produce(file));
        QStringList expected = kept;
        expected << name << name + u".Dir123"_s << name + u".Link12"_s;
        expected.sort();
        QStringList found = entries(dir.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    // A failed write keeps the leftovers as they are: only a write that succeeds clears up.
    void failedWriteKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFile::fileName());
        QVERIFY(writeFile(path, "old"));
        const QString leftover = path + u".Ab3xZ9"_s;
        QVERIFY(writeFile(leftover, "partial"));
        QVERIFY(touch(leftover, -3600));
        ReportFile file(QFile::encodeName(dir.path()));
        QVERIFY(!file.write([](ReportStream &) { throw std::bad_alloc(); }));
        QCOMPARE(file.error(), ENOMEM);
        QCOMPARE(file.errorMessage(ReportFile::Language::Russian),
                 u"Не удалось записать отчет в файл \"%1\": не хватило памяти."_s.arg(path));
        QCOMPARE(readAll(path), QByteArray("old"));
        QVERIFY(QFileInfo::exists(leftover));
        QCOMPARE(entries(dir.path()).size(), 2);
    }

    // The reasons: the system's English text for the batch tool; Russian for the window.
    void reasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("no space") << ENOSPC << u"No space left on device"_s
                                  << u"на диске нет свободного места"_s;
        QTest::newRow("permission") << EACCES << u"Permission denied"_s
                                    << u"нет прав на запись в эту папку"_s;
        QTest::newRow("read-only") << EROFS << u"Read-only file system"_s
                                   << u"файловая система доступна только для чтения"_s;
        QTest::newRow("not a directory") << ENOTDIR << u"Not a directory"_s << u"это не папка"_s;
        QTest::newRow("no such directory")
            << ENOENT << u"No such file or directory"_s << u"папка не существует"_s;
        QTest::newRow("quota") << EDQUOT << u"Disk quota exceeded"_s << u"превышена дисковая квота"_s;
        QTest::newRow("I/O") << EIO << u"Input/output error"_s << u"ошибка ввода-вывода"_s;
    }
    void reasons()
    {
        QFETCH(int, error);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(ReportFile::reason(error, ReportFile::Language::English), english);
        QCOMPARE(ReportFile::reason(error, ReportFile::Language::Russian), russian);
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
    }
    void folderProblems()
    {
        QFETCH(QString, folder);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"plain-file"_s), "x"));
        const QString path = folder.startsWith(u'/') ? folder : dir.filePath(folder);
        ReportFile file(QFile::encodeName(path));
        QVERIFY(!produce(file));
        const QString shown = file.displayPath();
        QCOMPARE(file.errorMessage(ReportFile::Language::English),
                 u"\"%1\": "_s.arg(shown) + english.arg(path));
        QCOMPARE(file.errorMessage(ReportFile::Language::Russian),
                 u"Не удалось записать отчет в файл \"%1\": "_s.arg(shown) + russian.arg(path) + u'.');
        QVERIFY(!QFileInfo::exists(path + u"/Отчет.doc"_s) || folder == u"/proc"_s);
    }

    // A folder whose name is not UTF-8 is used by its bytes.
    void folderNameNotUtf8()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/\xff\xfe-\xd0";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        ReportFile file(folder);
        QVERIFY2(produce(file), qPrintable(file.errorMessage(ReportFile::Language::English)));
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
        QCOMPARE(file.errorMessage(ReportFile::Language::English),
                 u"\"%1\": No space left on device"_s.arg(path));
        QCOMPARE(file.errorMessage(ReportFile::Language::Russian),
                 u"Не удалось записать отчет в файл \"%1\": на диске нет свободного места."_s.arg(path));
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(entries(dir.path()), QStringList{ReportFile::fileName()});
    }
};

QTEST_GUILESS_MAIN(TestReportFile)
#include "tst_reportfile.moc"
