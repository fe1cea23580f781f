// Preloaded into the program being measured (LD_PRELOAD), so the program itself carries no
// measuring code. It watches every paint event. Once the splash window's first frame is painted
// the probe writes the monotonic clock ("splash") and clicks the splash away, as a user in a hurry
// would; once the first frame of any other top-level window is painted it writes the clock
// ("painted") and ends the process.
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class Probe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // A window its children cover entirely gets no paint event of its own: the first paint
        // of any widget in it is the window's.
        widget = widget->window();
        if (widget->windowType() == Qt::SplashScreen) {
            if (!m_splashClicked) {
                m_splashClicked = true;
                // Queued: the rest of the frame (the children, the flush) is painted first.
                QPointer<QWidget> splash(widget);
                QTimer::singleShot(0, [splash] {
                    stamp("splash");
                    if (!splash)
                        return;
                    const QPointF inside(splash->width() / 2.0, splash->height() / 2.0);
                    QCoreApplication::postEvent(
                        splash, new QMouseEvent(QEvent::MouseButtonPress, inside, splash->mapToGlobal(inside),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                });
            }
            return false;
        }
        m_done = true;
        QTimer::singleShot(0, [] {
            stamp("painted");
            _exit(0);
        });
        return false;
    }

private:
    static void stamp(const char *what)
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }

    bool m_splashClicked = false;
    bool m_done = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
