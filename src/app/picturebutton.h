#pragma once

#include "prerenderlist.h"

#include <QAbstractButton>
#include <QPixmap>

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

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void renderPictures(qreal ratio) const;

    QString m_name;
    mutable qreal m_ratio = 0;
    mutable QPixmap m_normal, m_over, m_pressed;
};
