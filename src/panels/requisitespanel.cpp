#include "requisitespanel.h"

#include "catalog/textlist.h"
#include "fields.h"
#include "projectfields.h"

namespace {

// The texts the fields start with, in the order of the wires; none for the ministry list.
const char *const initialTexts[RequisitesPanel::WireCount] = {
    "ООО \"Veltrana\"",
    "ул. Заречная, 9",
    "ООО \"Проектный Институт\"",
    "ул. Садовая, 15",
    "Гранков Е. Т.",
    "Лисовец Р. М.",
    "Ростов-на-Дону",
    nullptr,
    "Существующее",
    "-",
    "Природный газ",
    "1968",
    "1970",
};

} // namespace

RequisitesPanel::RequisitesPanel(QObject *parent) : Panel(RequisitesTab, parent)
{
    for (int k = 0; k < WireCount; ++k) {
        if (initialTexts[k])
            m_fields[std::size_t(k)] = new TextField(QString::fromUtf8(initialTexts[k]), this);
    }
    m_ministry = new SelectionList(ministryNames(), this);
}

QStringList RequisitesPanel::ministryNames()
{
    return readTextList(
        u"Образование\r\nЗдравоохранение\r\nКультура и искусство\r\nСоциальная политика\r\n"
        u"Управление\r\nСельское хозяйство\r\nФизическая культура\r\n"
        u"Правоохранительная деятельность\r\nГУ по делам ГО и ЧС\r\nСудебная власть\r\nЖКХ\r\n"
        u"Военные комиссариаты\r\nЖилые\r\nПрочие");
}

QString RequisitesPanel::caption(int wire)
{
    return wire >= 0 && wire < WireCount ? ProjectFields::field(ProjectFields::Requisites, wire).captionText()
                                         : QString();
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
