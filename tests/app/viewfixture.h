#pragma once

#include "app/startup.h"
#include "calc/errorsink.h"

#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <QTest>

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

// UTF-8 literals as a list, for comparing with what is shown.
inline QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}

// A panel and its view in a window of their own, shown as the user sees them.
template <typename Panel, typename View> struct ShownView
{
    ErrorSink errors;
    Panel panel{&errors};
    View view{&panel};

    ShownView()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
};
