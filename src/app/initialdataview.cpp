/*
 * Builds the initial-data tab: a group of three calculation switches, a centred title, and five
 * groups of numeric fields laid out in two columns, each widget bound to its model on the panel.
 * Inside a group every caption, field and unit stands at fixed pixel coordinates. addRows turns
 * each FieldRow into a caption, a bound NumericLineEdit and, when the field has one, a unit label.
 * Each control and its widget go through remember for widgetFor. The groups are fixed at their
 * sizes before the layouts are built, so the layouts only move them about the page.
 */
#include "initialdataview.h"

#include "appinfo.h"
#include "binders.h"
#include "numericlineedit.h"
#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/fields.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/projectfields.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"
#include "viewparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// fromUtf16 without a length reads up to the terminating null, which every u"" literal passed here
// has.
QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

} // namespace

using namespace ViewParts;

InitialDataView::InitialDataView(InitialDataPanel *panel, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("initialDataView"));
    makePage(this);

    // Created in the order the Tab key goes: the switches, then the left column of groups top to
    // bottom, then the right column.
    const SwitchGroup *switches = panel->switches();
    QGroupBox *switchGroup = addGroup(u"Выполнять расчет для", {5, 0, 733, 39});
    // One table of box and geometry lets a single loop create, bind, size and remember all three
    // check boxes.
    const struct
    {
        CheckBox *box;
        QRect geometry;
    } checks[] = {
        {switches->heating(), {90, 15, 95, 20}},
        {switches->hotWater(), {305, 15, 145, 20}},
        {switches->ventilation(), {585, 15, 90, 20}},
    };
    for (const auto &check : checks) {
        auto *widget = new QCheckBox(switchGroup);
        // The geometry is a minimum. A box given 90 pixels whose hint is 104 grows to 104, and
        // none is ever narrowed.
        widget->setGeometry(check.geometry);
        bindCheckBox(check.box, widget);
        // Wider than given where the caption needs it.
        if (widget->sizeHint().width() > widget->width())
            widget->resize(widget->sizeHint().width(), widget->height());
        // Recorded so widgetFor finds the check box that shows this switch.
        remember(check.box, widget);
    }

    m_title = label(this, text(u"Климатологические данные района строительства"), QPoint(180, 39));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(12);
    m_title->setFont(titleFont);
    QPalette titleColours = m_title->palette();
    titleColours.setColor(QPalette::WindowText, AppInfo::navy);
    m_title->setPalette(titleColours);
    // The 12-point font changes the size hint, so the label is sized again after the font and
    // colour are set.
    m_title->resize(m_title->sizeHint());

    const ConstructionSiteGroup *site = panel->site();
    // In each row the combo's top is 15 pixels below its caption's top (11 → 26, 46 → 61, 81 →
    // 96).
    QGroupBox *siteGroup = addGroup(u"1. Место Строительства", {10, 60, 348, 123});
    const struct
    {
        ProjectFields::SiteField field;
        QRect captionRect;
        SelectionList *list;
        int top;
    } lists[] = {
        {ProjectFields::CountryField, {5, 11, 40, 15}, site->countryList(), 26},
        {ProjectFields::RegionField, {5, 46, 77, 15}, site->regionList(), 61},
        {ProjectFields::SettlementField, {5, 81, 99, 15}, site->settlementList(), 96},
    };
    for (const auto &list : lists) {
        QLabel *caption = label(
            siteGroup, ProjectFields::field(ProjectFields::Site, list.field).captionText(), list.captionRect);
        auto *combo = new QComboBox(siteGroup);
        // The combo width is the same for every row. Only the top comes from the table.
        combo->setGeometry(5, list.top, 330, 21);
        bindSelectionList(list.list, combo);
        caption->setBuddy(combo);
        // The combo's accessible name is the caption's text, so a screen reader announces what the
        // visible caption says.
        combo->setAccessibleName(caption->text());
        remember(list.list, combo);
    }

    const DesignTemperatureGroup *design = panel->designTemperatures();
    // A group whose fields come from the field table takes its title from initialDataGroup of its
    // first field.
    QGroupBox *designGroup = addGroup(
        ProjectFields::initialDataGroup(ProjectFields::HeatingDesignTemperatureField), {10, 185, 348, 136});
    // The correction coefficient row has an empty unit position. addRows reads unitPos only when
    // the field shows a unit, so an empty point would put a unit label at the group's corner.
    addRows(designGroup,
            {
                {ProjectFields::HeatingDesignTemperatureField,
                 {5, 15, 229, 22},
                 false,
                 design->heatingDesignTemperature(),
                 {235, 15, 35, 21},
                 {275, 20}},
                {ProjectFields::VentilationDesignTemperatureField,
                 {5, 45, 229, 22},
                 false,
                 design->ventilationDesignTemperature(),
                 {235, 45, 35, 21},
                 {275, 50}},
                {ProjectFields::CorrectionCoefficientField,
                 {5, 80, 214, 22},
                 false,
                 design->correctionCoefficient(),
                 {235, 80, 35, 21},
                 {}},
                {ProjectFields::SpecificHeatingCharacteristicField,
                 {5, 110, 229, 22},
                 false,
                 design->specificHeatingCharacteristic(),
                 {235, 105, 35, 21},
                 {275, 110}},
            });

    const HeatingPeriodGroup *period = panel->heatingPeriod();
    // At 165 pixels high, this group has room for a sixth row at 145.
    QGroupBox *periodGroup =
        addGroup(ProjectFields::initialDataGroup(ProjectFields::HeatingDaysField), {10, 323, 349, 165});
    // None of these captions wraps. Each caption's top is close to its field's top, and each unit
    // stands at x = 280.
    addRows(periodGroup,
            {
                {ProjectFields::HeatingDaysField,
                 {5, 20, 108, 17},
                 false,
                 period->heatingDays(),
                 {235, 15, 35, 20},
                 {280, 20}},
                {ProjectFields::HeatingMeanTemperatureField,
                 {5, 40, 174, 17},
                 false,
                 period->heatingMeanTemperature(),
                 {235, 40, 35, 20},
                 {280, 45}},
                {ProjectFields::ColdestMonthTemperatureField,
                 {5, 65, 198, 17},
                 false,
                 period->coldestMonthTemperature(),
                 {235, 65, 35, 20},
                 {280, 65}},
                {ProjectFields::BoilerHouseEfficiencyField,
                 {5, 95, 60, 17},
                 false,
                 period->boilerEfficiency(),
                 {235, 90, 35, 20},
                 {280, 95}},
                {ProjectFields::OwnNeedsField,
                 {5, 120, 164, 17},
                 false,
                 period->ownNeeds(),
                 {235, 115, 35, 20},
                 {280, 120}},
                // Below the classic group, which had no field for it: the group is as much taller as
                // group 2 above it gave up.
                {ProjectFields::NetworkLossesField,
                 {5, 145, 174, 17},
                 false,
                 period->networkLosses(),
                 {235, 140, 35, 20},
                 {280, 145}},
            });

    // Groups 4 and 5: each unit stands 5 pixels below the top of its field.
    const HotWaterGroup *water = panel->hotWater();
    // Group 4 is the tallest of the right column at 310 pixels.
    QGroupBox *waterGroup =
        addGroup(ProjectFields::initialDataGroup(ProjectFields::HotWaterHoursField), {365, 60, 375, 310});
    // Most captions here are marked wrapped and are 27 or 32 pixels tall, room for two lines
    // beside a 20-pixel field.
    addRows(waterGroup,
            {
                {ProjectFields::HotWaterHoursField,
                 {4, 19, 79, 17},
                 false,
                 water->operatingHours(),
                 {235, 15, 35, 20},
                 {275, 20}},
                {ProjectFields::HotWaterHeatingDaysField,
                 {5, 35, 169, 27},
                 true,
                 water->heatingPeriodDays(),
                 {235, 40, 35, 20},
                 {275, 45}},
                {ProjectFields::HotWaterSummerDaysField,
                 {5, 65, 172, 27},
                 true,
                 water->summerDays(),
                 {235, 70, 35, 20},
                 {275, 75}},
                {ProjectFields::HeatingColdWaterTemperatureField,
                 {5, 95, 179, 27},
                 true,
                 water->heatingColdWaterTemperature(),
                 {235, 100, 35, 20},
                 {275, 105}},
                {ProjectFields::SummerColdWaterTemperatureField,
                 {5, 125, 182, 27},
                 true,
                 water->summerColdWaterTemperature(),
                 {235, 130, 35, 20},
                 {275, 135}},
                {ProjectFields::SeasonalCoefficientField,
                 {5, 155, 221, 32},
                 true,
                 water->seasonalCoefficient(),
                 {235, 160, 35, 20},
                 {}},
                {ProjectFields::PipeCoefficientField,
                 {5, 185, 210, 27},
                 true,
                 water->pipeCoefficient(),
                 {235, 190, 35, 20},
                 {}},
                {ProjectFields::DailyNormField,
                 {5, 215, 208, 27},
                 true,
                 water->dailyNorm(),
                 {235, 220, 35, 20},
                 {275, 225}},
                {ProjectFields::HourlyNormField,
                 {5, 245, 207, 27},
                 true,
                 water->hourlyNorm(),
                 {235, 250, 35, 20},
                 {275, 255}},
                {ProjectFields::PeopleCountField,
                 {5, 290, 212, 17},
                 false,
                 water->peopleCount(),
                 {235, 285, 35, 20},
                 {275, 290}},
            });

    const VentilationGroup *ventilation = panel->ventilation();
    // Group 5 starts at y = 380, 10 pixels below group 4's bottom (60 + 310), which matches the
    // right column's spacing.
    QGroupBox *ventilationGroup = addGroup(
        ProjectFields::initialDataGroup(ProjectFields::VentilationCharacteristicField), {365, 380, 375, 108});
    // The days-off caption is 42 pixels tall for three lines, and its field sits lower, at 75, to
    // stand beside them.
    addRows(ventilationGroup,
            {
                {ProjectFields::VentilationCharacteristicField,
                 {5, 20, 188, 17},
                 false,
                 ventilation->specificVentilationCharacteristic(),
                 {230, 15, 35, 20},
                 {270, 20}},
                {ProjectFields::VentilationHoursField,
                 {5, 40, 121, 17},
                 false,
                 ventilation->operatingHours(),
                 {230, 40, 35, 20},
                 {270, 45}},
                {ProjectFields::DaysOffField,
                 {5, 60, 199, 42},
                 true,
                 ventilation->daysOff(),
                 {230, 75, 35, 20},
                 {270, 80}},
            });

    // The groups keep the size their fields are placed for: the switches on top, the title
    // centred under them, then two columns. A larger window keeps the form together, centred
    // across the page and at its top.
    for (QGroupBox *box : {switchGroup, siteGroup, designGroup, periodGroup, waterGroup, ventilationGroup})
        box->setFixedSize(box->size());
    // Spacing of 2 in the left column and 10 in the right keeps the gaps between groups close to
    // those their placed coordinates give.
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *right = new QVBoxLayout;
    right->setSpacing(10);
    for (QGroupBox *box : {siteGroup, designGroup, periodGroup})
        left->addWidget(box, 0, Qt::AlignLeft);
    for (QGroupBox *box : {waterGroup, ventilationGroup})
        right->addWidget(box, 0, Qt::AlignLeft);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addSpacing(5);
    columns->addLayout(left);
    columns->addSpacing(6);
    columns->addLayout(right);
    // The switches come first, then the title, then the two columns.
    auto *form = new QVBoxLayout;
    form->setSpacing(0);
    form->addWidget(switchGroup, 0, Qt::AlignLeft);
    form->addWidget(m_title, 0, Qt::AlignHCenter);
    // The title and this spacing together take 21 pixels when the title is shorter. A 19-pixel
    // title gets 2 pixels of space, and a 24-pixel title gets none, so the columns move down by 3.
    form->addSpacing(std::max(0, 21 - m_title->height()));
    form->addLayout(columns);
    // The stretch under the form keeps it at the top of a taller page.
    form->addStretch(1);
    auto *page = new QHBoxLayout(this);
    // The margins keep a 740 by 488 area of pageSize for the form and take up the page's extra
    // size beyond it.
    page->setContentsMargins(5, 0, pageSize.width() - 740, pageSize.height() - 488);
    page->setSpacing(0);
    // Equal stretches on both sides centre the form across a wider page.
    page->addStretch(1);
    page->addLayout(form);
    page->addStretch(1);
    // Activating applies the geometry at once, before the page is first shown.
    page->activate();
}

