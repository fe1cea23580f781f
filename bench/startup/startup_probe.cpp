// Preloaded into the program being measured (LD_PRELOAD), so the program itself carries no
// measuring code. It watches every paint event: the splash window is clicked away at its first
// paint, as a user in a hurry would, and at the first paint in any other top-level window the
// probe writes the monotonic clock, once the painting of that frame is through, and ends the
// process.
#include <QApplication>
#include <QMouseEvent>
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
                const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
                QCoreApplication::postEvent(
                    widget, new QMouseEvent(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside),
                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            }
            return false;
        }
        m_done = true;
        // Queued: the rest of the frame (the children, the flush) is painted first.
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("painted %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            _exit(0);
        });
        return false;
    }

private:
    bool m_splashClicked = false;
    bool m_done = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
