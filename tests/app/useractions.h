#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// Opens the drop-down list and clicks the entry with `text`, as a user does. The list must be
// in a visible window. Returns whether the entry was there.
inline bool pickEntry(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
        return false;
    const QModelIndex entry = combo->model()->index(index, combo->modelColumn());
    list->scrollTo(entry);
    const QPoint where = list->visualRect(entry).center();
    // The entry under the mouse becomes the current one; the popup ignores a release that comes
    // too soon after it opened.
    QTest::mouseMove(list->viewport(), where, 300);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 2000);
    return !list->isVisible() && combo->currentIndex() == index;
}

// Types `text` key by key into the focused part of `widget`, any letters included (QTest's own
// key clicks take Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// Replaces what `edit` holds by `text`, typed key by key as a user would.
inline void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

// Gives `first` the focus in its active window and presses Tab `presses` times; answers the
// widget that had the focus at the start and after each press (none where the focus never
// arrived).
inline QList<QWidget *> focusAfterTabs(QWidget *first, qsizetype presses)
{
    QList<QWidget *> visited;
    first->window()->activateWindow();
    first->setFocus();
    if (!QTest::qWaitFor([first] { return first->hasFocus(); }))
        return visited;
    visited.append(first);
    for (qsizetype press = 0; press < presses; ++press) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    return visited;
}

// Clicks row `row` of a table, in its first column.
inline void clickRow(QTableView *table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}
