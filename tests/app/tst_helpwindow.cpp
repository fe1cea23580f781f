#include "app/mainwindow.h"
#include "app/picturebutton.h"
#include "app/textwindow.h"
#include "offscreendesktop.h"
#include "panels/tab.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

// The help window shows the user guide: F1 on a tab opens it at the tab's section, its contents
// are links that move to their sections, and it leaves the main window's toolbar uncovered.
namespace {

[[maybe_unused]] const bool onUsualDesktop = useOffscreenDesktop(1280, 1024);

QSet<QString> anchorNames(const QTextDocument *document)
{
    QSet<QString> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString &name : it.fragment().charFormat().anchorNames())
                names.insert(name);
        }
    }
    return names;
}

struct Link
{
    QString href;
    int position; // in the document, inside the link's text
};

QList<Link> links(const QTextDocument *document)
{
    QList<Link> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                found.append({format.anchorHref(), it.fragment().position() + it.fragment().length() / 2});
        }
    }
    return found;
}

QTextBlock headingAnchored(const QTextDocument *document, const QString &anchor)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return block;
        }
    }
    return {};
}

// The heading is the first thing the reader sees: at the top of the text box, or as high as the
// end of the text lets it go.
bool atTop(QTextBrowser *text, const QTextBlock &heading)
{
    const QRectF place = text->document()->documentLayout()->blockBoundingRect(heading);
    const QScrollBar *scroll = text->verticalScrollBar();
    const int top = scroll->value();
    const int bottom = top + text->viewport()->height();
    if (place.top() < top - 1 || place.bottom() > bottom)
        return false;
    return place.top() <= top + 30 || scroll->value() == scroll->maximum();
}

} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Every section F1 can ask for is in the guide, and F1 on a tab shows it at the top.
    void f1OnEveryTab_data()
    {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < TabCount; ++tab)
            QTest::newRow(QByteArray::number(tab).constData()) << tab;
    }

    void f1OnEveryTab()
    {
        QFETCH(int, tab);
        MainWindow window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // From another tab first, so the help has been opened elsewhere and must move.
        window.tabBar()->setCurrentIndex((tab + 2) % TabCount);
        QTest::keyClick(&window, Qt::Key_F1);
        window.tabBar()->setCurrentIndex(tab);
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F1);

        HelpWindow *help = window.helpWindow();
        QVERIFY(help->isVisible());
        const QString caption = window.tabBar()->tabText(tab);
        const QString anchor = help->tabSection(caption);
        QVERIFY2(!anchor.isEmpty(), qPrintable(QStringLiteral("no section on «%1» in the guide").arg(caption)));
        const QTextBlock heading = headingAnchored(help->textBox()->document(), anchor);
        QVERIFY(heading.isValid());
        QVERIFY(heading.text().contains(caption));
        QVERIFY2(atTop(help->textBox(), heading), qPrintable(heading.text()));
    }

    // The toolbar button opens the guide at its contents the first time; a caption the guide does
    // not name finds no section.
    void opensAtTheContents()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.helpButton(), Qt::LeftButton, {}, QPoint(16, 16));
        HelpWindow *help = window.helpWindow();
        QVERIFY(help->isVisible());
        QCOMPARE(help->textBox()->verticalScrollBar()->value(), 0);
        QVERIFY(help->textBox()->toPlainText().startsWith(QStringLiteral("Руководство пользователя")));
        QCOMPARE(help->tabSection(QStringLiteral("Нет такой вкладки")), QString());
    }

    // Every link of the guide leads to a heading, every section is in the contents, and a click on
    // a link moves the text there, with the guide still whole.
    void contentsAreLinks()
    {
        MainWindow window;
        window.show();
        window.showHelp();
        HelpWindow *help = window.helpWindow();
        QTextBrowser *text = help->textBox();
        const QSet<QString> anchors = anchorNames(text->document());
        const QList<Link> found = links(text->document());
        QVERIFY(!found.isEmpty());
        QSet<QString> linked;
        for (const Link &link : found) {
            QVERIFY2(link.href.startsWith(u'#'), qPrintable(link.href));
            QVERIFY2(anchors.contains(link.href.mid(1)), qPrintable(link.href));
            linked.insert(link.href.mid(1));
        }
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() != 2 || block.text() == QStringLiteral("Содержание"))
                continue;
            QVERIFY2(linked.contains(HelpWindow::anchorOf(block.text())), qPrintable(block.text()));
        }

        const int length = text->document()->characterCount();
        const Link last = found[found.size() > 1 ? found.size() - 1 : 0];
        QTextCursor cursor(text->document());
        cursor.setPosition(last.position);
        const QPoint where = text->cursorRect(cursor).center();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(text->document()->characterCount(), length);
        QVERIFY(text->verticalScrollBar()->value() > 0);
        QVERIFY(atTop(text, headingAnchored(text->document(), last.href.mid(1))));
    }

    void anchorOf_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("tab") << QStringLiteral("Вкладка «Реквизиты, общие данные»")
                             << QStringLiteral("вкладка-реквизиты-общие-данные");
        QTest::newRow("colon") << QStringLiteral("Печать: куда сохраняется отчет")
                               << QStringLiteral("печать-куда-сохраняется-отчет");
        QTest::newRow("kept") << QStringLiteral("A_b-c 2") << QStringLiteral("a_b-c-2");
        QTest::newRow("code and dot") << QStringLiteral("`rooms` list.") << QStringLiteral("rooms-list");
    }

    // As the pages in docs/ are linked where they are read, so the same links work in both.
    void anchorOf()
    {
        QFETCH(QString, heading);
        QFETCH(QString, anchor);
        QCOMPARE(HelpWindow::anchorOf(heading), anchor);
    }

    // The guide opens below the main window's toolbar, inside the screen, and can be resized.
    void leavesTheToolbar()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showHelp();
        HelpWindow *help = window.helpWindow();
        const QRect toolbar(window.helpButton()->mapToGlobal(QPoint(0, 0)), window.helpButton()->size());
        QVERIFY(!help->frameGeometry().intersects(toolbar));
        QVERIFY(help->frameGeometry().top() > toolbar.bottom());
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
        QVERIFY(help->height() > 400);

        help->resize(help->width() + 40, help->height() - 60);
        QCOMPARE(help->textBox()->geometry().right(), help->width() - 6);
        QCOMPARE(help->textBox()->geometry().bottom(), help->height() - 6);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
