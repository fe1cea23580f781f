#include "mainwindow.h"

#include "appinfo.h"
#include "documentopener.h"
#include "linklabel.h"
#include "picturebutton.h"
#include "pictures.h"
#include "screenfit.h"
#include "settings.h"
#include "splashwindow.h"
#include "textwindow.h"

#include <QApplication>
#include <QPointer>
#include <QKeySequence>
#include <QMessageBox>
#include <QProxyStyle>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// Tabs as compact as the desktop's classic tab control, so that the five captions leave the end
// of the row free for the forum link.
class CompactTabStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The frame the window manager drew around a shown window, as far as it has told it: none until it
// has framed the window, and for a moment while it reparents it, a frame geometry that does not
// surround the window at all. Only a frame on every side of the window counts.
std::optional<QMargins> drawnFrame(const QWidget *window)
{
    if (!window->isVisible())
        return std::nullopt;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins drawn{inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom()};
    const bool surrounds = drawn.left() >= 0 && drawn.top() >= 0 && drawn.right() >= 0 && drawn.bottom() >= 0;
    if (drawn.isNull() || !surrounds)
        return std::nullopt;
    return drawn;
}

// Before a window is first shown the window manager has not told its frame; this is a title bar
// and border as common desktops draw them, a little generous so the estimate errs inside. Until
// the frame is known the estimate counts, not none: a window sized to the whole work area would
// have its title bar above it.
QMargins frameOf(const QWidget *window)
{
    const int title = std::max(32, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    return drawnFrame(window).value_or(QMargins{6, title, 6, 6});
}

QWidget *emptyPage()
{
    return new QWidget;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_forumOpener([](const QString &address, std::function<void(bool)> done) {
          DocumentOpener::open(address, std::move(done));
      })
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString::fromUtf16(AppInfo::mainCaption));
    setWindowIcon(Pictures::programIcon());
    setMinimumSize(classicSize);
    resize(classicSize);
    move(classicPosition);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    // Everything lies on one canvas, never smaller than the classic size; the scroll area around
    // it shows scroll bars only where a small screen keeps the window smaller than that.
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("windowScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("windowCanvas"));
    m_canvas->setMinimumSize(classicSize);
    m_canvas->setPalette(colours);
    m_canvas->setAutoFillBackground(true);
    // The scroll area decides on its scroll bars when it is given the canvas, from its own size
    // then, so it has the window's size first. At its default size of a few pixels it would show
    // both bars when the window opens (the canvas, whose pages have word-wrapped captions, fits
    // the window only just), and take them away only after the first frame was painted.
    m_scroller->resize(classicSize);
    m_scroller->setWidget(m_canvas);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroller);

    m_save = addPictureButton(QStringLiteral("save"), 10, {50, 45}, QStringLiteral("Сохранить"));
    m_open = addPictureButton(QStringLiteral("open"), 65, {50, 45}, QStringLiteral("Открыть"));
    m_new = addPictureButton(QStringLiteral("new"), 115, {50, 45}, QStringLiteral("Создать"));
    m_licence =
        addPictureButton(QStringLiteral("wand"), 170, {50, 45}, QStringLiteral("Лицензионное соглашение"));
    m_help = addPictureButton(QStringLiteral("help"), 285, {50, 50}, QStringLiteral("Помощь"));
    m_licence->setToolTip(QStringLiteral("Лицензионное соглашение"));
    m_help->setToolTip(QStringLiteral("Помощь (F1)"));
    connect(m_licence, &PictureButton::clicked, this, &MainWindow::showLicence);
    // Undo and redo as arrows that turn back and forward, in the gap before the help button. They
    // are drawings: as letters they would need a face with arrows, which the interface's lacks.
    const auto historyButton = [this](const QString &picture, int left, const QString &name) {
        auto *button = new QToolButton(m_canvas);
        button->setIcon(Pictures::icon(picture, {historyIconSide}));
        button->setIconSize(QSize(historyIconSide, historyIconSide));
        button->setAutoRaise(true);
        button->setGeometry(left, 18, 28, 28);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        return button;
    };
    m_undo = historyButton(QStringLiteral("undo"), 225, QStringLiteral("Отменить"));
    m_redo = historyButton(QStringLiteral("redo"), 253, QStringLiteral("Повторить"));
    m_undo->setToolTip(QStringLiteral("Отменить (Ctrl+Z)"));
    m_redo->setToolTip(QStringLiteral("Повторить (Ctrl+Y, Ctrl+Shift+Z)"));
    connect(m_help, &PictureButton::clicked, this, &MainWindow::showHelp);

    m_forum = new LinkLabel(QStringLiteral("Форум"), m_canvas);
    // Arial as the application's font found it (Liberation Sans, Arimo or Arial itself): naming it
    // again would send the font system through its substitution rules where Arial is not installed.
    QFont forumFont = QApplication::font();
    forumFont.setPointSize(10);
    m_forum->setFont(forumFont);
    m_forum->setGeometry(639, 67, 193, 20);
    m_forum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_forum->setAccessibleName(QStringLiteral("Форум"));
    m_forum->setAccessibleDescription(QString::fromLatin1(AppInfo::forumAddress));
    connect(m_forum, &LinkLabel::activated, this, &MainWindow::openForum);

    m_tabs = new QTabBar(m_canvas);
    auto *tabStyle = new CompactTabStyle(QStyleFactory::create(style()->name()));
    tabStyle->setParent(m_tabs);
    m_tabs->setStyle(tabStyle);
    m_tabs->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->setDrawBase(true);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    for (const char16_t *caption : {u"Реквизиты, общие данные", u"Исходные данные",
                                    u"Характеристики помещений", u"Газовое оборудование", u"Расчет и печать"})
        m_tabs->addTab(QString::fromUtf16(caption));
    m_tabs->setGeometry(5, 65, 800, viewArea.top() - 65);

    m_views = new QStackedWidget(m_canvas);
    m_views->setObjectName(QStringLiteral("tabViews"));
    // The page area keeps the classic margins and takes all the room beyond the classic size.
    auto *pages = new QVBoxLayout(m_canvas);
    pages->setContentsMargins(viewArea.left(), viewArea.top(), classicSize.width() - viewArea.right() - 1,
                              classicSize.height() - viewArea.bottom() - 1);
    pages->addWidget(m_views);
    m_views->setAutoFillBackground(true);
    for (int tab = 0; tab < TabCount; ++tab)
        m_views->addWidget(emptyPage());
    m_views->setCurrentIndex(RequisitesTab);

    // The tab bar reports only real changes, so re-selecting the current tab sends nothing.
    // The link sits in the empty end of the tab row, above the strip, and never over a tab.
    const int tabsEnd = m_tabs->x() + m_tabs->tabRect(TabCount - 1).right() + 1;
    if (m_forum->x() < tabsEnd + 8)
        m_forum->move(tabsEnd + 8, m_forum->y());
    m_forum->raise();
    m_canvas->installEventFilter(this);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        showTabView(tab);
        emit tabSelected(tab);
    });

    // Keys a tabbed window is expected to know.
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { selectRelativeTab(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { selectRelativeTab(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { selectRelativeTab(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { selectRelativeTab(-1); });
    shortcut(QKeySequence(QKeySequence::HelpContents), [this] { showHelpOnTab(); });
    // Alt+1 to Alt+5 go straight to a tab; each tab tells its key.
    for (int tab = 0; tab < TabCount; ++tab) {
        shortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + tab)), [this, tab] { m_tabs->setCurrentIndex(tab); });
        m_tabs->setTabToolTip(tab, QStringLiteral("Alt+%1").arg(tab + 1));
    }

    // The splash is needed at once; the help and licence windows are made on first use. All live
    // as long as this window.
    m_splash = new SplashWindow(this);
    connect(m_splash, &SplashWindow::finished, this, &MainWindow::reveal);
}

PictureButton *MainWindow::addPictureButton(const QString &picture, int left, const QSize &size,
                                            const QString &name)
{
    auto *button = new PictureButton(picture, m_canvas);
    button->setGeometry(QRect(QPoint(left, 10), size));
    button->setAccessibleName(name);
    return button;
}

void MainWindow::setTabView(int tab, QWidget *view)
{
    if (tab < 0 || tab >= TabCount || !view)
        return;
    const bool current = m_views->currentIndex() == tab;
    QWidget *old = m_views->widget(tab);
    view->resize(m_views->size()); // at once, not at the next layout pass
    m_views->insertWidget(tab, view);
    m_views->removeWidget(old);
    delete old;
    if (current)
        m_views->setCurrentIndex(tab);
}

QWidget *MainWindow::tabView(int tab) const
{
    return m_views->widget(tab);
}

int MainWindow::currentTab() const
{
    return m_tabs->currentIndex();
}

QWidget *MainWindow::currentView() const
{
    return m_views->currentWidget();
}

void MainWindow::showTabView(int tab)
{
    if (tab >= 0 && tab < TabCount)
        m_views->setCurrentIndex(tab);
}

void MainWindow::selectRelativeTab(int step)
{
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + TabCount) % TabCount);
}

