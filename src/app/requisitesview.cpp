#include "requisitesview.h"

#include "binders.h"
#include "panels/fields.h"
#include "panels/requisitespanel.h"
#include "viewparts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int fieldLeft = 240;
constexpr int fieldWidth = 245;

// Where each wire's caption and field stand. A caption with a width is broken into lines within
// that rectangle; the others are as wide as their text.
struct Row
{
    int wire;
    QRect caption;
    int fieldTop;
};

constexpr Row rows[] = {
    {RequisitesPanel::CustomerNameField, {10, 30, 0, 0}, 25},
    {RequisitesPanel::CustomerAddressField, {10, 55, 0, 0}, 50},
    {RequisitesPanel::ContractorNameField, {10, 80, 0, 0}, 75},
    {RequisitesPanel::ContractorAddressField, {10, 105, 0, 0}, 100},
    {RequisitesPanel::DirectorField, {10, 130, 0, 0}, 125},
    {RequisitesPanel::ChiefEngineerField, {10, 155, 0, 0}, 150},
    {RequisitesPanel::CityField, {10, 180, 0, 0}, 175},
    {RequisitesPanel::MinistryField, {5, 210, 0, 0}, 205},
    {RequisitesPanel::ReadinessField, {5, 230, 225, 40}, 250},
    {RequisitesPanel::BasisDocumentField, {5, 280, 227, 42}, 300},
    {RequisitesPanel::FuelField, {5, 330, 170, 15}, 325},
    {RequisitesPanel::ConsumptionStartYearField, {5, 355, 0, 0}, 350},
    {RequisitesPanel::DesignCapacityYearField, {5, 385, 207, 27}, 390},
};

} // namespace

using namespace ViewParts;

RequisitesView::RequisitesView(RequisitesPanel *panel, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("requisitesView"));
    makePage(this);

    // Created top to bottom, which is also the order the Tab key goes.
    for (const Row &row : rows) {
        const QString text = RequisitesPanel::caption(row.wire);
        QLabel *caption = row.caption.width() > 0 ? wrappedLabel(this, text, row.caption)
                                                  : label(this, text, row.caption.topLeft());
        QWidget *field = nullptr;
        const Control *model = nullptr;
        if (row.wire == RequisitesPanel::MinistryField) {
            auto *combo = new QComboBox(this);
            combo->setGeometry(fieldLeft, row.fieldTop, fieldWidth, 21);
            bindSelectionList(panel->ministry(), combo);
            combo->setAccessibleName(text);
            field = combo;
            model = panel->ministry();
        } else {
            model = panel->textField(row.wire);
            field =
                textEdit(panel->textField(row.wire), this, {fieldLeft, row.fieldTop, fieldWidth, 20}, text);
        }
        caption->setBuddy(field);
        // Names and addresses are long: the fields take the width a larger window gives.
        grow(this, field, wider);
        m_widgets.insert(model, field);
    }
}
