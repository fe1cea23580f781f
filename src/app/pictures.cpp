#include "pictures.h"

#include "prerendered.h"
#include "prerenderlist.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <iterator>
#include <memory>

namespace Pictures {

namespace {

// Each picture is read once: parsing the drawing costs more than rendering it at a button's size.
QSvgRenderer &drawing(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> drawings;
    auto found = drawings.constFind(name);
    if (found == drawings.cend())
        found = drawings.insert(
            name, std::make_shared<QSvgRenderer>(QStringLiteral(":/app/pictures/%1.svg").arg(name)));
    return **found;
}

// The picture as the build rendered it, if it did at this size; null otherwise.
const quint32 *prerendered(const QString &name, int side)
{
    for (int i = 0; i < prerenderedPictureCount; ++i) {
        const PrerenderedPicture &picture = prerenderedPictures[i];
        if (picture.side == side && name == QLatin1String(picture.name))
            return picture.pixels;
    }
    return nullptr;
}

} // namespace

QPixmap render(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (ratio == 1.0 && size.width() == size.height()) {
        if (const quint32 *pixels = prerendered(name, size.width())) {
            const int side = size.width();
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(pixels), side, side,
                                             side * int(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied));
        }
    }
    QSvgRenderer &renderer = drawing(name);
    if (!renderer.isValid() || size.isEmpty())
        return {};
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

namespace {

// An icon renders each size only when a window system first asks for it, and only once: every
// window shows the same program icon, and a desktop asks for several sizes per window. A window
// system that takes the icon with the window (X11) is given every size the icon offers, so the
// program icon offers the sizes a title bar and a task list show; a launcher takes the installed
// scalable icon.
class DrawingIconEngine : public QIconEngine
{
public:
    DrawingIconEngine(QString name, QList<int> sides) : m_name(std::move(name)), m_sides(std::move(sides)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // One store for every icon, so that two icons of one picture share their pixmaps.
        static QHash<QString, QPixmap> rendered;
        const QString key =
            QStringLiteral("%1 %2x%3 %4").arg(m_name).arg(size.width()).arg(size.height()).arg(int(mode));
        auto found = rendered.constFind(key);
        if (found == rendered.cend()) {
            QPixmap picture = render(m_name, size);
            const bool styled = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
            if (mode != QIcon::Normal && !picture.isNull() && styled) {
                QStyleOption option;
                option.palette = QApplication::palette();
                picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
            }
            found = rendered.insert(key, picture);
        }
        return *found;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : m_sides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new DrawingIconEngine(m_name, m_sides); }
    QString key() const override { return m_name; }

private:
    QString m_name;
    QList<int> m_sides;
};

} // namespace

QIcon icon(const QString &name, const QList<int> &sides)
{
    return QIcon(new DrawingIconEngine(name, sides));
}

QIcon programIcon()
{
    using PrerenderList::programIconSides;
    static const QIcon program = icon(QStringLiteral("heatfuel"),
                                      QList<int>(std::begin(programIconSides), std::end(programIconSides)));
    return program;
}

QIcon splashIcon()
{
    static const QIcon splash = icon(QStringLiteral("heatfuel"), {16, 32});
    return splash;
}

} // namespace Pictures
