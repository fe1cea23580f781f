#pragma once

#include "panels/tab.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class HelpWindow;
class LicenceWindow;
class LinkLabel;
class PictureButton;
class QScreen;
class QScrollArea;
class QSettings;
class QStackedWidget;
class QTabBar;
class QToolButton;
class SplashWindow;

// The program's window: toolbar, forum link, the tab strip and the page area where the view of
// the selected tab is shown. It owns the help, licence and splash windows.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // The window's content size at first and its smallest, and its frame's place on the screen
    // at first, where they fit.
    static constexpr QSize classicSize{819, 620};
    static constexpr QPoint classicPosition{20, 105};

    // Geometry of the page area at the classic size, where every tab's view goes; a larger window
    // gives the page area all of its extra room.
    static constexpr QRect viewArea{7, 85, 800, 495};
    // The undo and redo arrows' side (pictures "undo" and "redo").
    static constexpr int historyIconSide = 20;

    // Opens a web address with the desktop's browser and answers through `done` (once, maybe
    // later) whether the browser took it.
    using UrlOpener = std::function<void(const QString &address, std::function<void(bool opened)> done)>;

    explicit MainWindow(QWidget *parent = nullptr);

    // By default the desktop's opener program (DocumentOpener), whose answer counts, not its start.
    void setForumOpener(UrlOpener opener) { m_forumOpener = std::move(opener); }

    // Puts `view` in the page area for `tab`, replacing what was there (which is deleted). The
    // window takes ownership of the view.
    void setTabView(int tab, QWidget *view);
    QWidget *tabView(int tab) const;
    int currentTab() const;
    QWidget *currentView() const;

    // Where the window's size, place and maximised state are kept between sessions; without
    // settings nothing is remembered.
    void setSettings(QSettings *settings) { m_settings = settings; }
    // Writes them now (the window does so when it closes).
    void rememberGeometry() const;
    // Sizes and places the window on `screen` (by default the one under the pointer, or the
    // window's own once shown): the remembered size and place where they fit, else the classic
    // ones; its frame inside the screen's work area, and where even the classic size does not
    // fit there, the whole work area with the content scrolled.
    void placeOnScreen(QScreen *screen = nullptr);

    // The scroll area holding the window's content, which scrolls only while the window is
    // smaller than the classic size.
    QScrollArea *scroller() const { return m_scroller; }

    QTabBar *tabBar() const { return m_tabs; }
    PictureButton *saveButton() const { return m_save; }
    PictureButton *openButton() const { return m_open; }
    PictureButton *newButton() const { return m_new; }
    PictureButton *licenceButton() const { return m_licence; }
    PictureButton *helpButton() const { return m_help; }
    // Undo and redo, between the licence and help buttons; enabled by whoever keeps the history.
    QToolButton *undoButton() const { return m_undo; }
    QToolButton *redoButton() const { return m_redo; }
    LinkLabel *forumLink() const { return m_forum; }
    // Made when first needed: most sessions never open them, and the window shows sooner.
    HelpWindow *helpWindow();
    LicenceWindow *licenceWindow();
    SplashWindow *splashWindow() const { return m_splash; }

public slots:
    // The start event: announces `starting` (the engine prepares its lists first), shows the
    // splash and shows this window as soon as the splash has finished.
    void start();
    // Brings the view of `tab` to the front, as the tab's panel asks.
    void showTabView(int tab);
    void showHelp();
    // F1: the help at the section on the current tab.
    void showHelpOnTab();
    void showLicence();
    void openForum();

signals:
    void starting();
    // The user selected a different tab (never for the initial selection or a re-selection).
    void tabSelected(int tab);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reveal();
    // Keeps the frame's place and the content's size while the window is neither maximised nor
    // full screen, as the window manager has them.
    void noteNormalFrame();
    void layOutTabRow();
    // What the help window leaves uncovered, in screen coordinates; empty while hidden.
    QRect toolbarArea() const;
    void selectRelativeTab(int step);
    PictureButton *addPictureButton(const QString &picture, int left, const QSize &size, const QString &name);

    QScrollArea *m_scroller;
    QWidget *m_canvas;
    QSettings *m_settings = nullptr;
    UrlOpener m_forumOpener;
    QTabBar *m_tabs;
    QStackedWidget *m_views;
    PictureButton *m_save;
    PictureButton *m_open;
    PictureButton *m_new;
    PictureButton *m_licence;
    PictureButton *m_help;
    QToolButton *m_undo;
    QToolButton *m_redo;
    LinkLabel *m_forum;
    LicenceWindow *m_licenceWindow = nullptr;
    HelpWindow *m_helpWindow = nullptr;
    SplashWindow *m_splash = nullptr;
    bool m_started = false;
    // The frame the window was last placed for: the estimate until the window manager tells the
    // real one, which may come late on a busy desktop.
    QMargins m_placedFrame;
    // Where the frame was meant to open and the content's size, from the placement before the
    // window was shown until the one made with the frame the window manager really drew.
    std::optional<QRect> m_opening;
    // The frame's place and the content's size when the window was last neither maximised nor
    // full screen: what is remembered for a window closed maximised.
    QRect m_normalFrame;
};
