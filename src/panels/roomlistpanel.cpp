#include "roomlistpanel.h"

#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "catalog/buildingtypecatalog.h"
#include "projectfields.h"

RoomListPanel::RoomListPanel(ErrorSink *errors, QObject *parent)
    : Panel(RoomsTab, parent), m_errors(errors), m_name(new TextField(QStringLiteral("А"), this)),
      m_volume(new NumericField(QStringLiteral("25016"), this)),
      m_temperatureTypes(new SelectionList(BuildingTypeCatalog::temperatureNames(), this)),
      m_temperature(new NumericField(QStringLiteral("18"), this)),
      m_characteristicTypes(new SelectionList(BuildingTypeCatalog::characteristicNames(), this)),
      m_characteristic(new NumericField(QStringLiteral("0.5"), this)),
      m_table(new TextTable(columnCaptions(), this))
{
    // The pass keeps every room's numbers, read once from the cells when the row comes.
    m_pass = new RoomPass(errors, this);
    const auto numbers = [this](int row, auto store) {
        const TextCells &cells = m_table->cells();
        (m_pass->*store)(row, cells.cell(row, VolumeColumn), cells.cell(row, TemperatureColumn),
                         cells.cell(row, CharacteristicColumn));
    };
    connect(m_table, &TextTable::rowsInserted, this, [numbers](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            numbers(row, &RoomPass::insertRoom);
    });
    connect(m_table, &TextTable::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        for (int row = last; row >= first; --row)
            m_pass->removeRoom(row);
    });
    // A cell edited in place: the room's numbers are read again (a change of marks is no edit).
    connect(m_table, &TextTable::dataChanged, this,
            [numbers](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    numbers(row, &RoomPass::setRoom);
            });

    // A cell edited in place takes what its field above would.
    m_table->setColumnRule(NameColumn, TextTable::CellRule::Text);
    for (int column : {VolumeColumn, TemperatureColumn, CharacteristicColumn})
        m_table->setColumnRule(column, TextTable::CellRule::Number);

    // A building type only proposes a value: it is typed into the field, which the user may
    // overtype later; rows already added keep theirs.
    connect(m_temperatureTypes, &SelectionList::picked, this, [this](int index) {
        if (const auto value = BuildingTypeCatalog::temperatureValue(index))
            m_temperature->setText(*value);
    });
    connect(m_characteristicTypes, &SelectionList::picked, this, [this](int index) {
        if (const auto value = BuildingTypeCatalog::characteristicValue(index))
            m_characteristic->setText(*value);
    });
}

RoomListPanel::~RoomListPanel() = default;

QStringList RoomListPanel::columnCaptions()
{
    QStringList captions;
    for (const ProjectFields::Field &field : ProjectFields::section(ProjectFields::Rooms).fields)
        captions.append(field.columnHeading());
    return captions;
}

RoomRecord RoomListPanel::room(int row) const
{
    if (row < 0 || row >= m_table->rowCount())
        return {};
    const TextCells &cells = m_table->cells();
    return {cells.cell(row, NameColumn).toString(), cells.cell(row, VolumeColumn).toString(),
            cells.cell(row, TemperatureColumn).toString(), cells.cell(row, CharacteristicColumn).toString()};
}

void RoomListPanel::appendRooms(const TextCells &rooms)
{
    if (rooms.isEmpty())
        return;
    m_pass->reserveRooms(roomCount() + rooms.rowCount());
    m_table->appendRows(rooms);
    m_table->select(m_table->rowCount() - 1);
}

void RoomListPanel::reserveRooms(int count)
{
    m_table->reserveRows(count);
    m_pass->reserveRooms(count);
}

void RoomListPanel::appendRoom(const RoomRecord &room)
{
    // Appended one by one: a braced list's storage is not checked when memory runs out, where an
    // append's failure throws like any other allocation's.
    QStringList cells;
    cells.reserve(4);
    cells << room.name << room.volume << room.temperature << room.characteristic;
    m_table->appendRow(std::move(cells));
}

void RoomListPanel::addRoom()
{
    // A field holding an unfinished number ("-") has no value and gives an empty cell.
    appendRoom({m_name->text(), m_volume->value().toText(), m_temperature->value().toText(),
                m_characteristic->value().toText()});
    // The new row is the one the user goes on with.
    m_table->select(m_table->rowCount() - 1);
}

void RoomListPanel::removeRoom()
{
    m_table->removeRow(m_table->selectedRow());
}

RoomSummary RoomListPanel::calculate()
{
    recalculate();
    return m_summary;
}

void RoomListPanel::recalculate()
{
    // The failures of a pass are shown once, when it has ended.
    const ErrorSink::Action action(m_errors);
    // A pass asked for while one runs (by whoever hears of its failures) starts the running one
    // again once the current one is done.
    if (m_running) {
        m_restart = true;
        return;
    }
    m_running = true;
    do {
        m_restart = false;
        runPass();
    } while (m_restart);
    m_running = false;
    emit passFinished();
}

void RoomListPanel::runPass()
{
    const RoomPassInputs inputs = m_inputSource ? m_inputSource() : RoomPassInputs();
    if (m_pass->run(inputs, m_table->cells())) {
        // Failed rooms stay marked in the table until the next pass that computes.
        QStringList marks;
        if (m_pass->failedRoomCount() > 0) {
            marks.reserve(m_table->rowCount());
            for (int row = 0; row < m_table->rowCount(); ++row)
                marks.append(roomFailure(row));
        }
        m_table->setRowMarks(marks);
        emit failuresChanged();
    }
    if (m_restart)
        return;
    m_table->clearSelection();
    formTotals(inputs);
}

void RoomListPanel::formTotals(const RoomPassInputs &inputs)
{
    const RoomTotals &totals = m_pass->totals();
    m_summary.heatingMax = inputs.heating ? numberText(totals.heatingMax) : QStringLiteral("0");
    m_summary.ventilationMax = inputs.ventilation ? numberText(totals.ventilationMax) : QStringLiteral("0");
    m_summary.heatingAverage = inputs.heating ? totals.heatingAverage : 0.0;
    m_summary.ventilationAverage = inputs.ventilation ? totals.ventilationAverage : 0.0;
    m_summary.ventilationOn = inputs.ventilation;
    m_summary.failed = m_pass->hasFailures();
}

QString RoomListPanel::roomFailure(int row) const
{
    const std::optional<Failure> failure = m_pass->failure(row);
    return failure ? CalculationError{row, QString(), *failure}.message() : QString();
}
