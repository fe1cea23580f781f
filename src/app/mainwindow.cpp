#include "mainwindow.h"

#include "appinfo.h"
#include "linklabel.h"
#include "picturebutton.h"
#include "pictures.h"
#include "screenfit.h"
#include "splashwindow.h"
#include "textwindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMessageBox>
#include <QProxyStyle>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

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

QWidget *emptyPage()
{
    return new QWidget;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString::fromUtf16(AppInfo::mainCaption));
    setWindowIcon(Pictures::programIcon());
    setFixedSize(classicSize);
    move(classicPosition);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    m_save = addPictureButton(QStringLiteral("save"), 10, {50, 45}, QStringLiteral("Сохранить"));
    m_open = addPictureButton(QStringLiteral("open"), 65, {50, 45}, QStringLiteral("Открыть"));
    m_new = addPictureButton(QStringLiteral("new"), 115, {50, 45}, QStringLiteral("Создать"));
    m_licence =
        addPictureButton(QStringLiteral("wand"), 170, {50, 45}, QStringLiteral("Лицензионное соглашение"));
    m_help = addPictureButton(QStringLiteral("help"), 285, {50, 50}, QStringLiteral("Помощь"));
    m_licence->setToolTip(QStringLiteral("Лицензионное соглашение"));
    m_help->setToolTip(QStringLiteral("Помощь"));
    connect(m_licence, &PictureButton::clicked, this, &MainWindow::showLicence);
    connect(m_help, &PictureButton::clicked, this, &MainWindow::showHelp);

    m_forum = new LinkLabel(QStringLiteral("Форум"), this);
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

    m_tabs = new QTabBar(this);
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

    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("tabViews"));
    m_views->setGeometry(viewArea);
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

    // The splash is needed at once; the help and licence windows are made on first use. All live
    // as long as this window.
    m_splash = new SplashWindow(this);
    connect(m_splash, &SplashWindow::finished, this, &MainWindow::reveal);
}

PictureButton *MainWindow::addPictureButton(const QString &picture, int left, const QSize &size,
                                            const QString &name)
{
    auto *button = new PictureButton(picture, this);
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
    view->resize(viewArea.size()); // at once, not at the next layout pass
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
    ScreenFit::openInside(this, classicSize, classicPosition);
    show();
    // The frame the window manager really drew is known only now.
    QTimer::singleShot(0, this, [this] { ScreenFit::openInside(this, classicSize, classicPosition); });
    raise();
    activateWindow();
    m_tabs->setFocus();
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
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // Without a browser the user can still copy the address into one on another machine.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Форум"),
                    QStringLiteral("Открыть страницу форума не удалось: в системе не найден браузер.\n\n"
                                   "Адрес страницы:\n%1")
                        .arg(address),
                    QMessageBox::Ok, this);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}
