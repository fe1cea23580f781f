/*
 * Builds each cell's editor from the column rule of the `TextTable` behind the index, and passes
 * any other model to the default delegate. Number cells get a `NumericLineEdit` whose own field
 * already holds the cell's text, Choice cells a combo box of the column's choices, and Text cells
 * a plain line with the text limit. An unfinished number is never written: `setModelData` skips
 * it, and `eventFilter` swallows Enter and Tab so the editor stays open.
 */
#include "tablecelldelegate.h"

#include "binders.h"
#include "numericlineedit.h"
#include "panels/fields.h"
#include "panels/texttable.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const TextTable *tableOf(const QModelIndex &index)
{
    // Null for a model that is not a `TextTable`, such as a proxy in front of one.
    return qobject_cast<const TextTable *>(index.model());
}

} // namespace

QWidget *TableCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const TextTable *table = tableOf(index);
    if (!table)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (table->columnRule(index.column())) {
    case TextTable::CellRule::Number: {
        // A field of the editor's own applies the rule keystroke by keystroke, as above the table.
        auto *edit = new NumericLineEdit(parent);
        // The field is parented to the editor, so it goes when the editor is closed.
        edit->setField(new NumericField(table->cell(index.row(), index.column()), edit));
        edit->setFrame(false);
        return edit;
    }
    case TextTable::CellRule::Choice: {
        auto *combo = new QComboBox(parent);
        combo->addItems(table->columnChoices(index.column()));
        styleSelectionList(combo);
        return combo;
    }
    case TextTable::CellRule::Text: {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(int(TextField::maxLength));
        edit->setFrame(false);
        return edit;
    }
    // No editor is made for a Fixed column, so its cells cannot be edited.
    case TextTable::CellRule::Fixed:
        break;
    }
    return nullptr;
}

void TableCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A text that is not among the choices gives index -1, so no item is selected, and
        // `setModelData` then leaves the cell untouched.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        return;
    }
    if (qobject_cast<NumericLineEdit *>(editor))
        return; // its field holds the cell's text already
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TableCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    // When the number is refused, nothing is written.
    if (auto *numeric = qobject_cast<NumericLineEdit *>(editor); numeric && numeric->refuseUnfinished())
        return; // the cell stays as it was, and the hint says why
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TableCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Enter or Tab on an unfinished number keeps the editor open, with the hint, to finish it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *numeric = qobject_cast<NumericLineEdit *>(watched);
        // Returning true keeps the key from the base filter, which would otherwise commit the
        // editor and close it.
        if (numeric && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
            numeric->refuseUnfinished())
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void TableCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Any non-empty mark paints the whole cell in the marked row's colour.
    if (!index.data(TextTable::MarkRole).toString().isEmpty())
        option->backgroundBrush = markedRowColour();
}
