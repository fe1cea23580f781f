#pragma once

#include "prerenderlist.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

// A flat toolbar button that is nothing but its picture: drawn at the top-left corner at natural
// size, small while idle and larger while the mouse is over it or it is held down.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The build renders the pictures at these sides (prerenderlist.h).
    static constexpr int normalSide = PrerenderList::toolbarSides[0];
    static constexpr int largeSide = PrerenderList::toolbarSides[1];

    // `picture` names one of the program's pictures (see Pictures::render).
    explicit PictureButton(const QString &picture, QWidget *parent = nullptr);

    enum class State
    {
        Normal,
        Over,
        Pressed
    };
    State state() const;
    const QString &pictureName() const { return m_name; }
    // The picture for a state at the widget's current device pixel ratio.
    QPixmap picture(State state) const;

    QSize sizeHint() const override;

    // A menu beside the button's own action, as a split button has: a small arrow at the resting
    // picture's lower right corner (a press anywhere right of that picture) opens it, and so do a right click anywhere on the button and Alt+Down or
    // F4 while it has the keyboard; a click elsewhere presses the button as before.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }
    // Where a press opens the menu, in the button's coordinates; empty without a menu.
    QRect arrowArea() const;
    // Opens the menu under the button; returns when it is closed.
    void showMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void renderPictures(qreal ratio) const;

    QString m_name;
    QPointer<QMenu> m_menu;
    mutable qreal m_ratio = 0;
    mutable QPixmap m_normal, m_over, m_pressed;
};
