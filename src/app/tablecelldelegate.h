#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Edits a cell of a TextTable in place with the editor of the field it was typed into: a numeric
// line edit for a number column, a drop-down for a choice column, a line edit limited to a field's
// length for a text column. The table's own rule decides what is taken, so the window, the batch
// tool and the tests share it; Enter commits and Esc cancels, as in any item view.
class TableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The background of a marked row (a room that failed in the last pass); its tooltip says why.
    static QColor markedRowColour() { return QColor(255, 205, 205); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
