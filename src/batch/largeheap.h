#pragma once

#include <QtGlobal>

// A large project is hundreds of thousands of small blocks on the heap, and on a machine where a
// page's first touch is dear, touching them 4 KiB at a time is most of what reading the project
// costs beyond writing its report. For a project file of `projectBytes`, the heap is grown once,
// ahead, by more than the project will take, and that stretch is offered to the kernel as
// transparent huge pages (where it leaves them to be asked for); large blocks come from the heap
// too instead of mappings of their own. Nothing is promised: where this cannot be done, the
// heap grows as usual.
void prepareHeapForProject(qint64 projectBytes);