void MainWindow::start()
{
    if (m_started)
        return;
    m_started = true;
    emit starting();
    m_splash->present();
    if (m_splash->isFinished())
        reveal();
}

void MainWindow::reveal()
{
    if (!m_started || isVisible())
        return;
    placeOnScreen();
    show();
    // Maximised once it has its normal size and place, which un-maximising gives back.
    if (Settings(m_settings).windowMaximised())
        showMaximized();
    // The frame the window manager really drew is known only now, or a little later.
    for (int delay : {0, 300}) {
        QTimer::singleShot(delay, this, [this] {
            if (!isMaximized() && !isFullScreen())
                placeOnScreen();
        });
    }
    raise();
    activateWindow();
    m_tabs->setFocus();
}

void MainWindow::placeOnScreen(QScreen *screen)
{
    if (!screen)
        screen = isVisible() ? this->screen() : ScreenFit::screenUnderPointer();
    if (!screen)
        return;
    // While the window system reports a frame that does not surround the window (a window
    // manager in the middle of framing it), a move would be measured from that frame and could
    // put the title bar above the screen: the window stays where the manager put it.
    if (isVisible() && !drawnFrame(this) && frameGeometry() != geometry())
        return;
    // At a fractional scale the work area in device-independent pixels is rounded, and so is the
    // frame: a pixel kept free on each side keeps the frame on the screen.
    const qreal ratio = screen->devicePixelRatio();
    const int rounding = qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
    const QRect available = screen->availableGeometry().adjusted(rounding, rounding, -rounding, -rounding);
    const QMargins frame = frameOf(this);
    m_placedFrame = frame;
    const QRect room = available.marginsRemoved(frame);
    const QPoint classicCorner = available.topLeft() + classicPosition + QPoint(frame.left(), frame.top());

    QSize wanted = classicSize;
    QPoint corner = classicCorner;
    if (isVisible() && m_opening) {
        // Placed again once the real frame is known: where the window was meant to open, not
        // where the first guess of its frame put it.
        wanted = m_opening->size();
        corner = m_opening->topLeft() + QPoint(frame.left(), frame.top());
    } else if (isVisible()) {
        wanted = size();
        corner = pos() + QPoint(frame.left(), frame.top());
    } else {
        const Settings settings(m_settings);
        // The frame's place, which the window system keeps whatever frame it draws.
        const std::optional<QPoint> position = settings.windowPosition();
        if (const std::optional<QSize> size = settings.windowSize())
            wanted = size->expandedTo(classicSize);
        if (position && available.contains(*position))
            corner = *position + QPoint(frame.left(), frame.top());
        m_opening = QRect(corner - QPoint(frame.left(), frame.top()), wanted);
    }
    // Where the classic size does not fit, the window takes the whole work area and scrolls.
    const bool fits = room.width() >= classicSize.width() && room.height() >= classicSize.height();
    setMinimumSize(classicSize.boundedTo(room.size()).expandedTo(QSize(1, 1)));
    if (!fits)
        wanted = room.size();
    const ScreenFit::Placement placement = ScreenFit::place(wanted, frame, available, corner);
    if (!isVisible())
        setScreen(screen);
    resize(placement.geometry.size());
    const QPoint framePosition = placement.geometry.topLeft() - QPoint(frame.left(), frame.top());
    // Once the real frame is known and the window stands where it was meant to, the opening is
    // over; until then every placement aims at that place again, not at where the window system
    // says the window is for the moment (it may not have told the last move yet).
    if (isVisible() && drawnFrame(this) && frameGeometry().topLeft() == framePosition &&
        size() == placement.geometry.size())
        m_opening.reset();
    // Before the window is shown its frame is not known, and a window system that has the window
    // already takes a plain move for the place of the content: the frame would then open that much
    // higher and further left, a little more at every opening. The place is given as the frame's.
    if (!isVisible() && windowHandle())
        windowHandle()->setFramePosition(framePosition);
    else
        move(framePosition);
    // A window that opens maximised has the normal geometry it was meant to open with, without
    // ever having shown it; the first guess of its frame may have moved it inward.
    if (!isVisible() && m_opening)
        m_normalFrame = *m_opening;
}

