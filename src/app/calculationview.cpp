#include "calculationview.h"

#include "appinfo.h"
#include "calc/numbertext.h"
#include "numericlineedit.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "splashwindow.h"
#include "viewparts.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace ViewParts;

namespace {

// One row of a result group: caption, field, unit.
struct ResultRow
{
    QString caption;
    QRect captionRect;
    int fieldTop;
    QString unit;
    int unitTop;
    int unitWidth;
    QString name; // what assistive technology reads out for the field
};

// The result fields reach further left than the classic layout's 50 pixels, into the free space
// after the captions, and as far right as the unit labels leave room, so that a result shows whole
// at the program's font: a number of 15 significant digits below 1 ("0.00276354666666667"), or one
// of that many digits with its sign. Only a result beyond those (a volume typed as 1e20) scrolls in
// its field; its tooltip always has the whole text.
struct FieldColumn
{
    int right;    // the field's right edge
    int minWidth; // the classic width
    int unitLeft;
};

const QStringList &widestResults()
{
    static const QStringList texts{QStringLiteral("0.00276354666666667"), QStringLiteral("-1234567890.12345"),
                                   QStringLiteral("-0.123456789012345")};
    return texts;
}

// The width a line edit needs to show `text` whole: its frame and the margins it keeps inside.
int fieldWidthFor(const QWidget *group, const QStringList &texts)
{
    const QFontMetrics metrics = group->fontMetrics();
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 10;
}

int fieldLeft(const QWidget *group, const FieldColumn &column)
{
    return column.right - std::max(column.minWidth, fieldWidthFor(group, widestResults()));
}

QLineEdit *resultField(TextField *field, QWidget *group, const FieldColumn &column, int top,
                       const QString &name)
{
    const int left = fieldLeft(group, column);
    // Results are numbers: a result field refuses what its numeric field refuses, as it is typed.
    const QRect rect(left, top, column.right - left, 20);
    auto *numeric = qobject_cast<NumericField *>(field);
    QLineEdit *edit = numeric ? static_cast<QLineEdit *>(numericEdit(numeric, group, rect, name))
                              : textEdit(field, group, rect, name);
    // Enter ends an overtype: the group reacts to every keystroke already, so what is left is to
    // show the text as a calculated result is shown, from its first digit.
    QObject::connect(edit, &QLineEdit::returnPressed, field, [field, edit] {
        if (field->text() != edit->text())
            field->setText(edit->text());
        edit->setToolTip(edit->text());
        edit->setCursorPosition(0);
    });
    // A result written by the calculation is shown from its first digit, and whole on hover.
    const auto showStart = [edit] {
        edit->setToolTip(edit->text());
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    };
    showStart();
    QObject::connect(field, &TextField::textChanged, edit, showStart);
    return edit;
}

QList<QLineEdit *> resultRows(QWidget *group, const QList<ResultRow> &rows, const FieldColumn &column,
                              const std::function<TextField *(int)> &fieldOf)
{
    QList<QLineEdit *> edits;
    for (int i = 0; i < rows.size(); ++i) {
        const ResultRow &row = rows.at(i);
        QLineEdit *edit = resultField(fieldOf(i), group, column, row.fieldTop, row.name);
        // Long captions wrap; where the given box is too short for the lines, it widens into the
        // free space before the field.
        QLabel *caption = wrappedLabel(group, row.caption, row.captionRect,
                                       fieldLeft(group, column) - 4 - row.captionRect.left());
        caption->setBuddy(edit);
        label(group, row.unit, QRect(column.unitLeft, row.unitTop, row.unitWidth, 17));
        edits.append(edit);
    }
    return edits;
}

} // namespace

QFont CalculationView::savedMessageFont()
{
    QFont font = messageFont();
    font.setPointSize(10);
    return font;
}

