#include "app/mainwindow.h"
#include "app/picturebutton.h"
#include "app/pictures.h"
#include "app/prerendered.h"
#include "app/splashwindow.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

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
            int drawnPixels = 0;
            for (int y = 0; y < picture.side; ++y) {
                for (int x = 0; x < picture.side; ++x)
                    drawnPixels += expected.pixelColor(x, y).alpha() > 0;
            }
            QVERIFY2(drawnPixels >= picture.side * 2, what.constData());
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
    // offers (X11 takes them all with each window), each toolbar picture at rest and pointed at,
    // and the undo and redo arrows.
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
        QVERIFY(isPrerendered(QStringLiteral("undo"), MainWindow::historyIconSide));
        QVERIFY(isPrerendered(QStringLiteral("redo"), MainWindow::historyIconSide));
    }

    // The undo and redo buttons show their arrows as pictures, greyed while there is nothing to
    // undo or redo, and in the arrows' colour once there is; redo is undo's mirror image.
    void historyArrowsAreDrawn()
    {
        MainWindow window;
        window.resize(MainWindow::classicSize);
        const int side = MainWindow::historyIconSide;
        const auto inked = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour = image.pixelColor(x, y);
                    count += colour.alpha() > 0 && colour.lightness() < 200;
                }
            }
            return count;
        };
        const auto blueInked = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour = image.pixelColor(x, y);
                    count += colour.alpha() > 128 && colour.blue() > colour.red() + 60;
                }
            }
            return count;
        };
        for (QToolButton *button : {window.undoButton(), window.redoButton()}) {
            const QByteArray what = button->accessibleName().toUtf8();
            QVERIFY2(button->text().isEmpty(), what.constData());
            QCOMPARE(button->iconSize(), QSize(side, side));
            QVERIFY2(!button->isEnabled(), what.constData());
            const QImage greyed = button->grab().toImage();
            QVERIFY2(inked(greyed) > 20, what.constData()); // the arrow is there
            QCOMPARE(blueInked(greyed), 0);                 // and grey
            button->setEnabled(true);
            const QImage ready = button->grab().toImage();
            QVERIFY2(blueInked(ready) > 20, what.constData());
        }
        const QImage undo = Pictures::render(QStringLiteral("undo"), QSize(side, side)).toImage();
        const QImage redo = Pictures::render(QStringLiteral("redo"), QSize(side, side)).toImage();
        QVERIFY(undo != redo);
        const QImage mirrored = undo.mirrored(true, false).convertToFormat(redo.format());
        int apart = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                apart = std::max(apart, std::abs(qAlpha(mirrored.pixel(x, y)) - qAlpha(redo.pixel(x, y))));
        }
        QVERIFY2(apart <= 16, QByteArray::number(apart).constData());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
