#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "childrun.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

// The main window's frame, title bar included, on a desktop with a real window manager: the
// offscreen platform draws no frame, so only here does a window that takes the whole work area show
// whether its title bar stays on the screen. The test starts an X server of its own (Xvfb) with
// openbox on it and runs a copy of itself there; without the two programs it is skipped, saying so.

namespace {

// Set in the copy of this test that runs on the X server.
const char childVariable[] = "HEATFUEL_WINDOWFRAME_CHILD";

// An X server with a window manager on a display number nobody uses, for as long as it lives.
class WindowManagerDesktop
{
public:
    explicit WindowManagerDesktop(const QSize &size)
    {
        // The server picks a free display itself and writes its number to standard output, so
        // that two tests started at once never share one.
        m_server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        for (int wait = 0; wait < 100 && !number.contains('\n'); ++wait) {
            m_server.waitForReadyRead(100);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return;
        m_display = u':' + QString::fromLatin1(number.trimmed());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_manager.setProcessEnvironment(environment);
        // The manager runs its start-up command once it has taken over the screen; a window shown
        // before that would get no frame.
        const QString started = m_folder.filePath(QStringLiteral("started"));
        m_manager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                        {QStringLiteral("--startup"), QStringLiteral("touch ") + started});
        for (int wait = 0; wait < 200 && !QFileInfo::exists(started); ++wait)
            QTest::qWait(50);
        m_ready = QFileInfo::exists(started) && m_manager.state() == QProcess::Running;
    }