QFont CalculationView::messageFont()
{
    QFont font = SplashWindow::brandFont();
    font.setPointSize(18);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

CalculationPanel *CalculationView::panel() const
{
    return m_panel;
}

CalculationView::CalculationView(CalculationPanel *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("CalculationView"));
    makePage(this);

    m_run = [panel] { panel->calculate(); };
    m_calculate = button(this, CalculationPanel::calculateCaption(), {5, 0, 355, 20});
    m_calculate->setToolTip(QStringLiteral("Выполнить расчет (F9)"));
    connect(m_calculate, &QPushButton::clicked, this, &CalculationView::calculate);

    const QString kcal = QStringLiteral("ккал/час");
    const QString gcalHour = QStringLiteral("Гкал/час");
    const QString gcalYear = QStringLiteral("Гкал/год");

    MaxLoadsGroup *maxLoads = panel->maxLoads();
    m_maxLoadsGroup = group(this, MaxLoadsGroup::title(), {5, 20, 355, 245});
    m_maxLoads = resultRows(
        m_maxLoadsGroup,
        {
            {QStringLiteral("1. На отопление"),
             {15, 30, 86, 17},
             30,
             kcal,
             35,
             50,
             QStringLiteral("Максимальная нагрузка на отопление, ккал/час")},
            {QStringLiteral("2. На горячее водоснабжение"),
             {15, 60, 156, 17},
             55,
             kcal,
             60,
             50,
             QStringLiteral("Максимальная нагрузка на горячее водоснабжение, ккал/час")},
            {QStringLiteral("3. На вентиляцию"),
             {15, 80, 94, 17},
             80,
             kcal,
             85,
             50,
             QStringLiteral("Максимальная нагрузка на вентиляцию, ккал/час")},
            {QStringLiteral("4. Общий максимальный часовой расход тепла"),
             {15, 105, 140, 32},
             115,
             kcal,
             120,
             50,
             QStringLiteral("Общий максимальный часовой расход тепла, ккал/час")},
            {QStringLiteral(
                 "5. Общий максимальный часовой расход тепла с учетом тепловых потерь в сетях и на "
                 "собственные нужды"),
             {15, 150, 142, 57},
             175,
             kcal,
             180,
             50,
             QStringLiteral(
                 "Общий максимальный часовой расход тепла с учетом потерь и собственных нужд, ккал/час")},
            {QStringLiteral("6. Общий расход газа"),
             {15, 205, 115, 17},
             205,
             QStringLiteral("нм3/час"),
             210,
             46,
             QStringLiteral("Общий расход газа, нм3/час")},
        },
        {301, 95, 305}, [maxLoads](int row) { return maxLoads->row(row); });
    // The boilers against the load, under the gas they burn for it.
    m_boilerCheck = new QLabel(m_maxLoadsGroup);
    m_boilerCheck->setObjectName(QStringLiteral("boilerCheck"));
    m_boilerCheck->setTextFormat(Qt::PlainText);
    m_boilerCheck->setGeometry(12, 227, 340, 16);
    connect(panel, &CalculationPanel::calculated, this, &CalculationView::showBoilerCheck);
    connect(panel, &CalculationPanel::boilersChanged, this, &CalculationView::showBoilerCheck);

    AverageHeatGroup *averageHeat = panel->averageHeat();
    m_averageHeatGroup = group(this, AverageHeatGroup::title(), {415, 0, 347, 263});
    m_averageHeat =
        resultRows(m_averageHeatGroup,
                   {
                       {QStringLiteral("На отопление"),
                        {20, 30, 74, 17},
                        25,
                        gcalHour,
                        30,
                        50,
                        QStringLiteral("Среднечасовой расход тепла на отопление, Гкал/час")},
                       {QStringLiteral("Годовой"),
                        {20, 60, 46, 17},
                        55,
                        gcalYear,
                        60,
                        50,
                        QStringLiteral("Годовой расход тепла на отопление, Гкал/год")},
                       {QStringLiteral("На вентиляцию"),
                        {20, 90, 82, 17},
                        85,
                        gcalHour,
                        90,
                        50,
                        QStringLiteral("Среднечасовой расход тепла на вентиляцию, Гкал/час")},
                       {QStringLiteral("Годовой"),
                        {20, 120, 46, 17},
                        115,
                        gcalYear,
                        120,
                        50,
                        QStringLiteral("Годовой расход тепла на вентиляцию, Гкал/год")},
                       {QStringLiteral("На ГВС (лето)"),
                        {20, 155, 74, 17},
                        150,
                        gcalHour,
                        155,
                        50,
                        QStringLiteral("Среднечасовой расход тепла на ГВС летом, Гкал/час")},
                       {QStringLiteral("На ГВС (зима)"),
                        {20, 185, 73, 17},
                        180,
                        gcalHour,
                        185,
                        50,
                        QStringLiteral("Среднечасовой расход тепла на ГВС зимой, Гкал/час")},
                       {QStringLiteral("Годовой"),
                        {20, 215, 46, 17},
                        210,
                        gcalYear,
                        215,
                        50,
                        QStringLiteral("Годовой расход тепла на ГВС, Гкал/год")},
                   },
                   {270, 110, 275}, [averageHeat](int field) { return averageHeat->field(field); });

    AnnualFuelGroup *annualFuel = panel->annualFuel();
    m_annualFuelGroup = group(this, AnnualFuelGroup::title(), {5, 265, 357, 214});
    const QString fuelCaption = QStringLiteral("Общий годовой расход натурального топлива (газа)");
    const FieldColumn fuelColumn{275, 110, 280};
    m_annualFuel = resultRows(m_annualFuelGroup,
                              {
                                  {QStringLiteral("Суммарный расход тепла"),
                                   {20, 25, 103, 30},
                                   27,
                                   gcalYear,
                                   32,
                                   50,
                                   QStringLiteral("Суммарный расход тепла потребителями, Гкал/год")},
                                  {AnnualFuelGroup::heatProducedCaption(),
                                   {20, 55, 103, 30},
                                   57,
                                   gcalYear,
                                   62,
                                   50,
                                   QStringLiteral("Выработка тепла котельной, Гкал/год")},
                                  {fuelCaption,
                                   {15, 87, 136, 42},
                                   87,
                                   QStringLiteral("млн. нм3 год"),
                                   92,
                                   70,
                                   QStringLiteral("Годовой расход газа, млн. нм3 в год")},
                              },
                              fuelColumn, [annualFuel](int field) { return annualFuel->field(field); });
    // The conventional fuel shares the gas row's caption.
    QLineEdit *conventional =
        resultField(annualFuel->field(AnnualFuelGroup::ConventionalFuelField), m_annualFuelGroup, fuelColumn,
                    112, QStringLiteral("Годовой расход условного топлива, тыс. т у.т. в год"));
    label(m_annualFuelGroup, QStringLiteral("тыс.тут. в год"), QRect(fuelColumn.unitLeft, 117, 73, 17));
    m_annualFuel.append(conventional);

    // The rest of the heat balance: the consumers' heat and the heat produced stand in the fields
    // (rows 4 and 5, and above), the own needs and the networks' losses here.
    m_balance = new QLabel(m_annualFuelGroup);
    m_balance->setObjectName(QStringLiteral("heatBalance"));
    m_balance->setTextFormat(Qt::RichText);
    m_balance->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_balance->setGeometry(12, 137, 340, 42);
    connect(panel, &CalculationPanel::calculated, this, &CalculationView::showBalance);
    for (TextField *field : {maxLoads->row(MaxLoadsGroup::TotalRow), annualFuel->field(AnnualFuelGroup::TotalHeatField)})
        connect(field, &TextField::textChanged, this, &CalculationView::showBalance);

    // Rooms that failed are not in the totals above; the line says so and leads to them.
    m_leftOut = new QLabel(m_annualFuelGroup);
    m_leftOut->setObjectName(QStringLiteral("leftOutRooms"));
    m_leftOut->setTextFormat(Qt::RichText);
    m_leftOut->setWordWrap(true);
    m_leftOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_leftOut->setGeometry(15, 180, 330, 30);
    m_leftOut->setToolTip(QStringLiteral("Показать эти помещения на вкладке «Характеристики помещений»"));
    m_leftOut->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_leftOut, &QLabel::linkActivated, this, &CalculationView::leftOutRoomsRequested);
    m_leftOut->hide();

    PrintGroup *print = panel->printGroup();
    m_printGroup = group(this, PrintGroup::title(), {415, 265, 348, 214});
    m_print = button(m_printGroup, PrintGroup::buttonCaption(), {15, 35, 325, 30});
    m_print->setToolTip(PrintGroup::buttonCaption() + QStringLiteral(" (Ctrl+P)"));
    connect(m_print, &QPushButton::clicked, this, &CalculationView::print);

    // Shown while the results are out of date: the inputs changed after the calculation.
    m_stale = new QLabel(staleText(), m_printGroup);
    m_stale->setObjectName(QStringLiteral("staleResults"));
    m_stale->setWordWrap(true);
    m_stale->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stale->setGeometry(15, 67, 325, 27);
    QPalette warning = m_stale->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_stale->setPalette(warning);
    m_stale->hide();

    m_message = new QLabel(m_printGroup);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setFont(messageFont());
    QPalette colours = m_message->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, AppInfo::navy);
    m_message->setPalette(colours);
    m_message->setAutoFillBackground(true);
    // Two lines of the wait message in this font are a little taller than the classic 70 pixels.
    const int twoLines =
        m_message->fontMetrics()
            .boundingRect(QRect(0, 0, 320, 10000), Qt::TextWordWrap, PrintGroup::waitMessage())
            .height();
    m_message->setGeometry(20, 95, 320, std::max(70, twoLines));
    m_openFolder = button(m_printGroup, QStringLiteral("Открыть папку"), {15, 178, 150, 25});
    connect(m_openFolder, &QPushButton::clicked, this, &CalculationView::openFolderRequested);
    showPrintMessage();
    connect(print, &PrintGroup::messageChanged, this, &CalculationView::showPrintMessage);

    connect(panel, &CalculationPanel::resultStateChanged, this, &CalculationView::showResultState);
    showResultState();    showBalance();
    showBoilerCheck();

    // A result typed over shows in italics and says so in its tooltip, until the next calculation.
    for (int row = 0; row < m_maxLoads.size(); ++row)
        m_results.append({m_maxLoads.at(row), maxLoads->row(row)});
    for (int field = 0; field < m_averageHeat.size(); ++field)
        m_results.append({m_averageHeat.at(field), averageHeat->field(field)});
    for (int field = 0; field < m_annualFuel.size(); ++field)
        m_results.append({m_annualFuel.at(field), annualFuel->field(field)});
    for (const auto &[edit, field] : std::as_const(m_results)) {
        connect(edit, &QLineEdit::textEdited, panel, [panel, field] { panel->setTypedOver(field); });
        // After the tooltip that shows the whole text has been set.
        connect(field, &TextField::textChanged, this, [this, edit, field] { showTypedOver(edit, field); });
    }
    connect(panel, &CalculationPanel::typedOverChanged, this, [this] {
        for (const auto &[edit, field] : std::as_const(m_results))
            showTypedOver(edit, field);
    });

    // The groups keep the size their fields are placed for, in two columns; a larger window keeps
    // them together, centred across the page and at its top.
    for (QGroupBox *box : {m_maxLoadsGroup, m_averageHeatGroup, m_annualFuelGroup, m_printGroup})
        box->setFixedSize(box->size());
    m_calculate->setFixedSize(m_calculate->size());
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    for (QWidget *part : std::initializer_list<QWidget *>{m_calculate, m_maxLoadsGroup, m_annualFuelGroup})
        left->addWidget(part, 0, Qt::AlignLeft);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    for (QWidget *part : {m_averageHeatGroup, m_printGroup})
        right->addWidget(part, 0, Qt::AlignLeft);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(53);
    columns->addLayout(left);
    columns->addLayout(right);
    auto *form = new QVBoxLayout;
    form->addLayout(columns);
    form->addStretch(1);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(5, 0, pageSize.width() - 763, pageSize.height() - 479);
    page->setSpacing(0);
    page->addStretch(1);
    page->addLayout(form);
    page->addStretch(1);
    page->activate();

    QList<QWidget *> order{m_calculate};
    for (const auto *fields : {&m_maxLoads, &m_averageHeat, &m_annualFuel}) {
        for (QLineEdit *field : *fields)
            order.append(field);
    }
    order.append(m_print);
    order.append(m_openFolder);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QString CalculationView::staleText()
{
    return QStringLiteral("Исходные данные изменены — выполните расчет");
}

