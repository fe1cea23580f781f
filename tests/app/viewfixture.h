#pragma once

#include "app/startup.h"
#include "calc/errorsink.h"
#include "testsupport.h"

#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <concepts>

#include <initializer_list>

// Scaffolding shared by the tests of the tab views.

// The style and font the program runs with, so that the fixed geometry is tested as it is seen.
inline void useProgramLook()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(applicationFont());
}

// Where `widget` stands on `page`, whatever group box it is in.
inline QRect onPage(const QWidget *widget, const QWidget *page)
{
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

// The cells of row `row` as the table shows them.
inline QStringList shownRow(const QTableView *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        cells.append(table->model()->index(row, column).data().toString());
    return cells;
}

// A panel and its view in a window of their own, shown as the user sees them.
// A panel that evaluates formulas reports to `errors`; the others take no sink.
template <typename Panel, typename View> struct ShownView
{
    ErrorSink errors;
    Panel panel;
    View view{&panel};

    ShownView() requires std::constructible_from<Panel, ErrorSink *, QObject *> : panel(&errors) { show(); }
    ShownView() requires(!std::constructible_from<Panel, ErrorSink *, QObject *>) { show(); }

private:
    void show()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
};
