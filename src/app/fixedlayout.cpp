/*
 * Builds the pieces that fixed-pixel pages are made of: the page's palette, plain-text captions
 * placed at a point or in a rectangle, and a group box that paints its own frame with the caption
 * set into the top edge. Every label helper goes through newLabel, so each caption is plain text,
 * top-left aligned and without margin before it is sized. The rectangle forms treat the given size
 * as a minimum and grow it to what the text measures. CaptionedGroupBox works out the caption's
 * place in captionRect, and paintEvent leaves a gap in the frame around exactly that place, so
 * both must use the same indent and font.
 */
#include "fixedlayout.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int captionIndent = 8; // the caption's left edge inside a group box
constexpr int captionGap = 2;    // clear space either side of the caption on the frame line

// Plain text stops a caption from being read as rich text, and a zero margin makes sizeHint the
// text's own extent, which the placing functions below size by.
QLabel *newLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    return label;
}

} // namespace

void setUpPage(QWidget *page)
{
    QPalette colours = page->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
    page->setPalette(colours);
    page->setAutoFillBackground(true);
}

QLabel *placeLabel(QWidget *parent, const QString &text, QPoint topLeft)
{
    QLabel *label = newLabel(parent, text);
    label->move(topLeft);
    // With only a corner given, the text's size hint is the only size the label gets.
    label->resize(label->sizeHint());
    return label;
}

QLabel *placeLabel(QWidget *parent, const QString &text, const QRect &rect)
{
    QLabel *label = newLabel(parent, text);
    const QSize needed = label->sizeHint();
    // The rectangle is a minimum. A 40-pixel-wide rect with text needing 52 gives a 52-pixel
    // label, while text needing 30 keeps the 40.
    label->setGeometry(rect.x(), rect.y(), qMax(rect.width(), needed.width()),
                       qMax(rect.height(), needed.height()));
    return label;
}

QLabel *placeWrappedLabel(QWidget *parent, const QString &text, const QRect &rect)
{
    QLabel *label = newLabel(parent, text);
    label->setWordWrap(true);
    // Lines are measured at the rectangle's width inside a 10000-pixel-high box, tall enough that
    // no line is cut off, so the result's height is that of all the wrapped lines.
    const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, rect.width(), 10000),
                                                          Qt::AlignLeft | Qt::TextWordWrap, text);
    label->setGeometry(rect.x(), rect.y(), qMax(rect.width(), lines.width()),
                       qMax(rect.height(), lines.height()));
    return label;
}

CaptionedGroupBox::CaptionedGroupBox(const QString &caption, const QRect &geometry, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setGeometry(geometry);
    setFlat(false);
}

QRect CaptionedGroupBox::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    // The caption starts captionIndent pixels from the left at the very top, as wide as the
    // title's advance and one font line high.
    return {captionIndent, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void CaptionedGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    // The top edge runs through the caption's vertical middle, and the extra 0.5 puts the 1-pixel
    // pen on a pixel centre. A 14-pixel line gives top = 7.5.
    const qreal top = caption.height() / 2 + 0.5;

    // The frame, open where the caption stands.
    QPainterPath frame;
    // Half-pixel insets keep the antialiased 1-pixel line inside the widget and sharp.
    const qreal left = 0.5;
    const qreal right = width() - 0.5;
    const qreal bottom = height() - 0.5;
    const qreal radius = 3;
    // The path starts just left of the caption and runs anticlockwise round the rounded corners,
    // ending just right of it. The stretch between the two ends stays open.
    frame.moveTo(caption.left() - captionGap, top);
    frame.lineTo(left + radius, top);
    frame.arcTo(left, top, 2 * radius, 2 * radius, 90, 90);
    frame.lineTo(left, bottom - radius);
    frame.arcTo(left, bottom - 2 * radius, 2 * radius, 2 * radius, 180, 90);
    frame.lineTo(right - radius, bottom);
    frame.arcTo(right - 2 * radius, bottom - 2 * radius, 2 * radius, 2 * radius, 270, 90);
    frame.lineTo(right, top + radius);
    frame.arcTo(right - 2 * radius, top, 2 * radius, 2 * radius, 0, 90);
    // qMin stops the last stroke at the top-right arc when the caption reaches beyond it, so the
    // line never doubles back over the corner.
    frame.lineTo(qMin(right - radius, qreal(caption.right() + 1 + captionGap)), top);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(190, 190, 190), 1));
    painter.drawPath(frame);
    // Antialiasing is turned off again before the caption is drawn, so only the frame is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The colour follows the enabled state, so a disabled box shows its caption in the palette's
    // disabled text colour.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
