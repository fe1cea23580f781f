#include "largeheap.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#endif

void prepareHeapForProject(qint64 projectBytes)
{
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    // Below this a project is read before its pages matter; above it the reader refuses it.
    constexpr qint64 smallProject = qint64(256) << 10;
    constexpr qint64 largestProject = qint64(256) << 20;
    // The rooms held take about five times their text in the file; the stretch is asked for with
    // room to spare, as what is never touched costs nothing (at most the last huge page).
    constexpr qint64 heldPerFileByte = 6;
    // The C library takes no larger threshold for mapping a block of its own.
    constexpr qint64 largestMappingThreshold = qint64(32) << 20;
    constexpr int defaultTopPad = 128 << 10;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    if (projectBytes < smallProject || projectBytes > largestProject)
        return;
    const qint64 ahead = projectBytes * heldPerFileByte; // at most 1.5 GiB
    // Large blocks from the heap as well, and the heap's free top not given back between them.
    mallopt(M_MMAP_THRESHOLD, int(std::min(ahead, largestMappingThreshold)));
    mallopt(M_TRIM_THRESHOLD, int(ahead));
    // One block larger than the free top of the heap makes the heap grow now, by the block and
    // the pad; given back at once, the stretch stays as the heap's free top. The pad is set back
    // at once, so that later growth, near a memory limit, asks no more than it needs.
    mallopt(M_TOP_PAD, int(ahead));
    char *const before = static_cast<char *>(sbrk(0));
    void *const block = std::malloc(mallinfo2().keepcost + 64);
    std::free(block);
    char *const after = static_cast<char *>(sbrk(0));
    mallopt(M_TOP_PAD, defaultTopPad);
    if (!block || before == reinterpret_cast<char *>(-1) || after <= before)
        return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(hugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(projectBytes);
#endif
}
