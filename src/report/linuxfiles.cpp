/*
 * Wraps the Linux-only system calls the report writer uses. A folder opened with O_PATH serves as
 * the base for an O_TMPFILE file created in it, and nameUnnamed later links that file under a
 * name. fstatfs tells whether a folder lies on one of the kernel's pseudo file systems. Every
 * descriptor opened here is close-on-exec.
 */
#include "linuxfiles.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

int LinuxFiles::openFolder(const char *path)
{
    return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int LinuxFiles::createUnnamed(int directory, mode_t mode)
{
    // Opening "." relative to the folder's descriptor puts the unnamed file in that folder.
    // O_TMPFILE needs write access, hence O_WRONLY.
    return ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

bool LinuxFiles::noUnnamedFiles(int error)
{
    // These are the errors a kernel or file system without O_TMPFILE support gives. Any other
    // error, such as EACCES, reads as false.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

int LinuxFiles::nameUnnamed(int file, int directory, const char *name)
{
    // Through /proc, which any user may do; where /proc is not mounted, by the descriptor itself,
    // which older kernels allow only to privileged processes.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    if (::linkat(AT_FDCWD, self.constData(), directory, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // ENOENT from the /proc path means /proc is not there, and only then is the descriptor tried
    // through AT_EMPTY_PATH. Any other failure returns its errno unchanged.
    if (errno == ENOENT && ::linkat(file, "", directory, name, AT_EMPTY_PATH) == 0)
        return 0;
    return errno;
}

QString LinuxFiles::virtualFileSystem(int directory)
{
    struct statfs fs;
    if (::fstatfs(directory, &fs) != 0)
        return {};
    // f_type is compared as unsigned long, so magic numbers with the top bit set match whatever
    // signed type f_type has.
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
