#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures are drawn as SVG and rendered at the size a window needs, sharp at any
// device pixel ratio; those shown before the first paint come rendered by the build at a ratio of 1
// (prerenderlist.h). Names are file names without ".svg" under ":/app/pictures/".
namespace Pictures {

// The picture at `size` device-independent pixels; a null pixmap if there is no such picture.
QPixmap render(const QString &name, const QSize &size, qreal devicePixelRatio = 1.0);

// The same picture a shade darker, for a button held down.
QPixmap darkened(const QPixmap &picture);

// The picture as an icon offering `sides` (square sizes), each size rendered once, when first asked
// for; its disabled and selected looks are made from it by the application's style.
QIcon icon(const QString &name, const QList<int> &sides);

// The program's icon at the sizes desktops ask for, each rendered once, when first asked for.
QIcon programIcon();
// The same icon at the two sizes of the splash window's.
QIcon splashIcon();

} // namespace Pictures
