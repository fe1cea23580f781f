#include "app/linklabel.h"
#include "app/mainwindow.h"
#include "app/screenfit.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "childrun.h"
#include "viewchecks.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Set in the copy of this test that runs on a desktop of two screens side by side.
const char childVariable[] = "HEATFUEL_SCREENFIT_CHILD";

// The offscreen desktop the window opens on: two screens of `size`, side by side.
QString writeDesktop(const QTemporaryDir &folder, const QSize &size)
{
    const QString path = folder.filePath(QStringLiteral("desktop.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": %1, "height": %2},
        {"name": "right", "x": %1, "y": 0, "width": %1, "height": %2}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    return path;
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setFont(applicationFont()); }

    void place_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("preferred");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("scroll");
        const QSize classic(819, 620);
        const QMargins frame(4, 30, 4, 4);
        // 1280 x 1024 at 100 %, 150 % and 200 %, in device-independent pixels.
        QTest::newRow("fits where it is") << classic << frame << QRect(0, 0, 1280, 1024) << QPoint(24, 135)
                                          << QRect(24, 135, 819, 620) << false;
        QTest::newRow("moved up to fit") << classic << frame << QRect(0, 0, 853, 682) << QPoint(24, 135)
                                         << QRect(24, 58, 819, 620) << false;
        QTest::newRow("too small: scrolls")
            << classic << frame << QRect(0, 0, 640, 512) << QPoint(24, 135) << QRect(4, 30, 632, 478) << true;
        QTest::newRow("second screen, panel on top")
            << classic << frame << QRect(1280, 40, 1280, 984) << QPoint(1304, 175)
            << QRect(1304, 175, 819, 620) << false;
        QTest::newRow("left of the screen") << classic << frame << QRect(1280, 0, 1280, 1024)
                                            << QPoint(24, 135) << QRect(1284, 135, 819, 620) << false;
        QTest::newRow("too narrow only") << classic << frame << QRect(0, 0, 800, 1024) << QPoint(24, 135)
                                         << QRect(4, 135, 792, 620) << true;
    }

    void place()
    {
        QFETCH(QSize, content);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, preferred);
        QFETCH(QRect, expected);
        QFETCH(bool, scroll);
        const ScreenFit::Placement placement = ScreenFit::place(content, frame, available, preferred);
        QCOMPARE(placement.geometry, expected);
        QCOMPARE(placement.scroll, scroll);
        QVERIFY(available.contains(placement.geometry.marginsAdded(frame)));
    }

    // The program's window opens inside the screen the pointer is on, at each scale factor; run
    // in a copy of this test on a desktop of its own.
    void opensInside_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("100 % on 1280 x 1024") << QByteArray("1") << QSize(1280, 1024);
        QTest::newRow("150 % on 1280 x 1024") << QByteArray("1.5") << QSize(1280, 1024);
        QTest::newRow("200 % on 1280 x 1024") << QByteArray("2") << QSize(1280, 1024);
        QTest::newRow("125 % on 1366 x 768") << QByteArray("1.25") << QSize(1366, 768);
        QTest::newRow("175 % on 1024 x 768") << QByteArray("1.75") << QSize(1024, 768);
    }

    void opensInside()
    {
        QFETCH(QByteArray, scale);
        QFETCH(QSize, screen);
        if (qEnvironmentVariableIsSet(childVariable))
            QSKIP("this copy is the window's own run");
        QTemporaryDir folder;
        const QString desktop = writeDesktop(folder, screen);
        QVERIFY(!desktop.isEmpty());
        const QString failure = failureOfChildRun(
            QStringLiteral("TestScreenFit"), QStringLiteral("windowOnTheDesktop"),
            {{QString::fromLatin1(childVariable), QStringLiteral("1")},
             {QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)},
             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + desktop}});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void windowOnTheDesktop()
    {
        if (!qEnvironmentVariableIsSet(childVariable))
            QSKIP("runs in a copy of this test, on a desktop of its own");
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);

        // The window as the program opens it, on the screen under the pointer.
        MainWindow window;
        window.start();
        window.splashWindow()->finish();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20); // the second look, once the frame is known
        QCOMPARE(window.screen(), ScreenFit::screenUnderPointer());
        checkInside(&window, window.screen());
        viewchecks::saveScreenshot(window.grab(),
                                   QStringLiteral("window-at-%1.png")
                                       .arg(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))));

        // Placed on the other screen, it is inside that one. (The offscreen platform's pointer
        // cannot be moved, so the screen is named here.)
        QScreen *right = screens.at(1);
        MainWindow other;
        other.placeOnScreen(right);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.placeOnScreen();
        QCOMPARE(other.screen(), right);
        checkInside(&other, right);
    }

private:
    static QMargins frameMargins(const QWidget *window)
    {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    }

    void checkInside(MainWindow *window, QScreen *screen)
    {
        const QRect available = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(available.x())
                                                           .arg(available.y())
                                                           .arg(available.width())
                                                           .arg(available.height())));

        // Where the classic size fits, the window opens at it; where it does not, the window takes
        // the whole work area and all of the content can be scrolled to.
        QScrollArea *scroller = window->scroller();
        const QSize room = available.marginsRemoved(frameMargins(window)).size();
        const bool fits = room.width() >= MainWindow::classicSize.width() &&
                          room.height() >= MainWindow::classicSize.height();
        QCOMPARE(scroller->geometry(), window->rect());
        QCOMPARE(window->tabBar()->window(), window);
        if (fits) {
            QCOMPARE(window->size(), MainWindow::classicSize);
            QCOMPARE(window->minimumSize(), MainWindow::classicSize);
            QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
            QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
        } else {
            // The whole work area, less at most the frame a window manager may still draw.
            QVERIFY(window->width() >= available.width() - 12);
            QVERIFY(window->height() >= available.height() - 64);
            QVERIFY(scroller->widget()->width() >= MainWindow::classicSize.width());
            QVERIFY(scroller->widget()->height() >= MainWindow::classicSize.height());
            QVERIFY(scroller->verticalScrollBar()->maximum() > 0 ||
                    scroller->horizontalScrollBar()->maximum() > 0);
            // The far corner of the content can be brought into view.
            QWidget *canvas = scroller->widget();
            const QPoint corner = canvas->rect().bottomRight();
            QVERIFY(!scroller->viewport()->rect().contains(canvas->mapTo(scroller->viewport(), corner)));
            scroller->ensureVisible(corner.x(), corner.y(), 4, 4);
            QVERIFY(scroller->viewport()->rect().contains(canvas->mapTo(scroller->viewport(), corner)));
        }
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