QString CalculationView::failedPrintQuestion()
{
    return QStringLiteral("Расчет выполнен с ошибками, отчет не сформирован. Напечатать результаты как есть?");
}

bool CalculationView::confirmPrintAfterFailure()
{
    QMessageBox question(QMessageBox::Warning, PrintGroup::title(), failedPrintQuestion(), QMessageBox::NoButton,
                         window());
    QPushButton *asItIs = question.addButton(QStringLiteral("Печатать как есть"), QMessageBox::AcceptRole);
    QPushButton *cancel = question.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    question.setDefaultButton(cancel);
    question.exec();
    return question.clickedButton() == asItIs;
}

QString CalculationView::printQuestion()
{
    return QStringLiteral(
        "Результаты расчета устарели (или содержат ошибки). Выполнить расчет перед печатью?");
}

bool CalculationView::isShownAsStale() const
{
    return m_stale->isVisibleTo(const_cast<CalculationView *>(this));
}

// Out of date: every result field greyed, and the line that says why.
void CalculationView::showResultState()
{
    const bool stale = m_panel && m_panel->isOutOfDate();
    m_stale->setVisible(stale);
    for (const auto *fields : {&m_maxLoads, &m_averageHeat, &m_annualFuel}) {
        for (QLineEdit *edit : *fields) {
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Active, QPalette::Text,
                             stale ? palette().color(QPalette::Disabled, QPalette::Text)
                                   : palette().color(QPalette::Active, QPalette::Text));
            colours.setColor(QPalette::Inactive, QPalette::Text,
                             colours.color(QPalette::Active, QPalette::Text));
            edit->setPalette(colours);
        }
    }
}