void MainWindow::rememberGeometry() const
{
    if (!m_settings)
        return;
    // The size and place the window has when it is not maximised; the place is the frame's. While
    // it is maximised, the frame it had before (a maximised window's frame may have no borders).
    QRect normal = m_normalFrame;
    if (windowState() == Qt::WindowNoState || normal.isEmpty())
        normal = QRect(frameGeometry().topLeft(), size());
    Settings(m_settings).setWindowGeometry(normal.size(), normal.topLeft(), isMaximized());
}

void MainWindow::noteNormalFrame()
{
    if (isVisible() && windowState() == Qt::WindowNoState)
        m_normalFrame = QRect(frameGeometry().topLeft(), size());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    noteNormalFrame();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        noteNormalFrame();
}

// A window manager that frames the window later than the second placement after showing (a busy
// desktop) moves it into its frame: then it is placed once more, for the frame it really has.
void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    noteNormalFrame();
    if (!isVisible() || isMaximized() || isFullScreen())
        return;
    const std::optional<QMargins> drawn = drawnFrame(this);
    if (drawn && *drawn != m_placedFrame)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !isMaximized() && !isFullScreen())
                placeOnScreen();
        });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        rememberGeometry();
    QWidget::closeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::Resize)
        layOutTabRow();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::layOutTabRow()
{
    // The strip's base line runs above the whole page area.
    m_tabs->setGeometry(5, 65, m_canvas->width() - 19, viewArea.top() - 65);
}

