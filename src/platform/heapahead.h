#pragma once

#include <QtGlobal>

// Where a page's first touch is dear, a program that is about to make many blocks on the heap, or
// a few large ones, pays for each 4 KiB it touches. growHeapAhead grows the C library's heap once,
// now, so that at least `bytes` lie free at its top, and offers that stretch to the kernel as
// transparent huge pages (where the kernel leaves them to be asked for), so what is made next is
// touched 2 MiB at a time. A block too large for what is left grows the heap too, up to
// `largestHeapBlock`, instead of being mapped on its own; a free top of up to twice `bytes` is kept
// rather than given back. A stretch never touched costs nothing but address space.
//
// Returns whether the heap grew. Nothing is promised: where the C library or the kernel cannot do
// this (another C library, a memory limit, the sanitizers' own allocator), the heap grows as usual.
bool growHeapAhead(qint64 bytes, qint64 largestHeapBlock);
