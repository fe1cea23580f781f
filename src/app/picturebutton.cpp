#include "picturebutton.h"

#include "pictures.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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
    switch (state) {
    case State::Normal:
        return m_normal;
    case State::Over:
        return m_over;
    case State::Pressed:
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
    if (qFuzzyCompare(m_ratio, ratio) && !m_normal.isNull())
        return;
    m_ratio = ratio;
    m_normal = Pictures::render(m_name, QSize(normalSide, normalSide), ratio);
    m_over = Pictures::render(m_name, QSize(largeSide, largeSide), ratio);
    m_pressed = Pictures::darkened(m_over);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture(state()));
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
    // Space is the button's own key already; Enter presses it too, as it does a push button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
