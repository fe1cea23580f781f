#include "gasequipmentpanel.h"

#include "catalog/boilercatalog.h"
#include "projectfields.h"

GasEquipmentPanel::GasEquipmentPanel(QObject *parent)
    : Panel(GasEquipmentTab, parent), m_type(new SelectionList(BoilerCatalog::typeNames(), this)),
      m_power(new NumericField(QStringLiteral("18"), this)),
      m_efficiency(new TextField(QStringLiteral("90"), this)),
      m_count(new TextField(QStringLiteral("1"), this)), m_table(new TextTable(columnCaptions(), this))
{
    // Only the user's pick consults the catalogue: the type selected at start leaves the
    // defaults alone.
    connect(m_type, &SelectionList::picked, this, &GasEquipmentPanel::typePicked);

    // A cell edited in place takes what its field above would.
    m_table->setColumnRule(TypeColumn, TextTable::CellRule::Choice, m_type->items());
    m_table->setColumnRule(PowerColumn, TextTable::CellRule::Number);
    m_table->setColumnRule(EfficiencyColumn, TextTable::CellRule::Text);
    m_table->setColumnRule(CountColumn, TextTable::CellRule::Text);
}

GasEquipmentPanel::~GasEquipmentPanel() = default;

QStringList GasEquipmentPanel::columnCaptions()
{
    QStringList captions;
    for (const ProjectFields::Field &field : ProjectFields::section(ProjectFields::Boilers).fields)
        captions.append(field.columnHeading());
    return captions;
}

BoilerRecord GasEquipmentPanel::boiler(int row) const
{
    const QStringList cells = m_table->row(row);
    if (cells.size() != m_table->columnCount())
        return {};
    return {cells.at(TypeColumn), cells.at(PowerColumn), cells.at(EfficiencyColumn), cells.at(CountColumn)};
}

void GasEquipmentPanel::typePicked(int index)
{
    // The catalogue carries no power: the emptied field turns itself into "0".
    m_power->setText(QString());
    m_efficiency->setText(BoilerCatalog::efficiency(index).value_or(QString()));
}

void GasEquipmentPanel::addBoiler()
{
    // Cells keep exactly what stands in the fields; a power still being typed gives an empty cell.
    m_table->appendRow(
        {m_type->currentText(), m_power->value().toText(), m_efficiency->text(), m_count->text()});
    // The new row is the one the user goes on with.
    m_table->select(m_table->rowCount() - 1);
}

void GasEquipmentPanel::removeBoiler()
{
    m_table->removeRow(m_table->selectedRow());
}
