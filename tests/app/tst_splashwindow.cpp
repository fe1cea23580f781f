#include "app/appinfo.h"
#include "app/splashwindow.h"
#include "app/startup.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestSplashWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setFont(applicationFont()); }

    void look()
    {
        SplashWindow splash;
        QCOMPARE(splash.size(), QSize(822, 372));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(splash.windowTitle().isEmpty());
        // Its icon has the two sizes of the splash's own: 32 and 16 pixels.
        QCOMPARE(splash.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        QVERIFY(!splash.isVisible());

        QLabel *brand = splash.brandLabel();
        QCOMPARE(brand->text(), QStringLiteral("Велтрана"));
        QCOMPARE(brand->palette().color(QPalette::WindowText), AppInfo::navy);
        QVERIFY(!brand->autoFillBackground()); // the window's background shows through
        const QFont font = brand->font();
        QCOMPARE(font.pointSize(), 36);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        // Docked to the left edge over the full height, as wide as its text, which fits.
        QCOMPARE(brand->geometry(), QRect(0, 0, brand->sizeHint().width(), 372));
        QVERIFY(brand->fontMetrics().horizontalAdvance(brand->text()) <= brand->width());

        // Shown in the middle of the screen's work area and never larger than it (the test
        // platform's screen is 800 pixels wide, narrower than the splash).
        splash.present();
        const QRect available = splash.screen()->availableGeometry();
        QVERIFY(available.width() < 822);
        QVERIFY(available.contains(splash.geometry()));
        QCOMPARE(splash.size(), QSize(822, 372).boundedTo(available.size()));
        QVERIFY((splash.geometry().center() - available.center()).manhattanLength() <= 2);
        QCOMPARE(brand->height(), splash.height());
        splash.finish();
        if (installedFamily({QStringLiteral("P052")}).isEmpty())
            QSKIP("P052 is not installed (fonts-urw-base35)");
        QVERIFY(QFontInfo(font).family().startsWith(QStringLiteral("P052")));
        QVERIFY(QFontInfo(font).italic());
    }

    // Where nothing composes windows the splash has no alpha channel and paints black what a
    // transparent splash leaves clear, so the screen shows the same; the brand line is the same.
    void backdrops()
    {
        // The test platform composes (it is not X11).
        QCOMPARE(SplashWindow::desktopBackdrop(), SplashWindow::Backdrop::Transparent);
        SplashWindow clear(nullptr, SplashWindow::Backdrop::Transparent);
        SplashWindow black(nullptr, SplashWindow::Backdrop::Black);
        QCOMPARE(clear.backdrop(), SplashWindow::Backdrop::Transparent);
        QVERIFY(clear.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(black.backdrop(), SplashWindow::Backdrop::Black);
        QVERIFY(!black.testAttribute(Qt::WA_TranslucentBackground));

        const QImage onClear = clear.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage onBlack = black.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(onBlack.size(), onClear.size());
        const QPoint away(onClear.width() - 5, onClear.height() / 2); // right of the brand line
        QCOMPARE(onClear.pixelColor(away).alpha(), 0);
        QCOMPARE(onBlack.pixelColor(away), QColor(Qt::black));
        // Every pixel of the black one is the clear one laid over black.
        int inked = 0;
        for (int y = 0; y < onClear.height(); ++y) {
            for (int x = 0; x < onClear.width(); ++x) {
                const QRgb over = onClear.pixel(x, y); // premultiplied: over black it is itself
                const QRgb shown = onBlack.pixel(x, y);
                QVERIFY2(qAbs(qRed(over) - qRed(shown)) <= 1 && qAbs(qGreen(over) - qGreen(shown)) <= 1 &&
                             qAbs(qBlue(over) - qBlue(shown)) <= 1 && qAlpha(shown) == 255,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                inked += qAlpha(over) > 0;
            }
        }
        QVERIFY(inked > 500); // the brand line is drawn
    }

    // About three seconds from creation: 100 ticks of 30 ms, then hidden and finished, once.
    void runsOut()
    {
        QElapsedTimer clock;
        clock.start();
        SplashWindow splash;
        QSignalSpy finished(&splash, &SplashWindow::finished);
        splash.present();
        QVERIFY(splash.isVisible());
        QVERIFY(finished.wait(10000));
        QCOMPARE(splash.ticks(), SplashWindow::tickCount);
        QVERIFY(clock.elapsed() >= 2700);
        QVERIFY(!splash.isVisible());
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(splash.ticks(), SplashWindow::tickCount); // the timer has stopped
        splash.present();                                  // never shown again
        QVERIFY(!splash.isVisible());
    }

    void clickDismisses()
    {
        SplashWindow splash;
        QSignalSpy finished(&splash, &SplashWindow::finished);
        splash.present();
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!splash.isVisible());
        QVERIFY(splash.ticks() < SplashWindow::tickCount);
    }
};

QTEST_MAIN(TestSplashWindow)
#include "tst_splashwindow.moc"
