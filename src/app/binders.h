#pragma once

#include <QList>

class CheckBox;
class Control;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class SelectionList;
class TextField;
class TextTable;

// Binders keep a widget and its field model in step both ways: the model's changes show at once,
// the user's actions go to the model exactly as the batch tool would make them (setText, pick,
// click). Each binding lives as long as both objects do.

// The enabling command: a disabled control is greyed but keeps its content.
void bindEnabled(Control *control, QWidget *widget);

// A single-line field. If the model does not take a text as typed (a numeric field turning an
// empty text into "0"), the line edit shows what the model holds.
void bindTextField(TextField *field, QLineEdit *edit);

// A drop-down list that cannot be typed into, light blue. Only the user's picks reach the model
// as picks; refilling and selecting from the program stay silent.
void bindSelectionList(SelectionList *list, QComboBox *combo);

// A check box: its caption, state and the user's clicks.
void bindCheckBox(CheckBox *box, QCheckBox *check);

// The look of a selection list, for combo boxes that are filled some other way.
void styleSelectionList(QComboBox *combo);

// Shows `table` in `view` as a report-style list: column headers with the given widths, grid
// lines, row numbers from 1 (as messages count rooms), cells of editable columns edited in place
// (double click or F2), whole rows selected, several with Shift and Ctrl, the program's selection
// scrolled into view. The view shows the table's model directly; the selection is kept in step
// both ways: the first row the user selects is the table's selected row, and the program's
// selection (or clearing it) shows in the view.
void bindTextTable(TextTable *table, QTableView *view, const QList<int> &columnWidths);

// The rows selected in `view`, last first (the table's selected row where the view has none).
QList<int> selectedRowsLastFirst(const QTableView *view, const TextTable *table);

// Deletes every row selected in `view` from `table`.
void removeSelectedRows(QTableView *view, TextTable *table);