    ~WindowManagerDesktop()
    {
        for (QProcess *process : {&m_manager, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
        }
    }

    bool isReady() const { return m_ready; }
    QString display() const { return m_display; }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    bool m_ready = false;
};

// Where the X server has the window and what frame the manager says it drew
// (_NET_FRAME_EXTENTS), in device pixels: the truth the user sees, whatever Qt has cached.
std::optional<QRect> serverFrame(const QWidget &window)
{
    const QString id = QString::number(window.winId());
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    info.waitForFinished(5000);
    QProcess extents;
    extents.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    extents.waitForFinished(5000);
    const QString told = QString::fromLatin1(info.readAll());
    const auto field = [&told](const QString &name) {
        const QRegularExpressionMatch match = QRegularExpression(name + QStringLiteral(":\\s*(-?\\d+)")).match(told);
        return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
    };
    const QRegularExpressionMatch sides = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                              .match(QString::fromLatin1(extents.readAll()));
    const auto x = field(QStringLiteral("Absolute upper-left X"));
    const auto y = field(QStringLiteral("Absolute upper-left Y"));
    const auto width = field(QStringLiteral("Width"));
    const auto height = field(QStringLiteral("Height"));
    if (!sides.hasMatch() || !x || !y || !width || !height)
        return std::nullopt;
    const int left = sides.captured(1).toInt();
    const int right = sides.captured(2).toInt();
    const int top = sides.captured(3).toInt();
    const int bottom = sides.captured(4).toInt();
    return QRect(*x - left, *y - top, *width + left + right, *height + top + bottom);
}

// The frame once the manager has framed the window and the window has stopped moving (it is
// placed again 300 ms after showing, and a manager may answer late).
std::optional<QRect> settledFrame(const QWidget &window)
{
    if (!QTest::qWaitFor([&window] { return serverFrame(window).has_value(); }, 15000))
        return std::nullopt;
    std::optional<QRect> last = serverFrame(window);
    for (int look = 0; look < 20; ++look) {
        QTest::qWait(250);
        const std::optional<QRect> now = serverFrame(window);
        if (now == last && look >= 2)
            return now;
        last = now;
    }
    return last;
}

QString described(const std::optional<QRect> &frame)
{
    if (!frame)
        return QStringLiteral("(no frame)");
    return QStringLiteral("%1,%2 %3 x %4").arg(frame->x()).arg(frame->y()).arg(frame->width()).arg(frame->height());
}

} // namespace

class TestWindowFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setFont(applicationFont()); }

    // 125 % on 1366 x 768 and 175 % on 1024 x 768 leave less room than the classic window needs:
    // the window takes the work area, and its frame must lie inside it.
    void frameInsideWorkArea_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QByteArray>("scale");
        QTest::newRow("1366 x 768 at 125 %") << QSize(1366, 768) << QByteArray("1.25");
        QTest::newRow("1024 x 768 at 175 %") << QSize(1024, 768) << QByteArray("1.75");
        QTest::newRow("1920 x 1080 at 100 %") << QSize(1920, 1080) << QByteArray("1");
    }
    void frameInsideWorkArea()
    {
        if (qEnvironmentVariableIsSet(childVariable))
            QSKIP("this copy is the window's own run");
        for (const char *program : {"Xvfb", "openbox", "xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed: the frame is checked only with a window "
                                                "manager (apt-get install xvfb openbox x11-utils)")
                                     .arg(QString::fromLatin1(program))));
        }
        QFETCH(QSize, screen);
        QFETCH(QByteArray, scale);
        WindowManagerDesktop desktop(screen);
        // A machine that cannot run an X server (no /tmp/.X11-unix to write, say) is no fault of
        // the window's.
        if (!desktop.isReady())
            QSKIP("Xvfb or openbox did not start here: the frame is checked only with a window manager");

        const QString failure = failureOfChildRun(
            QStringLiteral("TestWindowFrame"), QStringLiteral("windowOnTheDesktop"),
            {{QString::fromLatin1(childVariable), QStringLiteral("1")},
             {QStringLiteral("DISPLAY"), desktop.display()},
             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
             {QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)}});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void windowOnTheDesktop()
    {
        if (!qEnvironmentVariableIsSet(childVariable))
            QSKIP("runs in a copy of this test, under a window manager");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        MainWindow window;
        window.start();
        window.splashWindow()->finish();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto serverFrame = [&window] { return ::serverFrame(window); };
        // The manager has framed the window once it tells the frame; the window is placed again
        // 300 ms after showing.
        QTRY_VERIFY_WITH_TIMEOUT(serverFrame().has_value(), 15000);
        QTest::qWait(600);
        const std::optional<QRect> frame = serverFrame();
        QVERIFY(frame);
        const qreal ratio = window.devicePixelRatio();
        const QRect logical = window.screen()->availableGeometry();
        const QRect available(QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
                              QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
        QVERIFY2(available.contains(*frame),
                 qPrintable(QStringLiteral("frame %1,%2 %3 x %4 outside the work area %5,%6 %7 x %8")
                                .arg(frame->x())
                                .arg(frame->y())
                                .arg(frame->width())
                                .arg(frame->height())
                                .arg(available.x())
                                .arg(available.y())
                                .arg(available.width())
                                .arg(available.height())));
        // The window is no smaller than it must be: the work area, or the classic size where that
        // fits.
        QVERIFY(window.width() >= std::min(MainWindow::classicSize.width(), logical.width() - 40));
        QVERIFY(window.height() >= std::min(MainWindow::classicSize.height(), logical.height() - 80));
    }

    // The window comes back exactly where and as it was left, however often it is closed and
    // opened, maximised or not. Only a window manager shows it: its frame is what the place is
    // kept by, and what crept by its own size at each opening.
    void geometryKept()
    {
        if (qEnvironmentVariableIsSet(childVariable))
            QSKIP("this copy is the window's own run");
        for (const char *program : {"Xvfb", "openbox", "xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed: the geometry is checked only with a window "
                                                "manager (apt-get install xvfb openbox x11-utils)")
                                     .arg(QString::fromLatin1(program))));
        }
        WindowManagerDesktop desktop(QSize(1366, 768));
        if (!desktop.isReady())
            QSKIP("Xvfb or openbox did not start here: the geometry is checked only with a window manager");
        const QString failure = failureOfChildRun(
            QStringLiteral("TestWindowFrame"), QStringLiteral("geometryKeptOnTheDesktop"),
            {{QString::fromLatin1(childVariable), QStringLiteral("1")},
             {QStringLiteral("DISPLAY"), desktop.display()},
             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
             {QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1")}});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void geometryKeptOnTheDesktop()
    {
        if (!qEnvironmentVariableIsSet(childVariable))
            QSKIP("runs in a copy of this test, under a window manager");
        QTemporaryDir home;
        QSettings settings(home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat);
        // One session of the program: the window opened with the settings, `use` done with it while
        // it is shown, and closed.
        const auto session = [&settings](const std::function<void(MainWindow &)> &use) {
            MainWindow window;
            window.setSettings(&settings);
            window.start();
            window.splashWindow()->finish();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(settledFrame(window));
            use(window);
            QVERIFY(window.close());
        };

        // Left at a place of the user's choosing, then opened and closed five times: the same
        // frame every time.
        std::optional<QRect> left;
        session([&left](MainWindow &window) {
            window.move(199, 60);
            left = settledFrame(window);
        });
        QVERIFY(left);
        QCOMPARE(left->topLeft(), QPoint(199, 60));
        for (int opening = 1; opening <= 5; ++opening) {
            std::optional<QRect> found;
            session([&found](MainWindow &window) { found = settledFrame(window); });
            QVERIFY2(found == left, qPrintable(QStringLiteral("opening %1: frame %2, left at %3")
                                                   .arg(opening)
                                                   .arg(described(found), described(left))));
        }

        // A window of 1200 x 700, maximised when it was closed: it opens maximised, and restored
        // it has that size at that place again.
        std::optional<QRect> normal;
        session([&normal](MainWindow &window) {
            window.resize(1200, 700);
            QTRY_COMPARE(window.size(), QSize(1200, 700));
            normal = settledFrame(window);
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
            QVERIFY(settledFrame(window));
        });
        QVERIFY(normal);
        QCOMPARE(normal->size() - QSize(1200, 700), left->size() - MainWindow::classicSize);
        // Opened maximised and closed so, without ever being restored: the normal size and place
        // are still the ones it was left with.
        session([](MainWindow &window) { QVERIFY(window.isMaximized()); });
        session([&normal](MainWindow &window) {
            QVERIFY(window.isMaximized());
            const std::optional<QRect> maximised = settledFrame(window);
            QVERIFY(maximised && maximised->width() > normal->width() && maximised->height() > normal->height());
            window.showNormal();
            QTRY_VERIFY(!window.isMaximized());
            const std::optional<QRect> restored = settledFrame(window);
            QVERIFY2(restored == normal,
                     qPrintable(QStringLiteral("restored %1, left %2").arg(described(restored), described(normal))));
            QCOMPARE(window.size(), QSize(1200, 700));
        });
        // And closed restored, it opens so.
        session([&normal](MainWindow &window) {
            QVERIFY(!window.isMaximized());
            QCOMPARE(settledFrame(window), normal);
        });
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
