#include "texttable.h"

TextTable::TextTable(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

int TextTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

int TextTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TextTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::ToolTipRole:
        if (const QString mark = rowMark(index.row()); !mark.isEmpty())
            return mark;
        return cell(index.row(), index.column());
    case MarkRole:
        return rowMark(index.row());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell(index.row(), index.column());
    default:
        return {};
    }
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_captions.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TextTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QStringList TextTable::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return m_rows.at(index);
}

QString TextTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_rows.at(row).at(column);
}

void TextTable::appendRow(QStringList cells)
{
    cells.resize(columnCount());
    beginInsertRows({}, rowCount(), rowCount());
    m_rows.append(std::move(cells));
    m_marks.append(QString());
    endInsertRows();
}

bool TextTable::removeRow(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    // Clear first so that no view ever sees a selection pointing past the end.
    clearSelection();
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    m_marks.removeAt(index);
    endRemoveRows();
    return true;
}

void TextTable::select(int index)
{
    const int next = (index >= 0 && index < rowCount()) ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    emit selectionChanged(m_selected);
}

void TextTable::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void TextTable::enable(const Value &value)
{
    setEnabled(!(value.kind() == Value::Kind::Integer && value.toInteger() == 0));
}

void TextTable::setRowMarks(const QStringList &marks)
{
    bool changed = false;
    for (qsizetype row = 0; row < m_marks.size(); ++row) {
        const QString mark = marks.value(row);
        if (m_marks[row] != mark) {
            m_marks[row] = mark;
            changed = true;
        }
    }
    if (changed && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole, MarkRole});
}
