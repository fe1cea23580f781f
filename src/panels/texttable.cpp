/*
 * Holds the table as column-wise TextCells plus optional per-row marks, a selected row and an
 * enabled flag, and presents them to views as a flat item model. Every change to the rows is
 * wrapped in the matching begin and end insert or remove calls. Through each of them the mark list
 * stays either empty or exactly one entry per row. Cell edits go through setCell, which checks the
 * column's rule before storing anything. Displayed text passes through shown(), which returns
 * ordinary text untouched and rebuilds only text holding control or bidirectional characters.
 */
#include "texttable.h"

#include "calc/numbertext.h"
#include "fields.h"
#include "report/reporttext.h"

namespace {

// Could the text change how its neighbours read, or hold a control character?
bool needsTaming(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are the C0 controls except tab, DEL with the C1 controls, the bidirectional
        // embeddings and overrides U+202A to U+202E, and the isolates U+2066 to U+2069.
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069))
            return true;
    }
    return false;
}

// userText() for the screen: the same controls closed and replaced, but markup kept as typed.
struct ScreenText
{
    QString text;
    void character(char32_t c) { text += QString::fromUcs4(&c, 1); }
    void entity(const char *e)
    {
        const QLatin1StringView name(e);
        // Entities reported by userText become plain characters again; any name other than "&amp;"
        // or "&lt;" gives '>'.
        text += name == QLatin1StringView("&amp;") ? u'&' : name == QLatin1StringView("&lt;") ? u'<' : u'>';
    }
};

QString shown(const QString &text)
{
    // Most cells hold no such character and come back as they are, without the rebuild.
    if (!needsTaming(text))
        return text;
    ScreenText out;
    userText(text, out);
    return out.text;
}

} // namespace

// Every column starts Fixed with no choices, so no cell is editable until setColumnRule opens its
// column.
TextTable::TextTable(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions), m_rules(captions.size(), CellRule::Fixed),
      m_choices(captions.size()), m_cells(int(captions.size()))
{
}

void TextTable::setColumnRule(int column, CellRule rule, const QStringList &choices)
{
    // A column outside the captions is ignored and every rule stays as it was.
    if (column < 0 || column >= columnCount())
        return;
    m_rules[column] = rule;
    m_choices[column] = choices;
}

TextTable::CellRule TextTable::columnRule(int column) const
{
    return column >= 0 && column < columnCount() ? m_rules.at(column) : CellRule::Fixed;
}

QStringList TextTable::columnChoices(int column) const
{
    return column >= 0 && column < columnCount() ? m_choices.at(column) : QStringList();
}

bool TextTable::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || !m_enabled)
        return false;
    QString taken;
    switch (columnRule(column)) {
    case CellRule::Fixed:
        return false;
    case CellRule::Text:
        if (TextField::tooLong(text))
            return false;
        taken = text;
        break;
    case CellRule::Number:
        // A field of its own applies the rule, so a cell takes exactly what a field would.
        if (text.isEmpty()) {
            taken = QStringLiteral("0");
        } else {
            // A throwaway field validates the text: a refused setText or a value with none rejects
            // the edit, and otherwise the cell stores the value's number text rather than what was
            // typed.
            NumericField field;
            if (!field.setText(text) || field.value().isNone())
                return false;
            taken = field.value().toText();
        }
        break;
    case CellRule::Choice:
        if (!m_choices.at(column).contains(text))
            return false;
        taken = text;
        break;
    }
    // Storing the same text again emits nothing; a real change notifies with no role list, which
    // listeners read as every role having changed.
    if (m_cells.cell(row, column) != taken) {
        m_cells.setCell(row, column, taken);
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
    }
    return true;
}

bool TextTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits from an editor are accepted; writes in any other role are refused.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return setCell(index.row(), index.column(), value.toString());
}

int TextTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

int TextTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.rowCount());
}

QVariant TextTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::ToolTipRole:
        // A marked row's tooltip shows the mark instead of the cell, tamed the same way as
        // displayed text.
        if (const QString mark = rowMark(index.row()); !mark.isEmpty())
            return shown(mark);
        return shown(cell(index.row(), index.column()));
    case MarkRole:
        return rowMark(index.row());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown(cell(index.row(), index.column()));
    // The editor gets the stored text untamed, so opening and committing a cell does not replace
    // it with its screen form.
    case Qt::EditRole:
        return cell(index.row(), index.column());
    default:
        return {};
    }
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the captions fall back to the base model's answer.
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
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A disabled table reports no cell editable, even in ruled columns, matching setCell's
    // refusal.
    if (m_enabled && columnRule(index.column()) != CellRule::Fixed)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList TextTable::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    QStringList cells;
    cells.reserve(columnCount());
    for (int column = 0; column < columnCount(); ++column)
        cells.append(m_cells.cell(index, column).toString());
    return cells;
}

QString TextTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_cells.cell(row, column).toString();
}

void TextTable::reserveRows(int count)
{
    m_cells.reserve(count);
}

void TextTable::appendRows(const TextCells &rows)
{
    // Rows of another width, or none, are ignored, so the column count never changes here.
    if (rows.columnCount() != columnCount() || rows.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.rowCount()) - 1);
    // An empty table takes the whole TextCells by assignment; otherwise each row is appended from
    // views onto the source cells.
    if (m_cells.isEmpty()) {
        m_cells = rows;
    } else {
        QList<QStringView> cells(columnCount());
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column)
                cells[column] = rows.cell(row, column);
            m_cells.appendRow(cells);
        }
    }
    // Marks are padded with empty texts only while some row has one, keeping the list empty or one
    // per row.
    if (!m_marks.isEmpty())
        m_marks.resize(rowCount());
    endInsertRows();
}

