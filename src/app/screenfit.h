#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Opening a fixed-size window where it can be seen whole: on the screen the pointer is on, inside
// the part of it that panels leave free, at any scale factor.
namespace ScreenFit {

// Where a window whose content is `content` large, with a frame of `frame` around it, goes in
// `available`: at `preferred` (the content's top-left) where it fits there, moved just enough to be
// inside where it does not, and smaller, with its content scrolled, where even that cannot fit.
struct Placement
{
    QRect geometry;      // of the content, without the frame
    bool scroll = false; // the content is larger than `geometry`
};
Placement place(const QSize &content, const QMargins &frame, const QRect &available, const QPoint &preferred);

// The screen under the mouse pointer, or the primary screen.
QScreen *screenUnderPointer();

// Places `window` (not yet shown) by `place` on the screen under the pointer, keeping the
// classic top-left position relative to that screen where the window fits. Where it does not fit,
// its content goes into a scroll area and the window takes the size it has room for. Call again
// once the window is shown: the window manager's real frame may differ from the estimate.
// `screen` chooses another screen than the one under the pointer (or, once shown, the window's).
void openInside(QWidget *window, const QSize &content, const QPoint &classicPosition,
                QScreen *screen = nullptr);

} // namespace ScreenFit