void CalculationView::showBalance()
{
    if (!m_panel)
        return;
    const CalculationPanel::HeatBalance b = m_panel->heatBalance();
    const auto row = [](const QString &name, double hourly, double annual) {
        return QStringLiteral("<tr><td>%1</td><td>&nbsp;%2</td><td>&nbsp;%3</td></tr>")
            .arg(name, numberText(hourly), numberText(annual));
    };
    m_balance->setText(QStringLiteral("<table cellspacing=0 cellpadding=0><tr><td>Баланс</td>"
                                      "<td>&nbsp;ккал/час</td><td>&nbsp;Гкал/год</td></tr>") +
                       row(QStringLiteral("Собств. нужды"), b.ownNeedsHourly, b.ownNeedsAnnual) +
                       row(QStringLiteral("Потери в сетях"), b.lossesHourly, b.lossesAnnual) +
                       QStringLiteral("</table>"));
    // The shares the two lines are made with, in full words.
    m_balance->setToolTip(QStringLiteral("Собственные нужды котельной %1 % и потери тепла в тепловых сетях %2 % "
                                         "от тепла потребителям (строка 4, суммарный расход тепла)")
                              .arg(b.ownNeedsPercent, b.lossesPercent));
}

// A plain warning, in the colour of the other warnings, when the boilers fall short.
void CalculationView::showBoilerCheck()
{
    if (!m_panel)
        return;
    const BoilerCheck check = m_panel->boilerCheck();
    m_boilerCheck->setText(m_panel->boilerCheckText());
    m_boilerCheck->setToolTip(m_panel->boilerCheckDetails());
    QPalette colours = m_boilerCheck->palette();
    colours.setColor(QPalette::WindowText, (check.failure || check.boilers > 0) && !check.enough
                                               ? QColor(170, 0, 0)
                                               : palette().color(QPalette::WindowText));
    m_boilerCheck->setPalette(colours);
}

