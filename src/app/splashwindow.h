#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// The brand line that floats over the desktop for about three seconds while the program starts.
// Its background is transparent where the desktop can compose windows; elsewhere it shows as a
// black window with the brand line. The main window is shown once `finished` is raised.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int tickInterval = 30; // ms
    static constexpr int tickCount = 100;
    // Its size where the screen has room for it.
    static constexpr QSize classicSize{822, 372};

    // Transparent: the window has an alpha channel and paints its background transparent.
    // Black: no alpha channel; the background is painted black, which is what a transparent one
    // shows where nothing composes windows, without the window system keeping an alpha channel
    // no one sees.
    enum class Backdrop { Transparent, Black };
    static Backdrop desktopBackdrop();

    explicit SplashWindow(QWidget *parent = nullptr, Backdrop backdrop = desktopBackdrop());

    Backdrop backdrop() const { return m_backdrop; }

    QLabel *brandLabel() const { return m_brand; }
    int ticks() const { return m_ticks; }
    bool isFinished() const { return m_finished; }

    // The brand line's font: a Palatino-like serif, 36 pt, bold italic.
    static QFont brandFont();

public slots:
    // Shows the window in the middle of the screen under the pointer, no larger than that
    // screen's work area; the ticks have been running since it was created.
    void present();
    // Hides the window for good and raises `finished` (the last tick, or a click on the splash).
    void finish();

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void tick();

    Backdrop m_backdrop;
    QLabel *m_brand;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_finished = false;
};
