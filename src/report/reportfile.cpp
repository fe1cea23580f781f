#include "reportfile.h"

#include "reportstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <new>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Closes a descriptor when the write is over, however it ends.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

constexpr int suffixLength = 6;

// A temporary name beside the report: "Отчет.doc." and six letters or digits.
QByteArray temporaryName(const QByteArray &name)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray out = name + '.';
    for (int i = 0; i < suffixLength; ++i)
        out += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return out;
}

bool isTemporaryName(const char *entry, const QByteArray &name)
{
    const std::size_t length = std::strlen(entry);
    if (length != std::size_t(name.size()) + 1 + suffixLength ||
        std::memcmp(entry, name.constData(), name.size()) != 0 || entry[name.size()] != '.')
        return false;
    for (const char *c = entry + name.size() + 1; *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

bool before(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Temporary files of earlier writes that were cut short between writing and renaming: only our
// own pattern, only regular files of this user, only those older than this write's own file, so
// a write running beside this one keeps its file.
void removeLeftovers(int directory, const QByteArray &name, const timespec &started)
{
    const int fd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name))
            continue;
        struct stat st;
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && before(st.st_mtim, started))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The kernel's own file systems, which show the system's state and hold no files of a user.
QString virtualFileSystem(int directory)
{
    struct statfs fs;
    if (::fstatfs(directory, &fs) != 0)
        return {};
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
        return QStringLiteral("proc");
    case SYSFS_MAGIC:
        return QStringLiteral("sysfs");
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return QStringLiteral("cgroup");
    case DEBUGFS_MAGIC:
        return QStringLiteral("debugfs");
    case SECURITYFS_MAGIC:
        return QStringLiteral("securityfs");
    case DEVPTS_SUPER_MAGIC:
        return QStringLiteral("devpts");
    case TRACEFS_MAGIC:
        return QStringLiteral("tracefs");
    case BPF_FS_MAGIC:
        return QStringLiteral("bpf");
    case PSTOREFS_MAGIC:
        return QStringLiteral("pstore");
    case EFIVARFS_MAGIC:
        return QStringLiteral("efivarfs");
    default:
        return {};
    }
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

QString ReportFile::fileName()
{
    return QStringLiteral("Отчет.doc");
}

QString ReportFile::path(const QString &directory)
{
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    return QDir::cleanPath(dir.absoluteFilePath(fileName()));
}

ReportFile::ReportFile(QByteArray directory) : m_directory(std::move(directory)) {}

QString ReportFile::displayPath() const
{
    return path(QFile::decodeName(m_directory));
}

bool ReportFile::fail(Failure failure, int error)
{
    m_failure = failure;
    m_error = error;
    return false;
}

bool ReportFile::write(const std::function<void(ReportStream &)> &produce)
{
    m_failure = Failure::None;
    m_error = 0;
    m_fileSystem.clear();

    const QByteArray folder = m_directory.isEmpty() ? QByteArrayLiteral(".") : m_directory;
    Descriptor directory{::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd < 0)
        return fail(Failure::NoFolder, errno);
    const QByteArray name = QFile::encodeName(fileName());

    // What stands at the name now: a folder cannot be replaced by the report; a regular file's
    // permissions go to its successor; a link is replaced itself and lends nothing.
    struct stat existing;
    const bool exists = ::fstatat(directory.fd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(Failure::NameIsFolder, EISDIR);
    m_fileSystem = virtualFileSystem(directory.fd);
    if (!m_fileSystem.isEmpty())
        return fail(Failure::VirtualFolder, EPERM);

    // An unnamed file vanishes by itself if the process dies while writing; where the file system
    // has none, a named one, which a later write removes as a leftover.
    QByteArray temporary;
    Descriptor file{::openat(directory.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)};
    if (file.fd < 0) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = temporaryName(name);
            file.fd = ::openat(directory.fd, temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (file.fd >= 0 || errno != EEXIST)
                break;
        }
        if (file.fd < 0)
            return fail(Failure::Create, errno);
    }
    const auto discard = [&](Failure failure, int error) {
        if (!temporary.isEmpty())
            ::unlinkat(directory.fd, temporary.constData(), 0);
        return fail(failure, error);
    };
    struct stat created;
    if (::fstat(file.fd, &created) != 0)
        return discard(Failure::Create, errno);
    if (exists && S_ISREG(existing.st_mode))
        ::fchmod(file.fd, existing.st_mode & 07777);

    int writeError = 0;
    try {
        ReportStream stream([&](QByteArrayView block) {
            if (writeAll(file.fd, block.data(), block.size()))
                return true;
            writeError = errno;
            return false;
        });
        produce(stream);
        if (!stream.finish())
            return discard(Failure::Write, writeError);
    } catch (const std::bad_alloc &) {
        return discard(Failure::OutOfMemory, ENOMEM);
    }
    if (::fdatasync(file.fd) != 0)
        return discard(Failure::Sync, errno);

    if (temporary.isEmpty()) {
        // The unnamed file gets a temporary name first, so that the report's own name changes
        // in one step, from the old entry to the new file.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
        int error = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = temporaryName(name);
            if (::linkat(AT_FDCWD, self.constData(), directory.fd, temporary.constData(),
                         AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT &&
                 ::linkat(file.fd, "", directory.fd, temporary.constData(), AT_EMPTY_PATH) == 0)) {
                error = 0;
                break;
            }
            error = errno;
            if (error != EEXIST)
                break;
        }
        if (error != 0) {
            temporary.clear();
            return fail(Failure::Rename, error);
        }
    }
    if (::renameat(directory.fd, temporary.constData(), directory.fd, name.constData()) != 0)
        return discard(Failure::Rename, errno);
    removeLeftovers(directory.fd, name, created.st_mtim);
    return true;
}

