#pragma once

#include <QLabel>

// A text that behaves like a web link: black normally, navy and underlined while the mouse is over
// it (or it has the keyboard focus), and `activated` on a click or on Enter or Space.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    bool isHot() const { return m_hot; }

signals:
    void activated();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setHot(bool hot);

    bool m_hot = false;
    bool m_pressed = false;
};