HelpWindow *MainWindow::helpWindow()
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    return m_helpWindow;
}

LicenceWindow *MainWindow::licenceWindow()
{
    if (!m_licenceWindow)
        m_licenceWindow = new LicenceWindow(this);
    return m_licenceWindow;
}

void MainWindow::showHelp()
{
    helpWindow()->keepClear(toolbarArea());
    helpWindow()->present();
}

void MainWindow::showHelpOnTab()
{
    helpWindow()->keepClear(toolbarArea());
    helpWindow()->presentTab(m_tabs->tabText(m_tabs->currentIndex()));
}

QRect MainWindow::toolbarArea() const
{
    // The title bar and the toolbar, down to the lowest of its buttons.
    if (!isVisible())
        return {};
    const QRect frame = frameGeometry();
    const int bottom = mapToGlobal(QPoint(0, m_help->geometry().bottom())).y();
    return QRect(frame.left(), frame.top(), frame.width(), bottom - frame.top() + 1);
}

void MainWindow::showLicence()
{
    licenceWindow()->present();
}

void MainWindow::openForum()
{
    const QString address = QString::fromLatin1(AppInfo::forumAddress);
    if (!m_forumOpener)
        return;
    QPointer<MainWindow> window = this;
    m_forumOpener(address, [window, address](bool opened) {
        if (opened || !window)
            return;
        // Without a browser the user can still copy the address into one on another machine.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Форум"),
                        QStringLiteral("Открыть страницу форума не удалось: в системе не найден браузер.\n\n"
                                       "Адрес страницы:\n%1")
                            .arg(address),
                        QMessageBox::Ok, window);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.exec();
    });
}
