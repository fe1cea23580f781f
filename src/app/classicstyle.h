#pragma once

#include <QProxyStyle>

// The program's style: Fusion, with group boxes drawn the classic way, the frame running through
// the middle of the caption. The tabs place their fields from 15 pixels below a group's top
// edge, which is inside such a frame but would sit on the frame line of a box whose caption
// stands above it.
class ClassicStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes ownership of `base`; Fusion when none is given.
    explicit ClassicStyle(QStyle *base = nullptr);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
