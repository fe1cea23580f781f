/*
 * Tests MainWindow with Qt Test. Each private slot builds its own MainWindow on the stack and
 * checks one area: layout and flags, the tab strip, toolbar pictures, the help and licence
 * windows, window resizing, remembered geometry, tab switching, the forum link, start-up order,
 * and that closing ends the program. Slots with a matching _data function run once per data row,
 * reading that row through QFETCH. The slots share only the offscreen desktop chosen at static
 * initialisation and the application font set in initTestCase. Two helpers find visible top-level
 * windows by type and click tabs.
 */
#include "app/appinfo.h"
#include "app/linklabel.h"
#include "app/mainwindow.h"
#include "app/picturebutton.h"
#include "app/pictures.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "app/textwindow.h"
#include "modalbox.h"
#include "offscreendesktop.h"

#include <QTimer>
#include <QTextBrowser>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>

namespace {

// Runs during static initialisation, before the main from QTEST_MAIN creates the QApplication, so
// the desktop size is fixed before any window exists. The returned value is never read.
[[maybe_unused]] const bool onUsualDesktop = useOffscreenDesktop(1280, 1024);


// Keeps the visible top-level widgets whose meta-object inherits the given type, in the order
// QApplication::topLevelWidgets gives them. Passing QWidget::staticMetaObject matches every
// visible top-level window.
QList<QWidget *> visibleWindowsOf(const QMetaObject &type)
{
    QList<QWidget *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->metaObject()->inherits(&type))
            found.append(window);
    }
    return found;
}

