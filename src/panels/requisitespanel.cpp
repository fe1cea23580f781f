#include "requisitespanel.h"

#include "catalog/textlist.h"
#include "fields.h"

namespace {

struct Row
{
    const char *caption;
    const char *initialText; // none for the ministry list
};

const Row rows[RequisitesPanel::WireCount] = {
    {"Наименование Заказчика", "ООО \"Veltrana\""},
    {"Адрес Заказчика", "ул. Заречная, 9"},
    {"Наименование Подрядчика", "ООО \"Проектный Институт\""},
    {"Адрес Подрядчика", "ул. Садовая, 15"},
    {"Директор Подрядчика", "Гранков Е. Т."},
    {"ГИП Подрядчика", "Лисовец Р. М."},
    {"Город", "Ростов-на-Дону"},
    {"Министерство (ведомство)", nullptr},
    {"Готовность предприятия к использованию топливо энергетических ресурсов (Проектируемое, "
     "реконструируемое)",
     "Существующее"},
    {"На основании какого документа проектируется предприятие (решение Администрации)", "-"},
    {"Вид запрашиваемого топлива", "Природный газ"},
    {"Год начала потребления", "1968"},
    {"Год выхода предприятия на проектную мощность", "1970"},
};

} // namespace

RequisitesPanel::RequisitesPanel(QObject *parent) : Panel(RequisitesTab, parent)
{
    for (int k = 0; k < WireCount; ++k) {
        if (rows[k].initialText)
            m_fields[std::size_t(k)] = new TextField(QString::fromUtf8(rows[k].initialText), this);
    }
    m_ministry = new SelectionList(ministryNames(), this);
}

QStringList RequisitesPanel::ministryNames()
{
    return readTextList(
        u"Образование\r\nЗдравохранение\r\nКультура и искусство\r\nСоциальная политика\r\n"
        u"Управление\r\nСельское хозяйство\r\nФизическая культура\r\n"
        u"Правоохранительная деятельность\r\nГУ по делам ГО и ЧС\r\nСудебная власть\r\nЖКХ\r\n"
        u"Военные комиссариаты\r\nЖилые\r\nПрочие");
}

QString RequisitesPanel::caption(int wire)
{
    return wire >= 0 && wire < WireCount ? QString::fromUtf8(rows[wire].caption) : QString();
}

TextField *RequisitesPanel::textField(int wire) const
{
    return wire >= 0 && wire < WireCount ? m_fields[std::size_t(wire)] : nullptr;
}

QString RequisitesPanel::text(int wire) const
{
    if (wire == MinistryWire)
        return m_ministry->currentText();
    const TextField *field = textField(wire);
    return field ? field->text() : QString();
}

Cable RequisitesPanel::cablePoint(int point) const
{
    return point == RequisitesCablePoint ? requisites() : Cable();
}

Cable RequisitesPanel::requisites() const
{
    std::vector<ValueSource> wires;
    wires.reserve(WireCount);
    for (int k = 0; k < WireCount; ++k)
        wires.push_back([this, k] { return Value(text(k)); });
    return Cable(std::move(wires));
}
