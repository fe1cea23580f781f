#include "reportfile.h"

#include "calc/echotext.h"
#include "calc/systemreason.h"

#include "linuxfiles.h"
#include "reportstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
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

QByteArray temporaryPrefix()
{
    return QFile::encodeName(ReportFile::temporaryPrefix());
}

// A temporary name beside the report: ".heatfuel-Отчет.doc." and six letters or digits.
QByteArray temporaryName()
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray out = temporaryPrefix();
    for (int i = 0; i < suffixLength; ++i)
        out += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return out;
}

bool isTemporaryName(const char *entry, const QByteArray &prefix)
{
    const std::size_t length = std::strlen(entry);
    if (length != std::size_t(prefix.size()) + suffixLength ||
        std::memcmp(entry, prefix.constData(), std::size_t(prefix.size())) != 0)
        return false;
    for (const char *c = entry + prefix.size(); *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

// Makes a new named temporary file in the folder and locks it for as long as it is open, so no
// other write takes it for a leftover.
int createTemporary(int directory, QByteArray *temporary)
{
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName();
        fd = ::openat(directory, temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0)
        temporary->clear();
    else
        ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

// Temporary files of earlier writes that were cut short between writing and renaming: only our
// own pattern, only regular files of this user, only those unchanged for longer than any write
// takes and locked by no live writer. A write running beside this one, here or on another machine
// sharing the folder, keeps its file: it is fresh, and its writer holds the lock where the file
// system keeps locks.
void removeLeftovers(int directory)
{
    const QByteArray prefix = temporaryPrefix();
    const int fd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        struct stat st;
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now.tv_sec - st.st_mtim.tv_sec <= ReportFile::staleSeconds)
            continue;
        Descriptor file{::openat(fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat opened;
        if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || opened.st_ino != st.st_ino ||
            opened.st_dev != st.st_dev)
            continue;
        // Where the file system keeps no locks, the age alone has to tell.
        if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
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

QString ReportFile::temporaryPrefix()
{
    return QStringLiteral(".heatfuel-") + fileName() + u'.';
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

int ReportFile::openFolder()
{
    m_failure = Failure::None;
    m_error = 0;
    m_fileSystem.clear();
    m_temporary.clear();

    const QByteArray folder = m_directory.isEmpty() ? QByteArrayLiteral(".") : m_directory;
    const int directory = LinuxFiles::openFolder(folder.constData());
    if (directory < 0) {
        fail(Failure::NoFolder, errno);
        return -1;
    }
    // A folder removed while it was the current one still opens, and takes no file.
    struct stat status;
    if (::fstat(directory, &status) == 0 && status.st_nlink == 0) {
        ::close(directory);
        fail(Failure::FolderDeleted, ENOENT);
        return -1;
    }
    struct stat existing;
    const bool exists =
        ::fstatat(directory, QFile::encodeName(fileName()).constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        ::close(directory);
        fail(Failure::NameIsFolder, EISDIR);
        return -1;
    }
    // A link named so is replaced itself and leaves its target alone; the project's own entry, or
    // another name of its file, would be replaced by its report.
    struct stat project;
    if (exists && !m_projectFile.isEmpty() && ::stat(m_projectFile.constData(), &project) == 0 &&
        project.st_dev == existing.st_dev && project.st_ino == existing.st_ino) {
        ::close(directory);
        fail(Failure::NameIsProject, EEXIST);
        return -1;
    }
    m_fileSystem = LinuxFiles::virtualFileSystem(directory);
    if (!m_fileSystem.isEmpty()) {
        ::close(directory);
        fail(Failure::VirtualFolder, EPERM);
        return -1;
    }
    return directory;
}

bool ReportFile::check()
{
    const Descriptor directory{openFolder()};
    if (directory.fd < 0)
        return false;
    Descriptor probe{m_namedOnly ? -1 : LinuxFiles::createUnnamed(directory.fd, 0600)};
    if (probe.fd >= 0)
        return true;
    if (!m_namedOnly && !LinuxFiles::noUnnamedFiles(errno))
        return fail(Failure::Create, errno);
    QByteArray temporary;
    probe.fd = createTemporary(directory.fd, &temporary);
    if (probe.fd < 0)
        return fail(Failure::Create, errno);
    ::unlinkat(directory.fd, temporary.constData(), 0);
    return true;
}

bool ReportFile::write(const std::function<void(ReportStream &)> &produce)
{
    Descriptor directory{openFolder()};
    if (directory.fd < 0)
        return false;
    const QByteArray name = QFile::encodeName(fileName());

    // What stands at the name now: a regular file's permissions go to its successor; a link is
    // replaced itself and lends nothing.
    struct stat existing;
    const bool exists = ::fstatat(directory.fd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;

    // An unnamed file vanishes by itself if the process dies while writing; where the file system
    // has none, a named one, locked while it is written, which a later write removes once it is
    // plainly stale.
    QByteArray temporary;
    Descriptor file{m_namedOnly ? -1 : LinuxFiles::createUnnamed(directory.fd, 0666)};
    if (file.fd >= 0) {
        ::flock(file.fd, LOCK_EX | LOCK_NB);
    } else {
        file.fd = createTemporary(directory.fd, &temporary);
        if (file.fd < 0)
            return fail(Failure::Create, errno);
    }
    const auto discard = [&](Failure failure, int error) {
        if (!temporary.isEmpty())
            ::unlinkat(directory.fd, temporary.constData(), 0);
        return fail(failure, error);
    };
    // Only the plain read and write bits: never set-user-ID, set-group-ID or sticky, never
    // others' write, whatever the file it replaces had.
    if (exists && S_ISREG(existing.st_mode))
        ::fchmod(file.fd, existing.st_mode & (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH));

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
        int error = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = temporaryName();
            error = LinuxFiles::nameUnnamed(file.fd, directory.fd, temporary.constData());
            if (error != EEXIST)
                break;
        }
        if (error != 0) {
            temporary.clear();
            return fail(Failure::Rename, error);
        }
    }
    if (::renameat(directory.fd, temporary.constData(), directory.fd, name.constData()) != 0) {
        const int error = errno;
        m_temporary = temporary;
        return discard(Failure::Rename, error);
    }
    removeLeftovers(directory.fd);
    return true;
}

QString ReportFile::errorMessage() const
{
    // A path's bidirectional controls are closed at its end, so the message's own words after it
    // read as written.
    const auto closed = [](const QString &path) { return path + bidiClosers(path); };
    const QString file = closed(QDir::toNativeSeparators(displayPath()));
    const QString folder = closed(QDir::toNativeSeparators(QFileInfo(displayPath()).absolutePath()));
    QString why;
    switch (m_failure) {
    case Failure::None:
        return {};
    case Failure::NoFolder:
        if (m_error == ENOENT)
            why = tr("папка \"%1\" не существует").arg(folder);
        else if (m_error == ENOTDIR)
            why = tr("\"%1\" не папка").arg(folder);
        else if (m_error == ELOOP)
            why = tr("путь \"%1\" ведет по кругу символических ссылок").arg(folder);
        else if (m_error == ENAMETOOLONG)
            why = tr("путь \"%1\" слишком длинный").arg(folder);
        else if (m_error == EACCES)
            why = tr("нет прав войти в папку \"%1\" или в одну из папок над ней").arg(folder);
        else
            why = systemReason(m_error);
        break;
    case Failure::FolderDeleted:
        why = tr("папка \"%1\" удалена").arg(folder);
        break;
    case Failure::NameIsFolder:
        why = tr("под этим именем уже есть папка");
        break;
    case Failure::NameIsProject:
        why = tr("это файл самого проекта, отчет заменил бы его; сохраните проект под другим именем или "
                 "выберите для отчета другую папку");
        break;
    case Failure::VirtualFolder:
        why = tr("папка \"%1\" относится к служебной файловой системе ядра %2, в ней нельзя создавать файлы")
                  .arg(folder, m_fileSystem);
        break;
    case Failure::Rename:
        if (m_temporary.isEmpty()) {
            why = systemReason(m_error);
            break;
        }
        // Gone before its rename: another program (or a cleaner on another machine) took it.
        why = tr("готовый временный файл \"%1\" не удалось переименовать в \"%2\": %3")
                  .arg(QFile::decodeName(m_temporary), fileName(),
                       m_error == ENOENT ? tr("файл не найден, его удалила другая программа")
                                         : systemReason(m_error));
        break;
    case Failure::Create:
    case Failure::Write:
    case Failure::Sync:
    case Failure::OutOfMemory:
        why = systemReason(m_error);
        break;
    }
    return tr("Не удалось записать отчет в файл \"%1\": %2.").arg(file, why);
}