QString CalculationView::typedOverText()
{
    return QStringLiteral("введено вручную");
}

void CalculationView::showTypedOver(QLineEdit *edit, const TextField *field)
{
    const bool typed = m_panel && m_panel->isTypedOver(field);
    if (edit->font().italic() != typed) {
        QFont font = edit->font();
        font.setItalic(typed);
        edit->setFont(font);
    }
    edit->setToolTip(typed ? field->text() + u'\n' + typedOverText() : field->text());
}

QString CalculationView::leftOutText(int rooms)
{
    const int tens = rooms % 100;
    const int ones = rooms % 10;
    if (ones == 1 && tens != 11)
        return QStringLiteral("%1 помещение не рассчитано и в итоги не вошло").arg(rooms);
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("%1 помещения не рассчитаны и в итоги не вошли").arg(rooms);
    return QStringLiteral("%1 помещений не рассчитаны и в итоги не вошли").arg(rooms);
}

void CalculationView::setLeftOutRooms(int rooms)
{
    m_leftOut->setVisible(rooms > 0);
    if (rooms > 0)
        m_leftOut->setText(QStringLiteral("<a href=\"#rooms\" style=\"color: #aa0000\">%1</a>")
                               .arg(leftOutText(rooms).toHtmlEscaped()));
}

