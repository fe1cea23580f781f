/*
 * Makes a label act as a link: setHot keeps the colour and underline in step with m_hot. The hover
 * and focus events keep the label hot while the mouse is over it or it has keyboard focus. A left
 * press released over the label, or Enter, Return or Space, emits activated.
 */
#include "linklabel.h"

#include "appinfo.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setHot(false);
}

void LinkLabel::setHot(bool hot)
{
    m_hot = hot;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hot ? AppInfo::navy : QColor(Qt::black));
    setPalette(colours);
    QFont look = font();
    look.setUnderline(hot);
    setFont(look);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    // On leaving, the label stays hot only if it still has focus, and the pending press is dropped
    // so a later release does not count.
    setHot(hasFocus());
    m_pressed = false;
    QLabel::leaveEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    setHot(true);
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent *event)
{
    // On losing focus, the label stays hot only while the mouse is still over it.
    setHot(underMouse());
    QLabel::focusOutEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Only a left press is recorded; it is accepted so the release comes back to this label.
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Like any link or button: it acts only if released over itself.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on every release, whatever the button, so each click needs a fresh press.
    m_pressed = false;
    if (click) {
        event->accept();
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // These three keys activate the link; every other key goes on to QLabel.
    case Qt::Key_Space:
        event->accept();
        emit activated();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
