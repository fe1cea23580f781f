#include "requisitesview.h"

#include "binders.h"
#include "panels/fields.h"
#include "panels/requisitespanel.h"
#include "viewparts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The captions' column: as wide as the classic layout left before the fields; a longer caption
// breaks into lines within it.
constexpr int captionWidth = 225;
// The fields at the classic size, and the room beside them that the page leaves free then.
constexpr int fieldWidth = 245;
constexpr int freeRight = 315;
// The object's name starts longer than a field is wide: its field reaches this much further into
// the free room.
constexpr int objectNameExtra = 160;

} // namespace

using namespace ViewParts;

RequisitesView::RequisitesView(RequisitesPanel *panel, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("requisitesView"));
    makePage(this);

    // Created top to bottom, which is also the order the Tab key goes. The fields take the
    // width a larger window gives: names and addresses are long.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 25, freeRight - objectNameExtra, 5);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->setColumnMinimumWidth(1, fieldWidth);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, objectNameExtra - grid->horizontalSpacing());
    for (int wire = 0; wire < RequisitesPanel::FieldCount; ++wire) {
        const QString text = RequisitesPanel::caption(wire);
        QLabel *caption = wrappedLabel(this, text, {0, 0, captionWidth, 0});
        caption->setMinimumWidth(captionWidth);
        QWidget *field = nullptr;
        const Control *model = nullptr;
        if (wire == RequisitesPanel::MinistryField) {
            auto *combo = new QComboBox(this);
            combo->setFixedHeight(21);
            bindSelectionList(panel->ministry(), combo);
            combo->setAccessibleName(text);
            field = combo;
            model = panel->ministry();
        } else {
            model = panel->textField(wire);
            field = textEdit(panel->textField(wire), this, {0, 0, fieldWidth, 20}, text);
            field->setFixedHeight(20);
        }
        field->setMinimumWidth(fieldWidth);
        caption->setBuddy(field);
        grid->addWidget(caption, wire, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(field, wire, 1, 1, wire == RequisitesPanel::ObjectNameField ? 2 : 1, Qt::AlignVCenter);
        m_widgets.insert(model, field);
    }
    grid->setRowStretch(RequisitesPanel::FieldCount, 1);
    grid->activate();
}
