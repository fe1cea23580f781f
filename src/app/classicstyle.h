#pragma once

#include <QProxyStyle>

// Group boxes drawn the classic way: the frame runs through the middle of the caption. The tabs
// place their fields from 15 pixels below a group's top edge, which is inside such a frame but
// would sit on the frame line of a box whose caption stands above it, as Fusion draws it.
// Everything else is drawn by the base style.
class ClassicStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes ownership of `base`; Fusion when none is given.
    explicit ClassicStyle(QStyle *base = nullptr);

    // One instance for all group boxes, over the application's style, living as long as the
    // application.
    static ClassicStyle *forGroupBoxes();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