QString ReportFile::reason(int error, Language language)
{
    if (language == Language::English) {
        if (const char *text = ::strerrordesc_np(error))
            return QString::fromUtf8(text);
        return QStringLiteral("error %1").arg(error);
    }
    switch (error) {
    case ENOSPC:
        return QStringLiteral("на диске нет свободного места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EACCES:
        return QStringLiteral("нет прав на запись в эту папку");
    case EPERM:
        return QStringLiteral("операция не разрешена");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case ENOTDIR:
        return QStringLiteral("это не папка");
    case ENOENT:
        return QStringLiteral("папка не существует");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EISDIR:
        return QStringLiteral("под этим именем уже есть папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ENOMEM:
        return QStringLiteral("не хватило памяти");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    default:
        return QString::fromLocal8Bit(::strerror(error));
    }
}

QString ReportFile::errorMessage(Language language) const
{
    const QString file = QDir::toNativeSeparators(displayPath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(displayPath()).absolutePath());
    const bool russian = language == Language::Russian;
    QString why;
    switch (m_failure) {
    case Failure::None:
        return {};
    case Failure::NoFolder:
        if (m_error == ENOENT)
            why = russian ? QStringLiteral("папка \"%1\" не существует").arg(folder)
                          : QStringLiteral("the folder \"%1\" does not exist").arg(folder);
        else if (m_error == ENOTDIR)
            why = russian ? QStringLiteral("\"%1\" не папка").arg(folder)
                          : QStringLiteral("\"%1\" is not a folder").arg(folder);
        else
            why = reason(m_error, language);
        break;
    case Failure::NameIsFolder:
        why = russian ? QStringLiteral("под этим именем уже есть папка")
                      : QStringLiteral("a folder of that name is in the way");
        break;
    case Failure::VirtualFolder:
        why =
            russian
                ? QStringLiteral("папка \"%1\" относится к служебной файловой системе ядра %2, в ней нельзя "
                                 "создавать файлы")
                      .arg(folder, m_fileSystem)
                : QStringLiteral("the folder \"%1\" is on the kernel's %2 file system, which holds no files")
                      .arg(folder, m_fileSystem);
        break;
    case Failure::Create:
    case Failure::Write:
    case Failure::Sync:
    case Failure::Rename:
    case Failure::OutOfMemory:
        why = reason(m_error, language);
        break;
    }
    if (russian)
        return QStringLiteral("Не удалось записать отчет в файл \"%1\": %2.").arg(file, why);
    return QStringLiteral("\"%1\": %2").arg(file, why);
}