void clickTab(QTabBar *tabs, int index)
{
    // Clicks the centre of the tab's rectangle in tab-bar coordinates, so the press lands on that
    // tab whatever its width.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Set once before any test runs, so the font metrics used in the caption and link width checks
    // match the application's font.
    void initTestCase() { QApplication::setFont(applicationFont()); }

    void window()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Расчет годовой потребности в тепле и топливе"));
        // Position and size are read without show(), so they reflect what the constructor sets
        // rather than anything a window manager chose.
        QCOMPARE(window.pos(), QPoint(20, 105));
        QCOMPARE(window.size(), QSize(819, 620));
        // Resizable from the classic size up, and maximised with its title bar button.
        QCOMPARE(window.minimumSize(), QSize(819, 620));
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(window.autoFillBackground());
        // autoFillBackground together with a white Window palette colour makes the window paint a
        // white background.
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        // Nothing is shown before the start event.
        QVERIFY(!window.isVisible());
        // Matching QWidget finds every visible top-level window, so an empty list also shows that
        // no splash or helper window appeared.
        QVERIFY(visibleWindowsOf(QWidget::staticMetaObject).isEmpty());
    }

    void tabStrip()
    {
        MainWindow window;
        // Shown so that tab rectangles and geometries are laid out before they are measured.
        window.show();
        QTabBar *tabs = window.tabBar();
        const QStringList captions{QStringLiteral("Реквизиты, общие данные"),
                                   QStringLiteral("Исходные данные"),
                                   QStringLiteral("Характеристики помещений"),
                                   QStringLiteral("Газовое оборудование"), QStringLiteral("Расчет и печать")};
        QCOMPARE(tabs->count(), captions.size());
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            // Every caption has its full width: nothing elided or clipped.
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(captions[i]));
        }
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->geometry().topLeft(), QPoint(5, 65));
        QVERIFY(tabs->geometry().right() < window.width());
        // The forum link is on the tab row, clear of every tab, and inside the window.
        LinkLabel *forum = window.forumLink();
        QCOMPARE(forum->text(), QStringLiteral("Форум"));
        QCOMPARE(forum->y(), 67);
        QVERIFY(forum->x() >= 639);
        // Maps the last tab's top-right corner from tab-bar coordinates into window coordinates,
        // so it can be compared with the link's x position.
        const int lastTabEnd = tabs->mapTo(&window, tabs->tabRect(tabs->count() - 1).topRight()).x();
        QVERIFY(forum->x() > lastTabEnd);
        // At the classic width of 819, a link starting at x = 700 would need text narrower than
        // 119 pixels.
        QVERIFY(forum->x() + forum->fontMetrics().horizontalAdvance(forum->text()) < window.width());
        QCOMPARE(forum->font().pointSize(), 10);
    }

    // Each row gives an index into the button array built in toolbar(), the expected geometry and
    // the tooltip. Save, open and new carry an empty QString, so their toolTip() must be empty.
    // Help is 50x50, while the others are 50x45.
    void toolbar_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("tip");
        QTest::newRow("save") << 0 << QRect(10, 10, 50, 45) << QString();
        QTest::newRow("open") << 1 << QRect(65, 10, 50, 45) << QString();
        QTest::newRow("new") << 2 << QRect(115, 10, 50, 45) << QString();
        QTest::newRow("licence") << 3 << QRect(170, 10, 50, 45) << QStringLiteral("Лицензионное соглашение");
        QTest::newRow("help") << 4 << QRect(285, 10, 50, 50) << QStringLiteral("Помощь (F1)");
    }

    void toolbar()
    {
        QFETCH(int, button);
        QFETCH(QRect, geometry);
        QFETCH(QString, tip);
        MainWindow window;
        // The array order must match the indices in toolbar_data: 0 is save, 4 is help.
        PictureButton *buttons[] = {window.saveButton(), window.openButton(), window.newButton(),
                                    window.licenceButton(), window.helpButton()};
        PictureButton *b = buttons[button];
        QCOMPARE(b->geometry(), geometry);
        QCOMPARE(b->toolTip(), tip);
        QVERIFY(!b->accessibleName().isEmpty());
        // Small while idle, large while pointed at or held down, and every picture really drawn.
        const auto check = [](const QPixmap &picture, int side) {
            QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(side, side));
            const QImage image = picture.toImage();
            QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
        };
        check(b->picture(PictureButton::State::Normal), 32);
        check(b->picture(PictureButton::State::Over), 48);
        check(b->picture(PictureButton::State::Pressed), 48);
        // Over and Pressed are both 48 pixels, so comparing their images shows the pressed picture
        // differs in content, not just size.
        QVERIFY(b->picture(PictureButton::State::Pressed).toImage() !=
                b->picture(PictureButton::State::Over).toImage());
        QCOMPARE(b->state(), PictureButton::State::Normal);
        // setDown alone moves the state to Pressed, with no mouse event involved.
        b->setDown(true);
        QCOMPARE(b->state(), PictureButton::State::Pressed);
    }

    // Runs helpAndLicence once for the help window and once for the licence window.
    void helpAndLicence_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("help") << true;
        QTest::newRow("licence") << false;
    }

    // One window each, not modal, shown again with the text where the reader left it.
    void helpAndLicence()
    {
        QFETCH(bool, help);
        MainWindow window;
        window.show();
        PictureButton *button = help ? window.helpButton() : window.licenceButton();
        QPointer<TextWindow> shown =
            help ? static_cast<TextWindow *>(window.helpWindow()) : window.licenceWindow();
        const QMetaObject &type = help ? HelpWindow::staticMetaObject : LicenceWindow::staticMetaObject;
        QVERIFY(!shown->isVisible());

        // Two clicks in a row must still leave exactly one visible window of that type, the one
        // already held in shown.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(16, 16));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(visibleWindowsOf(type), QList<QWidget *>{shown.data()});
        QVERIFY(!shown->isModal());
        QVERIFY(window.isEnabled());
        QCOMPARE(shown->windowTitle(), help ? QStringLiteral("Помощь") : QStringLiteral("Лицензионное соглашение"));
        QTextBrowser *text = shown->textBox();
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->lineWrapMode(), QTextEdit::WidgetWidth);
        if (help) {
            // The guide can be made larger: the text takes what the picture leaves.
            QVERIFY(shown->windowFlags() & Qt::WindowMaximizeButtonHint);
            QVERIFY(shown->minimumSize() != shown->maximumSize());
            // The help text box keeps a 130-pixel left edge and 5-pixel margins. For example, a
            // help window 700 wide gives a text box 565 wide.
            QCOMPARE(text->geometry(), QRect(130, 5, shown->width() - 135, shown->height() - 10));
        } else {
            QVERIFY(!(shown->windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(shown->minimumSize(), shown->maximumSize());
            QCOMPARE(shown->pos(), QPoint(35, 105));
            // The licence window has a fixed size, so its text box geometry is a fixed rectangle.
            QCOMPARE(text->geometry(), QRect(130, 5, 520, 305));
        }
        QCOMPARE(text->palette().color(QPalette::Text), help ? AppInfo::navy : QColor(Qt::black));
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(shown->pictureBox()->geometry(), QRect(5, 5, 120, 305));
        QVERIFY(!shown->pictureBox()->pixmap().isNull());
        // Both windows fit their content.
        QVERIFY(shown->rect().contains(text->geometry()));

        QScrollBar *scroll = text->verticalScrollBar();
        QVERIFY2(scroll->maximum() > 0, "the text is longer than the box");
        // The position is read back after setValue, so the later comparison uses whatever value
        // the scroll bar actually kept.
        scroll->setValue(scroll->maximum() / 2);
        const int position = scroll->value();
        // close() only hides the window: the QPointer stays set, and the next click shows the same
        // widget with its scroll position unchanged.
        QVERIFY(shown->close());
        QVERIFY(shown);
        QVERIFY(!shown->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(shown->isVisible());
        QCOMPARE(scroll->value(), position);
        QVERIFY(window.isVisible());
    }

    // The help and licence windows are made when first asked for, once; the icon is rendered
    // once per size however many windows show it.
    void madeOnFirstUse()
    {
        MainWindow window;
        // findChild searches the window's descendants. Neither window exists before it is first
        // asked for, and after showHelp only the help window does.
        QVERIFY(!window.findChild<HelpWindow *>());
        QVERIFY(!window.findChild<LicenceWindow *>());
        window.showHelp();
        QCOMPARE(window.findChildren<HelpWindow *>().size(), 1);
        QVERIFY(!window.findChild<LicenceWindow *>());
        HelpWindow *help = window.findChild<HelpWindow *>();
        help->close();
        window.showHelp();
        // After close and a second showHelp, the list holds the very same pointer, so closing does
        // not delete it and showing again does not create a second one.
        QCOMPARE(window.findChildren<HelpWindow *>(), QList<HelpWindow *>{help});
        QVERIFY(help->isVisible());
        window.showLicence();
        QCOMPARE(window.findChildren<LicenceWindow *>().size(), 1);

        const QIcon icon = Pictures::programIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        QCOMPARE(Pictures::splashIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        // 256 is larger than any available size, so the icon scales for it. Equal cacheKey values
        // across separate programIcon() calls, the help window's icon and splashIcon show one
        // shared pixmap per size. This holds even though splashIcon lists only 16 and 32.
        for (int side : {16, 32, 256}) {
            const QPixmap first = icon.pixmap(QSize(side, side));
            QCOMPARE(first.size(), QSize(side, side));
            QVERIFY(first.toImage().pixelColor(side / 2, side / 2).alpha() > 0);
            QCOMPARE(Pictures::programIcon().pixmap(QSize(side, side)).cacheKey(), first.cacheKey());
            QCOMPARE(help->windowIcon().pixmap(QSize(side, side)).cacheKey(), first.cacheKey());
            QCOMPARE(Pictures::splashIcon().pixmap(QSize(side, side)).cacheKey(), first.cacheKey());
        }
    }

    // The help is the user guide, as docs/user-guide.md has it; the licence its own text.
    void helpText()
    {
        MainWindow window;
        // helpWindow() hands back a window even without showHelp having been called, so its text
        // is read directly.
        const QString help = window.helpWindow()->textBox()->toPlainText();
        for (const char *part : {"Содержание", "Назначение программы", "МДК 4-05.2004", "СНиП 23-01-99",
                                 "СНиП 41-01-2003", "СНиП 2.04.01-85*", "Добавить помещение", "Удалить помещение",
                                 "Выполнить расчет", "Сохранение и открытие проекта", "Ошибка расчета",
                                 "Печать: куда сохраняется отчет"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
        // Rendered, not shown as Markdown source.
        QVERIFY(!help.contains(QStringLiteral("## ")));
        QVERIFY(!help.contains(QStringLiteral("](#")));
        const QString licence = window.licenceWindow()->textBox()->toPlainText();
        QVERIFY(licence.startsWith(QStringLiteral("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ")));
        // Bounds on the character count rather than the exact text. Small edits to the licence
        // still pass, while a missing or doubled text fails.
        QVERIFY(licence.size() > 2500 && licence.size() < 3100);
    }

    // A larger window gives its extra room to the page area and the tab strip; the toolbar and
    // the page area's corner stay where they are.
    void resizing()
    {
        MainWindow window;
        // The view is created without a parent; setTabView places it in the window's page area.
        auto *view = new QWidget;
        window.setTabView(0, view);
        window.show();
        // Waiting for exposure lets the layout settle before any size is read.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(view->size(), MainWindow::viewArea.size());
        for (const QSize &size : {QSize(1200, 900), QSize(900, 640), QSize(819, 620)}) {
            window.resize(size);
            // The view grows by the window's growth over classicSize. For 1200x900 that is 381x280
            // more than viewArea. QTRY is used because the layout may follow the resize through
            // queued events.
            QTRY_COMPARE(view->size(), MainWindow::viewArea.size() + (size - MainWindow::classicSize));
            QCOMPARE(view->mapTo(&window, QPoint()), MainWindow::viewArea.topLeft());
            // The tab bar stays 19 pixels narrower than the window, for example 800 at the classic
            // width of 819.
            QCOMPARE(window.tabBar()->width(), size.width() - 19);
            QCOMPARE(window.helpButton()->geometry(), QRect(285, 10, 50, 50));
            // A zero scroll range means the content fits whenever the window is at least the
            // classic size.
            QCOMPARE(window.scroller()->verticalScrollBar()->maximum(), 0);
        }
        // Smaller than the classic size the content scrolls instead of shrinking.
        window.setMinimumSize(400, 300);
        window.resize(600, 400);
        // expandedTo(600, 400) equals 600x400 only when the viewport fits inside 600x400 in both
        // directions.
        QTRY_COMPARE(window.scroller()->viewport()->size().expandedTo(QSize(600, 400)), QSize(600, 400));
        QCOMPARE(view->size(), MainWindow::viewArea.size());
        QVERIFY(window.scroller()->verticalScrollBar()->maximum() > 0);
        QVERIFY(window.scroller()->horizontalScrollBar()->maximum() > 0);
    }

    // Size, place and maximised state come back in the next session; without settings the
    // window opens at its classic size.
    void geometryRemembered()
    {
        QTemporaryDir home;
        // The settings file lives in a temporary directory, removed when the test ends, and uses
        // INI format at a known path.
        QSettings settings(home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat);
        // Attaches the settings before start(), then finishes the splash, since the main window
        // appears only after the splash finishes.
        const auto open = [&settings](MainWindow &window) {
            window.setSettings(&settings);
            window.start();
            window.splashWindow()->finish();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(20); // the second look, once the frame is known
        };
        QRect normal;
        {
            MainWindow window;
            open(window);
            QCOMPARE(window.size(), MainWindow::classicSize);
            window.setGeometry(140, 160, 1000, 700);
            QTRY_COMPARE(window.geometry(), QRect(140, 160, 1000, 700));
            // Records the geometry as actually applied, which the later sessions must restore
            // exactly.
            normal = window.geometry();
            QVERIFY(window.close());
        }
        // The size has reached the settings by the time close() has returned.
        QCOMPARE(settings.value(QStringLiteral("window/size")).toSize(), QSize(1000, 700));
        {
            MainWindow window;
            open(window);
            QCOMPARE(window.geometry(), normal);
            QVERIFY(!window.isMaximized());
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
            QTRY_VERIFY(window.width() > 1000);
            QVERIFY(window.close());
        }
        // The stored size stays at the normal 1000x700 rather than the maximised size, and the
        // maximised flag is set separately.
        QCOMPARE(settings.value(QStringLiteral("window/size")).toSize(), QSize(1000, 700));
        QVERIFY(settings.value(QStringLiteral("window/maximised")).toBool());
        {
            MainWindow window;
            open(window);
            // The third session opens maximised, and showNormal returns it to the normal geometry
            // saved earlier.
            QTRY_VERIFY(window.isMaximized());
            window.showNormal();
            QTRY_COMPARE(window.geometry(), normal);
        }
        // A size smaller than the classic one, written by hand, is not taken.
        settings.setValue(QStringLiteral("window/size"), QSize(300, 200));
        settings.setValue(QStringLiteral("window/maximised"), false);
        // Declared after settings, so it is destroyed first, while the settings it points to still
        // exist.
        MainWindow window;
        open(window);
        QCOMPARE(window.size(), MainWindow::classicSize);
    }

    void tabSelection()
    {
        MainWindow window;
        window.show();
        QSignalSpy selected(&window, &MainWindow::tabSelected);
        QWidget *views[TabCount];
        // Each view must land at viewArea's top-left in window coordinates with viewArea's size.
        for (int tab = 0; tab < TabCount; ++tab) {
            views[tab] = new QWidget;
            window.setTabView(tab, views[tab]);
            QCOMPARE(window.tabView(tab), views[tab]);
            QCOMPARE(views[tab]->mapTo(&window, QPoint(0, 0)), MainWindow::viewArea.topLeft());
            QCOMPARE(views[tab]->size(), MainWindow::viewArea.size());
        }
        QCOMPARE(window.currentView(), views[0]);

        clickTab(window.tabBar(), 2);
        clickTab(window.tabBar(), 2); // the current tab again: nothing
        clickTab(window.tabBar(), 0);
        clickTab(window.tabBar(), 4);
        // Clicking the tab that is already current emits nothing, so three clicks that change the
        // tab give three signals.
        QCOMPARE(selected.count(), 3);
        // The first argument of each signal is the index of the newly selected tab.
        QCOMPARE(selected.at(0).at(0).toInt(), 2);
        QCOMPARE(selected.at(1).at(0).toInt(), 0);
        QCOMPARE(selected.at(2).at(0).toInt(), 4);
        QCOMPARE(window.currentView(), views[4]);
        QVERIFY(views[4]->isVisible());
        QVERIFY(!views[0]->isVisible());

        // Keyboard: Ctrl+Tab and Ctrl+Shift+Tab go round the tabs.
        QApplication::setActiveWindow(&window);
        // From tab 4, Ctrl+Tab wraps round to 0. Ctrl+Shift+Tab arrives as Key_Backtab and wraps
        // from 0 back to 4. These two changes bring the signal count to five.
        QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.currentTab(), 0);
        QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.currentTab(), 4);
        QCOMPARE(selected.count(), 5);

        // A view replaced later takes the old one's place and the old one is gone.
        QPointer<QWidget> old = views[4];
        auto *replacement = new QWidget;
        // Replacing a view deletes the old one, which is why the QPointer becomes null.
        window.setTabView(4, replacement);
        QVERIFY(!old);
        QCOMPARE(window.currentView(), replacement);
        QVERIFY(replacement->isVisible());
    }

    void forumLink()
    {
        MainWindow window;
        window.show();
        LinkLabel *forum = window.forumLink();
        QCOMPARE(forum->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!forum->font().underline());

        // A synthetic enter event at local point (5, 5), with the global point from mapToGlobal.
        // It is sent directly, so no real cursor has to move.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), forum->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(forum, &enter);
        QVERIFY(forum->isHot());
        QCOMPARE(forum->palette().color(QPalette::WindowText), AppInfo::navy);
        QVERIFY(forum->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(forum, &leave);
        QVERIFY(!forum->isHot());
        QCOMPARE(forum->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!forum->font().underline());

        // The browser's answer counts, not that it started; it may come later.
        QStringList opened;
        bool browserWorks = true;
        // The injected opener records each address and reports its result through done on a later
        // event-loop turn, like a browser answering late. browserWorks is copied when the opener
        // runs, so changing it later only affects later clicks.
        window.setForumOpener([&](const QString &address, std::function<void(bool)> done) {
            opened.append(address);
            QTimer::singleShot(0, &window, [done, works = browserWorks] { done(works); });
        });
        const QString address = QString::fromLatin1(AppInfo::forumAddress);
        QVERIFY(QUrl(address).isValid());
        QTest::mouseClick(forum, Qt::LeftButton, {}, QPoint(5, 5));
        // Return sent to the link counts as a second activation.
        QTest::keyClick(forum, Qt::Key_Return);
        // Pressed on the link and released elsewhere: not a click.
        QTest::mousePress(forum, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(forum, Qt::LeftButton, {}, QPoint(5, 500));
        // Two entries, from the mouse click and from Return. The press followed by a release at
        // (5, 500), off the link, adds nothing.
        QCOMPARE(opened, (QStringList{address, address}));

        // With a browser that takes the address, nothing more is said.
        QList<SeenBox> boxes = boxesShownBy([&] {
            QTest::mouseClick(forum, Qt::LeftButton, {}, QPoint(5, 5));
            // The short wait lets the deferred done callback run before the collected list is
            // returned.
            QTest::qWait(20);
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(opened.size(), 3);

        // An opener that started but failed (xdg-open: no method available): the address is
        // shown, selectable so it can be copied.
        browserWorks = false;
        boxes = boxesShownBy([&] {
            QTest::mouseClick(forum, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::qWait(20);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Форум"));
        QVERIFY2(boxes[0].text.contains(address), qPrintable(boxes[0].text));
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        // The box is owned by the main window and its text is selectable by both mouse and
        // keyboard.
        QCOMPARE(boxes[0].owner, &window);
        QVERIFY(boxes[0].textFlags & Qt::TextSelectableByMouse);
        QVERIFY(boxes[0].textFlags & Qt::TextSelectableByKeyboard);
    }

    // Enter and Space press a toolbar button that has the keyboard focus.
    void toolbarKeys_data()
    {
        // Keys are stored as int and turned back with Qt::Key(key) when the data row is fetched.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void toolbarKeys()
    {
        QFETCH(int, key);
        MainWindow window;
        window.show();
        QApplication::setActiveWindow(&window);
        QSignalSpy clicked(window.helpButton(), &PictureButton::clicked);
        window.helpButton()->setFocus();
        // Focus may arrive only once the window is active, so this polls until it does. If the
        // wait times out, the QVERIFY fails.
        QVERIFY(QTest::qWaitFor([&window] { return window.helpButton()->hasFocus(); }));
        // One key press must give exactly one clicked signal and open the help window.
        QTest::keyClick(window.helpButton(), Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(window.helpWindow()->isVisible());
    }

    // The start event reaches the engine first, then the splash; the window waits for the splash.
    void startUp()
    {
        MainWindow window;
        SplashWindow *splash = window.splashWindow();
        QStringList order;
        // Both handlers append to the same list, so its contents record the order in which the two
        // signals arrived.
        connect(&window, &MainWindow::starting, this, [&] { order << QStringLiteral("starting"); });
        connect(splash, &SplashWindow::finished, this, [&] { order << QStringLiteral("finished"); });
        window.start();
        // After start() only starting has fired: the splash is visible and the main window stays
        // hidden until the splash finishes.
        QCOMPARE(order, QStringList{QStringLiteral("starting")});
        QVERIFY(splash->isVisible());
        QVERIFY(!window.isVisible());

        splash->finish();
        QCOMPARE(order, (QStringList{QStringLiteral("starting"), QStringLiteral("finished")}));
        QVERIFY(!splash->isVisible());
        QVERIFY(window.isVisible());
        // A second start() emits nothing and does not show the splash again.
        window.start(); // once only
        QCOMPARE(order.size(), 2);
        QVERIFY(!splash->isVisible());
    }

    // Closing the main window ends the program even while the help window is open.
    void closingEndsTheProgram()
    {
        MainWindow window;
        window.start();
        window.splashWindow()->finish();
        window.showHelp();
        bool hung = false;
        // The close is queued, so it runs inside the event loop started below. The 3000 ms timer
        // is a guard: if the loop is still running then, it marks the test hung and quits.
        QTimer::singleShot(0, &window, [&] { window.close(); });
        QTimer::singleShot(3000, qApp, [&] {
            hung = true;
            QApplication::quit();
        });
        // Returns once the application quits. hung stays false only if closing the main window
        // ended the loop before the guard fired.
        QApplication::exec();
        QVERIFY(!hung);
    }
};

// QTEST_MAIN supplies main and creates the application; the moc include is needed because this
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
