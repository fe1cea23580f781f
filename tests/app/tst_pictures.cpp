#include "app/mainwindow.h"
#include "app/picturebutton.h"
#include "app/pictures.h"
#include "app/prerendered.h"
#include "app/splashwindow.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// What the drawing gives at `side` pixels, painted here the way the program paints it at run time.
QImage drawn(const QString &name, int side)
{
    QSvgRenderer drawing(QStringLiteral(":/app/pictures/%1.svg").arg(name));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    return image;
}

bool isPrerendered(const QString &name, int side)
{
    for (int i = 0; i < prerenderedPictureCount; ++i) {
        if (prerenderedPictures[i].side == side && name == QLatin1String(prerenderedPictures[i].name))
            return true;
    }
    return false;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    // The build's pictures are those the drawings give, pixel for pixel, and they are what the
    // program shows at a ratio of 1; at another ratio the drawing is rendered sharp.
    void prerenderedAreTheDrawings()
    {
        QVERIFY(prerenderedPictureCount > 0);
        for (int i = 0; i < prerenderedPictureCount; ++i) {
            const PrerenderedPicture &picture = prerenderedPictures[i];
            const QString name = QString::fromLatin1(picture.name);
            const QByteArray what = name.toLatin1() + ' ' + QByteArray::number(picture.side);
            const QImage stored(reinterpret_cast<const uchar *>(picture.pixels), picture.side, picture.side,
                                QImage::Format_ARGB32_Premultiplied);
            const QImage expected = drawn(name, picture.side);
            QVERIFY2(stored == expected, what.constData());
            // Not a blank square: the drawing is there.
            QVERIFY2(expected.pixelColor(picture.side / 2, picture.side / 2).alpha() > 0, what.constData());
            const QPixmap shown = Pictures::render(name, QSize(picture.side, picture.side));
            QCOMPARE(shown.devicePixelRatio(), 1.0);
            QVERIFY2(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected,
                     what.constData());
        }
        const QPixmap sharp = Pictures::render(QStringLiteral("save"), QSize(32, 32), 2.0);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QVERIFY(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == drawn(QStringLiteral("save"), 64));
        // A size the build did not render comes from the drawing.
        QVERIFY(!isPrerendered(QStringLiteral("heatfuel"), 20));
        QVERIFY(Pictures::render(QStringLiteral("heatfuel"), QSize(20, 20)).toImage().convertToFormat(
                    QImage::Format_ARGB32_Premultiplied) == drawn(QStringLiteral("heatfuel"), 20));
        QVERIFY(Pictures::render(QStringLiteral("no such picture"), QSize(32, 32)).isNull());
    }

    // Every picture a window shows before its first paint is among them: the icon at each size it
    // offers (X11 takes them all with each window) and each toolbar picture at rest and pointed at.
    void startUpPicturesArePrerendered()
    {
        for (const QSize &size : Pictures::programIcon().availableSizes())
            QVERIFY2(isPrerendered(QStringLiteral("heatfuel"), size.width()), QByteArray::number(size.width()).constData());
        for (const QSize &size : Pictures::splashIcon().availableSizes())
            QVERIFY2(isPrerendered(QStringLiteral("heatfuel"), size.width()), QByteArray::number(size.width()).constData());
        MainWindow window;
        const QList<PictureButton *> buttons = window.findChildren<PictureButton *>();
        QCOMPARE(buttons.size(), 5);
        for (const PictureButton *button : buttons) {
            for (int side : {PictureButton::normalSide, PictureButton::largeSide})
                QVERIFY2(isPrerendered(button->pictureName(), side),
                         qPrintable(button->pictureName() + u' ' + QString::number(side)));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
