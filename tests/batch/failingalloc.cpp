// A stand-in for the allocator, loaded into heatfuel-batch by the tests (LD_PRELOAD), that fails
// one allocation on purpose: with HEATFUEL_TEST_FAIL_ALLOCATION=k, the k-th allocation after the
// tool's first write to standard output or to a file (the report's first block, or the results'
// first block when there is no report) returns no memory. Every later one succeeds, as
// memory freed meanwhile would allow.
#include <cstddef>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {

void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {

long countdown = -1; // allocations until the failing one; -1: not armed yet
bool armed = false;

bool fails()
{
    if (!armed || countdown < 0)
        return false;
    return countdown-- == 0;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    struct stat status;
    if (!armed && (fd == STDOUT_FILENO || (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)))) {
        armed = true;
        const char *k = std::getenv("HEATFUEL_TEST_FAIL_ALLOCATION");
        countdown = k ? std::atol(k) - 1 : -1;
    }
    return syscall(SYS_write, fd, data, size);
}

void *malloc(size_t size) noexcept
{
    return fails() ? nullptr : __libc_malloc(size);
}

void *calloc(size_t count, size_t size) noexcept
{
    return fails() ? nullptr : __libc_calloc(count, size);
}

void *realloc(void *p, size_t size) noexcept
{
    return fails() ? nullptr : __libc_realloc(p, size);
}

void *memalign(size_t alignment, size_t size) noexcept
{
    return fails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void **p, size_t alignment, size_t size) noexcept
{
    if (fails())
        return 12; // ENOMEM
    *p = __libc_memalign(alignment, size);
    return *p ? 0 : 12;
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    return fails() ? nullptr : __libc_memalign(alignment, size);
}

} // extern "C"
