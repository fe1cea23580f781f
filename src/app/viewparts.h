#pragma once

#include <functional>

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QList>
#include <QString>

#include <initializer_list>

class NumericField;
class QHBoxLayout;
class NumericLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class SelectionList;
class TextField;

// The pieces the tab views are built from. Inside a group box they stand at fixed pixel positions,
// the box keeping its size; the pages place the boxes, buttons and tables with layouts. Where the
// program's font needs more room than a caption was given, the caption grows just enough to be
// read whole.
namespace ViewParts {

// The size every page is drawn for (the classic window's page area); the window gives it more
// when it is made larger, and the page's layout decides who takes it.
inline constexpr QSize pageSize{800, 495};

// A tab page: white, opaque, at the size of the main window's page area; a disabled field is
// greyed but still shows what it holds.
void makePage(QWidget *page);

// The columns of `view` at `widths` while the view is `madeWidth` wide or narrower; a wider view
// gives each column its share of the extra width, in proportion to its own, so that a maximised
// window's table is filled. A column the user drags keeps its width until the view is resized.
void stretchColumns(QTableView *view, const QList<int> &widths, int madeWidth);

// The push buttons side by side, sharing the row's width: each at least as wide as it was made,
// at the height it was made.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons, int spacing, const QMargins &margins);

// A group box drawn the classic way (see ClassicStyle): its caption on the frame line, its
// children placed from the box's own top-left corner, caption included.
QGroupBox *group(QWidget *parent, const QString &title, const QRect &rect);

// A one-line caption at `topLeft`, as large as its text.
QLabel *label(QWidget *parent, const QString &text, const QPoint &topLeft);

// A one-line caption in `rect`, wider or taller where the text needs it.
QLabel *label(QWidget *parent, const QString &text, const QRect &rect);

// A caption broken into lines at word boundaries within `rect`. Where the lines need more height
// than the rectangle has, it grows to the right up to `maxWidth` (0: not at all), then downwards
// as far as needed; a single word longer than the rectangle widens it.
QLabel *wrappedLabel(QWidget *parent, const QString &text, const QRect &rect, int maxWidth = 0);

QPushButton *button(QWidget *parent, const QString &text, const QRect &rect);

// Fields bound both ways to their models; `name` is what assistive technology reads out.
QLineEdit *textEdit(TextField *field, QWidget *parent, const QRect &rect, const QString &name);
NumericLineEdit *numericEdit(NumericField *field, QWidget *parent, const QRect &rect, const QString &name);
QComboBox *selectionList(SelectionList *list, QWidget *parent, const QRect &rect, const QString &name);

// The keyboard order of `widgets`, first to last.
void tabOrder(std::initializer_list<QWidget *> widgets);

// Enter or Return in any of `fields` runs `action`, whatever the field holds (an unfinished
// number too, as a button press would take it).
void onEnter(std::initializer_list<QWidget *> fields, const std::function<void()> &action);

} // namespace ViewParts