void TextTable::appendRow(QStringList cells)
{
    // Padding or cutting to the column count: two cells in a four-column table gain two empty
    // ones, six lose the last two.
    cells.resize(columnCount());
    beginInsertRows({}, rowCount(), rowCount());
    m_cells.appendRow(QList<QStringView>(cells.cbegin(), cells.cend()));
    if (!m_marks.isEmpty())
        m_marks.append(QString());
    endInsertRows();
}

void TextTable::insertRow(int index, QStringList cells)
{
    // An index equal to rowCount appends at the end.
    if (index < 0 || index > rowCount())
        return;
    cells.resize(columnCount());
    // As a removal does: no view sees a selection on a row that moved.
    clearSelection();
    beginInsertRows({}, index, index);
    m_cells.insertRow(index, QList<QStringView>(cells.cbegin(), cells.cend()));
    if (!m_marks.isEmpty())
        m_marks.insert(index, QString());
    endInsertRows();
}

void TextTable::restoreRow(int index, QStringList cells)
{
    if (index < 0 || index >= rowCount())
        return;
    cells.resize(columnCount());
    // Compared after padding, so restoring identical cells emits nothing.
    if (row(index) == cells)
        return;
    // Written straight into the cells, bypassing the column rules and the enabled flag.
    for (int column = 0; column < columnCount(); ++column)
        m_cells.setCell(index, column, cells.at(column));
    // One notice covers the whole row, for both roles that carry its text.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

bool TextTable::removeRow(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    // Clear first so that no view ever sees a selection pointing past the end.
    clearSelection();
    beginRemoveRows({}, index, index);
    m_cells.removeRow(index);
    if (!m_marks.isEmpty())
        m_marks.removeAt(index);
    endRemoveRows();
    return true;
}

bool TextTable::removeRows(int row, int count, const QModelIndex &parent)
{
    // Written as row > rowCount() - count so row + count cannot overflow: with 5 rows, row 3 and
    // count 2 pass, count 3 is refused.
    if (parent.isValid() || count <= 0 || row < 0 || row > rowCount() - count)
        return false;
    // A single row takes the removeRow path, which handles the selection and marks itself.
    if (count == 1)
        return removeRow(row);
    clearSelection();
    beginRemoveRows({}, row, row + count - 1);
    replaceRows(row, count, {});
    if (!m_marks.isEmpty())
        m_marks.remove(row, count);
    endRemoveRows();
    return true;
}

void TextTable::insertRowsAt(int index, const QList<QStringList> &rows)
{
    if (index < 0 || index > rowCount() || rows.isEmpty())
        return;
    // One row goes through insertRow; larger batches are rebuilt once by replaceRows.
    if (rows.size() == 1) {
        insertRow(index, rows.first());
        return;
    }
    clearSelection();
    beginInsertRows({}, index, index + int(rows.size()) - 1);
    replaceRows(index, 0, rows);
    if (!m_marks.isEmpty())
        m_marks.insert(index, rows.size(), QString());
    endInsertRows();
}

void TextTable::replaceRows(int first, int removed, const QList<QStringList> &inserted)
{
    // Rows taken out of or put into the middle one by one would move the rows after them once
    // each; the table is copied once instead, which also drops the texts left behind.
    const qsizetype before = m_cells.rowCount();
    // With 10 rows, first 2, removed 3 and two inserted, rows 0 to 1 are kept, the two added, rows
    // 5 to 9 kept: 9 rows.
    const qsizetype after = before - removed + inserted.size();
    TextCells next(columnCount());
    // The new storage is sized for the final row count, with the current arenaSize per row as the
    // hint for each.
    next.reserve(after, before > 0 ? m_cells.arenaSize() / before : 0);
    QList<QStringView> cells(columnCount());
    const auto keep = [&](qsizetype from, qsizetype to) {
        for (qsizetype row = from; row < to; ++row) {
            for (int column = 0; column < columnCount(); ++column)
                cells[column] = m_cells.cell(row, column);
            next.appendRow(cells);
        }
    };
    keep(0, first);
    for (const QStringList &row : inserted) {
        for (int column = 0; column < columnCount(); ++column)
            cells[column] = column < row.size() ? QStringView(row.at(column)) : QStringView();
        next.appendRow(cells);
    }
    keep(first + removed, before);
    m_cells = std::move(next);
}

void TextTable::select(int index)
{
    // Any index outside the table becomes -1, and selectionChanged fires only when the value
    // actually changes.
    const int next = (index >= 0 && index < rowCount()) ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    emit selectionChanged(m_selected);
}

void TextTable::setEnabled(bool enabled)
{
    // Setting the same state again emits no enabledChanged.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void TextTable::setRowMarks(const QStringList &marks)
{
    bool changed = false;
    bool any = false;
    // marks.value(row) is empty past the list's end, so rows beyond it count as unmarked; changed
    // records any difference from the current marks, any whether a non-empty mark remains.
    for (int row = 0; row < rowCount(); ++row) {
        const QString mark = marks.value(row);
        changed = changed || rowMark(row) != mark;
        any = any || !mark.isEmpty();
    }
    // A table without marks keeps none at all, rather than an empty text for each row.
    if (!any) {
        m_marks.clear();
    } else if (changed) {
        // Three rows and marks ["a"] store ["a", "", ""]; a list longer than the table is cut to
        // its rows.
        m_marks = marks.mid(0, rowCount());
        m_marks.resize(rowCount());
    }
    // Clearing every mark from a marked table also sets changed, so views still hear that the
    // tooltips changed.
    if (changed && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole, MarkRole});
}
