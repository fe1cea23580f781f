#pragma once

#include "panels/tab.h"

#include <QWidget>

class HelpWindow;
class LicenceWindow;
class LinkLabel;
class PictureButton;
class QStackedWidget;
class QTabBar;
class SplashWindow;

// The program's window: toolbar, forum link, the tab strip and the page area where the view of
// the selected tab is shown. It owns the help, licence and splash windows.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // The window's content size and its frame's place on the screen, where they fit.
    static constexpr QSize classicSize{819, 620};
    static constexpr QPoint classicPosition{20, 105};

    // Geometry of the page area, where every tab's view goes.
    static constexpr QRect viewArea{7, 85, 800, 495};

    explicit MainWindow(QWidget *parent = nullptr);

    // Puts `view` in the page area for `tab`, replacing what was there (which is deleted). The
    // window takes ownership of the view.
    void setTabView(int tab, QWidget *view);
    QWidget *tabView(int tab) const;
    int currentTab() const;
    QWidget *currentView() const;

    QTabBar *tabBar() const { return m_tabs; }
    PictureButton *saveButton() const { return m_save; }
    PictureButton *openButton() const { return m_open; }
    PictureButton *newButton() const { return m_new; }
    PictureButton *licenceButton() const { return m_licence; }
    PictureButton *helpButton() const { return m_help; }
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

private:
    void reveal();
    // What the help window leaves uncovered, in screen coordinates; empty while hidden.
    QRect toolbarArea() const;
    void selectRelativeTab(int step);
    PictureButton *addPictureButton(const QString &picture, int left, const QSize &size, const QString &name);

    QTabBar *m_tabs;
    QStackedWidget *m_views;
    PictureButton *m_save;
    PictureButton *m_open;
    PictureButton *m_new;
    PictureButton *m_licence;
    PictureButton *m_help;
    LinkLabel *m_forum;
    LicenceWindow *m_licenceWindow = nullptr;
    HelpWindow *m_helpWindow = nullptr;
    SplashWindow *m_splash = nullptr;
    bool m_started = false;
};
