#include "heapahead.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#endif

bool growHeapAhead(qint64 bytes, qint64 largestHeapBlock)
{
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    // The C library's settings are ints, and it takes no larger threshold for mapping a block of
    // its own than this.
    constexpr qint64 largestSetting = std::numeric_limits<int>::max();
    constexpr qint64 largestMappingThreshold = qint64(32) << 20;
    constexpr int defaultTopPad = 128 << 10;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    if (bytes <= 0 || bytes > largestSetting)
        return false;
    // Blocks too large for the free top grow the heap, up to the largest heap block, rather than
    // being mapped on their own; and a free top of the stretch and as much again is not given back
    // (the heap's top is somewhat larger than the stretch right after growing).
    if (largestHeapBlock > 0)
        mallopt(M_MMAP_THRESHOLD, int(std::min(largestHeapBlock, largestMappingThreshold)));
    mallopt(M_TRIM_THRESHOLD, int(std::min(2 * bytes, largestSetting)));
    // One block larger than the free top of the heap makes the heap grow now, by the block and the
    // pad; given back at once, the stretch stays as the heap's free top. The pad is set back at once,
    // so that later growth, near a memory limit, asks no more than it needs.
    mallopt(M_TOP_PAD, int(bytes));
    char *const before = static_cast<char *>(sbrk(0));
    void *const block = std::malloc(mallinfo2().keepcost + 64);
    // The block is asked for only for what asking does: the compiler must not leave the pair out.
    __asm__ volatile("" : : "r"(block) : "memory");
    const bool made = block != nullptr;
    std::free(block);
    char *const after = static_cast<char *>(sbrk(0));
    mallopt(M_TOP_PAD, defaultTopPad);
    if (!made || before == reinterpret_cast<char *>(-1) || after <= before)
        return false;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(hugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(largestHeapBlock);
    return false;
#endif
}
