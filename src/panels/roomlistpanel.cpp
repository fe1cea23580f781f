#include "roomlistpanel.h"

#include "calc/numbertext.h"
#include "catalog/buildingtypecatalog.h"

RoomListPanel::RoomListPanel(ErrorSink *errors, QObject *parent)
    : Panel(RoomsTab, parent), m_name(new TextField(QStringLiteral("А"), this)),
      m_volume(new NumericField(QStringLiteral("25016"), this)),
      m_temperatureTypes(new SelectionList(BuildingTypeCatalog::temperatureNames(), this)),
      m_temperature(new NumericField(QStringLiteral("18"), this)),
      m_characteristicTypes(new SelectionList(BuildingTypeCatalog::characteristicNames(), this)),
      m_characteristic(new NumericField(QStringLiteral("0.5"), this)),
      m_table(new TextTable(columnCaptions(), this))
{
    RoomPassInputs inputs;
    inputs.outdoorTemperature = [this] { return input(OutdoorTemperatureInput); };
    inputs.correction = [this] { return input(CorrectionInput); };
    inputs.ventilationCharacteristic = [this] { return input(VentilationCharacteristicInput); };
    inputs.meanTemperature = [this] { return input(MeanTemperatureInput); };
    inputs.ventilationOutdoorTemperature = [this] { return ventilationOutdoorTemperature(); };
    m_pass = new RoomPass(std::move(inputs), errors, this);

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
    return {QStringLiteral("Литер (наименование)"), QStringLiteral("Объем (м3)"),
            QStringLiteral("Температура (*С)"), QStringLiteral("удельная тепловая характеристика")};
}

void RoomListPanel::command(int point, const Value &value)
{
    switch (point) {
    case BringToFront:
        bringToFront();
        break;
    case VentilationState:
        setVentilationState(value);
        break;
    case Recalculate:
        recalculate();
        break;
    case HeatingState:
        setHeatingState(value);
        break;
    default:
        break;
    }
}

Value RoomListPanel::valuePoint(int point) const
{
    switch (point) {
    case HeatingMaxTotal:
        return Value(m_heatingMaxTotal);
    case VentilationMaxTotal:
        return Value(m_ventilationMaxTotal);
    case IndoorTemperature:
        return m_temperature->value();
    case OutdoorTemperature:
        return input(OutdoorTemperatureInput);
    case RoomCount:
        return Value(std::int64_t(lists().names.size()));
    case VentilationRoomCount:
        return Value(std::int64_t(lists().ventilationNames.size()));
    default:
        return {};
    }
}

QStringList RoomListPanel::listPoint(int point) const
{
    const RoomLists &l = lists();
    switch (point) {
    case Names:
        return l.names;
    case HeatingMaxList:
        return l.heatingMax;
    case CharacteristicList:
        return l.characteristics;
    case TemperatureList:
        return l.temperatures;
    case VolumeList:
        return l.volumes;
    case HeatingAverageList:
        return l.heatingAverage;
    case VentilationNames:
        return l.ventilationNames;
    case VentilationMaxList:
        return l.ventilationMax;
    case VentilationAverageList:
        return l.ventilationAverage;
    default:
        return {};
    }
}

RoomRecord RoomListPanel::room(int row) const
{
    const QStringList cells = m_table->row(row);
    if (cells.size() != m_table->columnCount())
        return {};
    return {cells.at(NameColumn), cells.at(VolumeColumn), cells.at(TemperatureColumn),
            cells.at(CharacteristicColumn)};
}

void RoomListPanel::appendRoom(const RoomRecord &room)
{
    m_table->appendRow({room.name, room.volume, room.temperature, room.characteristic});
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

bool RoomListPanel::isOn(const Value &state)
{
    return (state.kind() == Value::Kind::Integer && state.toInteger() == 1) ||
           (state.kind() == Value::Kind::Text && state.toText() == QStringLiteral("1"));
}

void RoomListPanel::setVentilationState(const Value &state)
{
    m_ventilationState = state;
}

void RoomListPanel::setHeatingState(const Value &state)
{
    m_heatingState = state;
}

Value RoomListPanel::ventilationOutdoorTemperature() const
{
    const Value ventilation = input(VentilationTemperatureInput);
    return ventilation.isNone() ? input(OutdoorTemperatureInput) : ventilation;
}

void RoomListPanel::recalculate()
{
    // A pass asked for while one runs (from inside an error report or an announcement) starts
    // the running one again from the first row once the current row is done.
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
    m_pass->clear();
    m_pass->reserve(m_table->rowCount());
    // The row count is read anew for every row: the table may change while an error is reported.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        m_pass->addRoom(room(row));
        if (m_restart)
            return;
    }
    m_table->clearSelection();
    formTotals();
}

void RoomListPanel::announce(Event point, const Value &value)
{
    emit eventRaised(point, value);
}

void RoomListPanel::formTotals()
{
    const RoomLists l = lists(); // a copy: announcements may reach code that starts a new pass
    const bool heating = isHeatingOn();
    const bool ventilation = isVentilationOn();

    m_heatingMaxTotal = heating ? numberText(RoomPass::sum(l.heatingMax)) : QStringLiteral("0");
    m_ventilationMaxTotal = ventilation ? numberText(RoomPass::sum(l.ventilationMax)) : QStringLiteral("0");

    // The receiver keeps the last running sum, so an empty list is announced once with 0.
    const auto announceRunningSum = [this](Event point, const QStringList &items) {
        double total = 0.0;
        if (items.isEmpty())
            announce(point, Value(total));
        for (const QString &item : items) {
            total += readNumber(item);
            announce(point, Value(total));
        }
    };

    if (heating)
        announceRunningSum(HeatingAverageTotal, l.heatingAverage);
    else
        announce(HeatingAverageTotal, Value(0.0));

    if (ventilation)
        announceRunningSum(VentilationAverageTotal, l.ventilationAverage);
    else
        announce(VentilationAverageOff, Value(QStringLiteral("0")));
}
