#include "largeheap.h"

#include "platform/heapahead.h"

void prepareHeapForProject(qint64 projectBytes)
{
    // Below this the heap a project needs is small enough that its pages do not matter; above it
    // the reader refuses the project.
    constexpr qint64 smallProject = qint64(256) << 10;
    constexpr qint64 largestProject = qint64(256) << 20;
    // The rooms held take about five times their text in the file; the stretch is asked for with
    // room to spare, as what is never touched costs nothing (at most the last huge page).
    constexpr qint64 heldPerFileByte = 6;
    if (projectBytes < smallProject || projectBytes > largestProject)
        return;
    const qint64 ahead = projectBytes * heldPerFileByte; // at most 1.5 GiB
    growHeapAhead(ahead, ahead);
}
