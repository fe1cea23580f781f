/*
 * Builds and reads the requisites tab's controls. The constructor gives every field that has a
 * starting text its own TextField, and gives the ministry a SelectionList, all parented to the
 * panel. text() and texts() read the current values by Field index. The ministry's slot in
 * m_fields stays null, so text() serves that index from the list instead.
 */
#include "requisitespanel.h"

#include "catalog/textlist.h"
#include "fields.h"
#include "projectfields.h"

namespace {

// The texts the fields start with, in the order of the fields; none for the ministry list.
const char *const initialTexts[RequisitesPanel::FieldCount] = {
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
    "Административные и производственные помещения",
    "",
    "",
};

} // namespace

RequisitesPanel::RequisitesPanel(QObject *parent) : Panel(RequisitesTab, parent)
{
    // The null entry for the ministry leaves its m_fields slot null, which textField() then
    // returns.
    for (int k = 0; k < FieldCount; ++k) {
        if (initialTexts[k])
            m_fields[std::size_t(k)] = new TextField(QString::fromUtf8(initialTexts[k]), this);
    }
    m_ministry = new SelectionList(ministryNames(), this);
}

QStringList RequisitesPanel::ministryNames()
{
    // The names are CRLF-separated; their order here is the order of the list's choices.
    return readTextList(
        u"Образование\r\nЗдравоохранение\r\nКультура и искусство\r\nСоциальная политика\r\n"
        u"Управление\r\nСельское хозяйство\r\nФизическая культура\r\n"
        u"Правоохранительная деятельность\r\nГУ по делам ГО и ЧС\r\nСудебная власть\r\nЖКХ\r\n"
        u"Военные комиссариаты\r\nЖилые\r\nПрочие");
}

QString RequisitesPanel::caption(int field)
{
    // Captions come from the Requisites section of ProjectFields, indexed in the same order as the
    // Field enum.
    return field >= 0 && field < FieldCount ? ProjectFields::field(ProjectFields::Requisites, field).captionText()
                                         : QString();
}

TextField *RequisitesPanel::textField(int field) const
{
    return field >= 0 && field < FieldCount ? m_fields[std::size_t(field)] : nullptr;
}

QString RequisitesPanel::text(int field) const
{
    // MinistryField must be checked before textField(), whose slot for it is null and would give
    // an empty text.
    if (field == MinistryField)
        return m_ministry->currentText();
    const TextField *textField = this->textField(field);
    return textField ? textField->text() : QString();
}

QStringList RequisitesPanel::texts() const
{
    QStringList texts;
    texts.reserve(FieldCount);
    // Every index from 0 to FieldCount−1 is read, so the list always holds sixteen entries in tab
    // order.
    for (int k = 0; k < FieldCount; ++k)
        texts.append(text(k));
    return texts;
}