void CalculationView::calculate()
{
    if (m_run)
        m_run();
}

// Figures that are out of date or failed are not printed without a word: the user decides.
void CalculationView::print()
{
    if (!m_panel)
        return;
    if (!m_panel->hasCalculated()) {
        // Nothing was computed since the project was made or opened: its result fields hold no
        // figures, so the report is printed from a calculation of the project as it stands.
        this->calculate();
        if (m_panel->needsCalculation() && !confirmPrintAfterFailure())
            return;
    } else if (m_panel->needsCalculation()) {
        QMessageBox question(QMessageBox::Question, PrintGroup::title(), printQuestion(),
                             QMessageBox::NoButton, window());
        QPushButton *calculate = question.addButton(QStringLiteral("Выполнить"), QMessageBox::AcceptRole);
        QPushButton *asItIs =
            question.addButton(QStringLiteral("Печатать как есть"), QMessageBox::ActionRole);
        question.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        question.setDefaultButton(calculate);
        question.exec();
        if (question.clickedButton() == calculate) {
            this->calculate();
            // A calculation that failed again has shown why; its figures are printed only when
            // the user says so.
            if (m_panel->needsCalculation() && !confirmPrintAfterFailure())
                return;
        } else if (question.clickedButton() != asItIs) {
            return;
        }
    }
    m_panel->print();
}

void CalculationView::showPrintMessage()
{
    const PrintGroup *print = m_panel ? m_panel->printGroup() : nullptr;
    if (!print)
        return;
    const QString path = print->savedPath();
    m_openFolder->setVisible(!path.isEmpty());
    if (path.isEmpty()) {
        m_message->setFont(messageFont());
        m_message->setText(print->message());
        m_message->setToolTip(QString());
        return;
    }
    // A path has no spaces to wrap at: a zero-width space after every separator lets it wrap
    // between folder names instead of running out of the group.
    const QString native = QDir::toNativeSeparators(path);
    QString shown = native;
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    m_message->setFont(savedMessageFont());
    m_message->setText(PrintGroup::savedMessage(shown));
    m_message->setToolTip(native);
}
