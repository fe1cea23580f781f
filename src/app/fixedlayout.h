#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Pieces for views laid out in fixed pixels: the page itself, captions placed where the tab's
// layout puts them, and group boxes. The positions are those of the layout; where the program's
// font needs more room than a caption was given, the caption grows just enough to be read whole.

// A tab page: white, with disabled fields greyed (grey background, grey text) so a switched-off
// field still shows what it holds.
void setUpPage(QWidget *page);

// A one-line caption at `topLeft`, as wide and high as its text.
QLabel *placeLabel(QWidget *parent, const QString &text, QPoint topLeft);

// A one-line caption in `rect`, widened if the text is longer than the rectangle.
QLabel *placeLabel(QWidget *parent, const QString &text, const QRect &rect);

// A caption broken into lines within `rect`; made taller if its lines need more height.
QLabel *placeWrappedLabel(QWidget *parent, const QString &text, const QRect &rect);

// A group box drawn the classic way: the caption sits on the top edge of the frame, and the
// children are placed from the box's own top-left corner, caption included.
class CaptionedGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    CaptionedGroupBox(const QString &caption, const QRect &geometry, QWidget *parent);

    // Where the caption is drawn, in the box's coordinates.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
