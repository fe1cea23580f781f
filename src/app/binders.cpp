#include "binders.h"

#include "appinfo.h"
#include "panels/fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void bindEnabled(Control *control, QWidget *widget)
{
    widget->setEnabled(control->isEnabled());
    QObject::connect(control, &Control::enabledChanged, widget, &QWidget::setEnabled);
}

void bindTextField(TextField *field, QLineEdit *edit)
{
    edit->setText(field->text());
    bindEnabled(field, edit);

    // Program changes: show them unless the edit already shows that text (it does while the user
    // types, and rewriting it would move the caret).
    QObject::connect(field, &TextField::textChanged, edit, [edit](const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    });
    // The user's typing goes to the model; if the model keeps something else, show that.
    QObject::connect(edit, &QLineEdit::textEdited, field, [field, edit](const QString &text) {
        field->setText(text);
        if (edit->text() != field->text())
            edit->setText(field->text());
        // An emptied numeric field comes back as "0": select it so the next key replaces it.
        if (text.isEmpty() && !edit->text().isEmpty())
            edit->selectAll();
    });
}

void styleSelectionList(QComboBox *combo)
{
    combo->setEditable(false);
    QPalette colours = combo->palette();
    // Active and inactive only: a disabled list keeps the usual grey.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Button, AppInfo::selectionListBlue);
        colours.setColor(group, QPalette::Base, AppInfo::selectionListBlue);
    }
    combo->setPalette(colours);
}

void bindSelectionList(SelectionList *list, QComboBox *combo)
{
    styleSelectionList(combo);
    bindEnabled(list, combo);

    auto refill = [list, combo] {
        combo->clear();
        combo->addItems(list->items());
        combo->setCurrentIndex(list->currentIndex());
    };
    refill();
    QObject::connect(list, &SelectionList::itemsChanged, combo, refill);
    QObject::connect(list, &SelectionList::currentIndexChanged, combo, [combo](int index) {
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
    });
    // `activated` comes only from the user (mouse, keys, wheel), never from the calls above.
    QObject::connect(combo, &QComboBox::activated, list, [list](int index) { list->pick(index); });
}

void bindCheckBox(CheckBox *box, QCheckBox *check)
{
    check->setText(box->caption());
    check->setChecked(box->isChecked());
    bindEnabled(box, check);

    QObject::connect(box, &CheckBox::checkedChanged, check, [check](bool checked) {
        if (check->isChecked() != checked)
            check->setChecked(checked);
    });
    // The widget has toggled itself already; the model's click toggles the model, and the widget
    // then shows whatever the model holds.
    QObject::connect(check, &QCheckBox::clicked, box, [box, check](bool) {
        box->click();
        check->setChecked(box->isChecked());
    });
}