QGroupBox *InitialDataView::addGroup(const char16_t *caption, const QRect &geometry)
{
    // Only converts the literal and delegates, so both overloads make the same kind of group.
    return addGroup(text(caption), geometry);
}

QGroupBox *InitialDataView::addGroup(const QString &caption, const QRect &geometry)
{
    return group(this, caption, geometry);
}

void InitialDataView::addRows(QWidget *group, std::initializer_list<FieldRow> rows)
{
    for (const FieldRow &row : rows) {
        const ProjectFields::Field &field = ProjectFields::field(ProjectFields::InitialData, row.field);
        const QString caption = field.captionText();
        // Wrapped rows go through wrappedLabel and the rest through label, and every caption is
        // the field's captionText.
        QLabel *captionLabel = row.wrapped ? wrappedLabel(group, caption, row.captionRect)
                                           : label(group, caption, row.captionRect);
        // The edit's accessible name is the field's name, not its caption text.
        NumericLineEdit *edit = numericEdit(row.control, group, row.fieldRect, field.name());
        captionLabel->setBuddy(edit);
        // The unit is used only when non-empty; it then serves as both the visible label at
        // unitPos and the edit's accessible description.
        if (const QString unit = field.shownUnit(); !unit.isEmpty()) {
            label(group, unit, row.unitPos);
            edit->setAccessibleDescription(unit);
        }
        // Each edit is recorded under its NumericField, so widgetFor can return it.
        remember(row.control, edit);
    }
}
