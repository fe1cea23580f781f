#include "picturebutton.h"

#include "pictures.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

PictureButton::PictureButton(const QString &picture, QWidget *parent)
    : QAbstractButton(parent), m_name(picture)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

PictureButton::State PictureButton::state() const
{
    if (isDown())
        return State::Pressed;
    if (underMouse())
        return State::Over;
    return State::Normal;
}

QPixmap PictureButton::picture(State state) const
{
    renderPictures(devicePixelRatioF());
    // The large pictures are drawn when first pointed at: most buttons are never.
    switch (state) {
    case State::Normal:
        if (m_normal.isNull())
            m_normal = Pictures::render(m_name, QSize(normalSide, normalSide), m_ratio);
        return m_normal;
    case State::Over:
        if (m_over.isNull())
            m_over = Pictures::render(m_name, QSize(largeSide, largeSide), m_ratio);
        return m_over;
    case State::Pressed:
        if (m_pressed.isNull())
            m_pressed = Pictures::darkened(picture(State::Over));
        return m_pressed;
    }
    return {};
}

QSize PictureButton::sizeHint() const
{
    return {largeSide, largeSide};
}

void PictureButton::renderPictures(qreal ratio) const
{
    // At another device pixel ratio every picture is drawn anew.
    if (qFuzzyCompare(m_ratio, ratio))
        return;
    m_ratio = ratio;
    m_normal = m_over = m_pressed = QPixmap();
}

void PictureButton::setMenu(QMenu *menu)
{
    m_menu = menu;
    update();
}

QRect PictureButton::arrowArea() const
{
    if (!m_menu)
        return {};
    // The strip beside the resting picture, where it leaves the button free; the picture pointed
    // at is drawn under the arrow.
    return QRect(normalSide, 0, std::max(width() - normalSide, 12), height());
}

void PictureButton::showMenu()
{
    if (!m_menu)
        return;
    setDown(false);
    m_menu->exec(mapToGlobal(QPoint(0, height())));
    update();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (m_menu && event->button() == Qt::LeftButton && arrowArea().contains(event->position().toPoint())) {
        event->accept();
        showMenu();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void PictureButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menu) {
        QAbstractButton::contextMenuEvent(event);
        return;
    }
    event->accept();
    showMenu();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture(state()));
    if (m_menu) {
        // A small dark triangle pointing down, as split buttons show their menu.
        // At the resting picture's lower right corner, so that it reads as the picture's.
        const QPointF centre(normalSide + 6, normalSide - 5);
        QPainterPath arrow;
        arrow.moveTo(centre + QPointF(-4, -2));
        arrow.lineTo(centre + QPointF(4, -2));
        arrow.lineTo(centre + QPointF(0, 2.5));
        arrow.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(arrow, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                 QPalette::WindowText));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

bool PictureButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey = event->key() == Qt::Key_F4 ||
                         (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier));
    if (m_menu && menuKey) {
        event->accept();
        showMenu();
        return;
    }
    // Space is the button's own key already; Enter presses it too, as it does a push button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
