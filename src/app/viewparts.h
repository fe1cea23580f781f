#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

class NumericField;
class NumericLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SelectionList;
class TextField;

// The pieces the tab views are built from, at fixed pixel positions relative to their parent.
namespace ViewParts {

// A tab page: white, opaque, at the size of the main window's page area.
void makePage(QWidget *page);

// A captioned group box, white like the page.
QGroupBox *group(QWidget *parent, const QString &title, const QRect &rect);

// A caption or unit label. With no size given it takes the size of its text; with a size, a text
// wider than the box wraps at word boundaries. Where the wrapped text needs more lines than the
// box holds, the box grows to the right up to `maxWidth`, then downwards up to `maxHeight`
// (0: no growth that way).
QLabel *label(QWidget *parent, const QString &text, const QPoint &topLeft);
QLabel *label(QWidget *parent, const QString &text, const QRect &rect, int maxWidth = 0, int maxHeight = 0);

QPushButton *button(QWidget *parent, const QString &text, const QRect &rect);

// Fields bound both ways to their models; `name` is what assistive technology reads out.
QLineEdit *textEdit(TextField *field, QWidget *parent, const QRect &rect, const QString &name);
NumericLineEdit *numericEdit(NumericField *field, QWidget *parent, const QRect &rect, const QString &name);
QComboBox *selectionList(SelectionList *list, QWidget *parent, const QRect &rect, const QString &name);

// The keyboard order of `widgets`, first to last.
void tabOrder(std::initializer_list<QWidget *> widgets);

} // namespace ViewParts
