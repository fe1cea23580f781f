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
