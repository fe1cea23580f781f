#include "splashwindow.h"

#include "appinfo.h"
#include "desktopcomposition.h"
#include "pictures.h"
#include "screenfit.h"
#include "startup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

QFont SplashWindow::brandFont()
{
    // P052 is the URW clone of Palatino that Linux desktops ship; the others are the same face
    // under the names other systems give it.
    static const QStringList palatinoLike{
        QStringLiteral("Palatino Linotype"), QStringLiteral("P052"),
        QStringLiteral("Palatino"),          QStringLiteral("TeX Gyre Pagella"),
        QStringLiteral("URW Palladio L"),    QStringLiteral("Book Antiqua")};
    QFont font;
    if (const QString family = installedFamily(palatinoLike); !family.isEmpty())
        font.setFamily(family);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(36);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

SplashWindow::Backdrop SplashWindow::desktopBackdrop()
{
    return desktopComposesWindows() ? Backdrop::Transparent : Backdrop::Black;
}

SplashWindow::SplashWindow(QWidget *parent, Backdrop backdrop)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_backdrop(backdrop), m_brand(new QLabel(QStringLiteral("Велтрана"), this))
{
    setObjectName(QStringLiteral("SplashWindow"));
    if (m_backdrop == Backdrop::Transparent)
        setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Hiding the splash before the main window is shown must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString());
    setWindowIcon(Pictures::splashIcon());
    resize(classicSize);

    m_brand->setFont(brandFont());
    QPalette colours = m_brand->palette();
    colours.setColor(QPalette::WindowText, AppInfo::navy);
    m_brand->setPalette(colours);
    m_brand->setAlignment(Qt::AlignCenter);
    // Docked to the left edge over the full height, as wide as the text.
    m_brand->setGeometry(0, 0, m_brand->sizeHint().width(), height());

    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::tick);
    m_timer.start();
}

void SplashWindow::present()
{
    if (m_finished)
        return;
    // In the middle of the work area of the screen under the pointer, and no larger than it.
    if (QScreen *screen = ScreenFit::screenUnderPointer()) {
        const QRect available = screen->availableGeometry();
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, classicSize.boundedTo(available.size()),
                                        available));
        m_brand->setGeometry(0, 0, std::min(m_brand->sizeHint().width(), width()), height());
        setScreen(screen);
    }
    show();
}

void SplashWindow::tick()
{
    if (++m_ticks >= tickCount)
        finish();
}

void SplashWindow::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    hide();
    emit finished();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    // Transparent where the desktop composes windows; elsewhere black, which is what a transparent
    // background shows there: the brand line on black.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), m_backdrop == Backdrop::Transparent ? Qt::transparent : Qt::black);
}

void SplashWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    finish();
}
