#include "screenfit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ScreenFit {

namespace {

// Before a window is first shown the window manager has not told its frame; this is a title bar
// and border as common desktops draw them, a little generous so the estimate errs inside.
QMargins estimatedFrame(const QWidget *window)
{
    const int title = std::max(32, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    return {6, title, 6, 6};
}

QMargins frameOf(const QWidget *window)
{
    if (!window->isVisible())
        return estimatedFrame(window);
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The window's own children go onto one canvas of the classic size inside a scroll area that
// fills the window, so every control keeps its place and its parent chain up to the window.
void scrollContent(QWidget *window, const QSize &content)
{
    if (window->findChild<QScrollArea *>(QStringLiteral("windowScroller"), Qt::FindDirectChildrenOnly))
        return;
    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("windowCanvas"));
    canvas->setFixedSize(content);
    canvas->setPalette(window->palette());
    canvas->setAutoFillBackground(true);
    const QList<QWidget *> children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const QPoint place = child->pos();
        const bool hidden = child->isHidden();
        child->setParent(canvas);
        child->move(place);
        child->setHidden(hidden);
    }
    auto *scroller = new QScrollArea(window);
    scroller->setObjectName(QStringLiteral("windowScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(canvas);
    scroller->setGeometry(window->rect());
    scroller->show();
}

} // namespace

Placement place(const QSize &content, const QMargins &frame, const QRect &available, const QPoint &preferred)
{
    const QRect room = available.marginsRemoved(frame);
    Placement result;
    QSize size = content;
    if (content.width() > room.width() || content.height() > room.height()) {
        size = content.boundedTo(room.size()).expandedTo(QSize(1, 1));
        result.scroll = true;
    }
    QPoint topLeft = preferred;
    topLeft.setX(
        std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    topLeft.setY(
        std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    result.geometry = QRect(topLeft, size);
    return result;
}

QScreen *screenUnderPointer()
{
    // With one screen there is nothing to choose; asking where the pointer is would wait for the
    // window system to answer, behind all it has still to draw.
    if (const QList<QScreen *> screens = QGuiApplication::screens(); screens.size() == 1)
        return screens.constFirst();
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

void openInside(QWidget *window, const QSize &content, const QPoint &classicPosition, QScreen *screen)
{
    if (!screen)
        screen = window->isVisible() ? window->screen() : screenUnderPointer();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QPoint frameCorner(frame.left(), frame.top());
    // A window's position is that of its frame.
    const Placement placement =
        place(content, frame, available, available.topLeft() + classicPosition + frameCorner);
    if (placement.scroll)
        scrollContent(window, content);
    window->setFixedSize(placement.geometry.size());
    if (auto *scroller =
            window->findChild<QScrollArea *>(QStringLiteral("windowScroller"), Qt::FindDirectChildrenOnly))
        scroller->setGeometry(window->rect());
    if (!window->isVisible())
        window->setScreen(screen);
    window->move(placement.geometry.topLeft() - frameCorner);
}

} // namespace ScreenFit
