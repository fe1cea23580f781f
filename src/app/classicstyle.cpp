/*
 * Adjusts only group boxes without a check box and leaves every other control to the base style.
 * subControlRect lowers the frame by half the caption's height, so the frame line crosses the
 * caption's middle. It also places the caption 8 pixels in from the leading edge and sets the
 * contents just inside the frame below the caption. drawPrimitive asks subControlRect for the same
 * caption rectangle and clips the frame line away around it.
 */
#include "classicstyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

ClassicStyle::ClassicStyle(QStyle *base)
    : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")))
{
}

ClassicStyle *ClassicStyle::forGroupBoxes()
{
    // A QPointer rather than a raw pointer, so a deleted instance is made again on the next call.
    static QPointer<ClassicStyle> shared;
    if (!shared) {
        // A new style object of the application's style name is made as the base because the proxy
        // takes ownership of its base, and the application's own style must not be owned here.
        shared = new ClassicStyle(QStyleFactory::create(QApplication::style()->name()));
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                   const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    // Checkable boxes keep the base layout, since these rectangles leave no room for a check box.
    if (control != CC_GroupBox || !group || (group->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(control, option, part, widget);

    const int lineHeight = group->fontMetrics.height();
    const int titleHeight = group->text.isEmpty() ? 0 : lineHeight;
    const QRect frame = group->rect.adjusted(0, titleHeight / 2, 0, 0);
    switch (part) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxLabel: {
        if (group->text.isEmpty())
            return {};
        const int width = group->fontMetrics.horizontalAdvance(group->text);
        return visualRect(group->direction, group->rect,
                          QRect(group->rect.left() + 8, group->rect.top(), width, titleHeight));
    }
    case SC_GroupBoxContents:
        // Splitting the title as titleHeight/2 above the frame and the rest below keeps odd
        // heights whole: for a height of 15, the frame starts 7 down and the contents start 15-7+2
        // = 10 below that, at 17.
        return frame.adjusted(2, titleHeight - titleHeight / 2 + 2, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Exactly on the frame rectangle: Fusion's own frame would move down by a caption's height.
    painter->save();
    // The line stops where the caption stands, with 2 pixels of air on both sides.
    if (const auto *box = qobject_cast<const QGroupBox *>(widget); box && !box->title().isEmpty()) {
        QStyleOptionGroupBox group;
        group.initFrom(box);
        group.text = box->title();
        group.subControls = SC_GroupBoxFrame | SC_GroupBoxLabel;
        const QRect caption = subControlRect(CC_GroupBox, &group, SC_GroupBoxLabel, box);
        // Clips out the caption rectangle widened by 2 pixels on each side, so the line stops
        // short of the text.
        painter->setClipRegion(QRegion(box->rect()).subtracted(caption.adjusted(-2, 0, 2, 0)));
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(190, 190, 190), 1));
    painter->setBrush(Qt::NoBrush);
    // With antialiasing on, the half-pixel inset puts the 1-pixel pen on pixel centres, so the
    // line stays sharp.
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter->restore();
}
