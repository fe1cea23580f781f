#pragma once

#include <QtGlobal>

// The pictures of prerenderlist.h as the build rendered them: premultiplied ARGB, one 32-bit word
// per pixel, row after row. Defined in a source file the build writes.
struct PrerenderedPicture
{
    const char *name;
    int side;
    const quint32 *pixels;
};

extern const PrerenderedPicture prerenderedPictures[];
extern const int prerenderedPictureCount;
