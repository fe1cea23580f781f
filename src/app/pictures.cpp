#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Pictures {

QPixmap render(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(QStringLiteral(":/app/pictures/%1.svg").arg(name));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap picture((QSizeF(size) * ratio).toSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QPixmap darkened(const QPixmap &picture)
{
    QPixmap result = picture;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(0, 0), result.deviceIndependentSize()), QColor(0, 0, 0, 48));
    return result;
}

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(render(QStringLiteral("heatfuel"), QSize(side, side)));
    return icon;
}

} // namespace Pictures
