#pragma once

#include <QString>

#include <sys/types.h>

// The report writer's calls that only Linux has, in one place. Everything else the writer does
// (openat, renameat, fstatat, fdatasync, flock) is found on any POSIX system; a port replaces
// this file: folders opened by path alone, unnamed files, and the kernel's own file systems.
namespace LinuxFiles {

// Opens a folder for the *at() calls only, without the right to read it (O_PATH); -1 and errno
// on failure.
int openFolder(const char *path);

// A new file in the folder with no name (O_TMPFILE): it vanishes by itself if the process dies
// before the file is linked. -1 and errno on failure.
int createUnnamed(int directory, mode_t mode);
// Whether createUnnamed's error means the file system has no unnamed files (a named temporary
// file is then the way).
bool noUnnamedFiles(int error);
// Gives an unnamed file the name `name` in the folder. Returns 0, or the error number (EEXIST
// when the name is taken).
int nameUnnamed(int file, int directory, const char *name);

// The name of the kernel's own file system the folder lies on ("proc", "sysfs", "cgroup" …),
// which shows the system's state and holds no files of a user; empty for any other.
QString virtualFileSystem(int directory);

} // namespace LinuxFiles
