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

    explicit SplashWindow(QWidget *parent = nullptr);

    QLabel *brandLabel() const { return m_brand; }
    int ticks() const { return m_ticks; }
    bool isFinished() const { return m_finished; }

    // The brand line's font: a Palatino-like serif, 36 pt, bold italic.
    static QFont brandFont();

public slots:
    // Shows the window; the ticks have been running since it was created.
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

    QLabel *m_brand;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_finished = false;
};
