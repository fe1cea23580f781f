#include "numericlineedit.h"

#include "binders.h"

#include <QToolTip>
#include <QValidator>

// Consulted by the line edit before it changes anything. A "," typed or pasted becomes "." in
// place (same length, so the caret stays); a refused keystroke, paste or drop is turned down
// here, so text, caret and selection stay exactly as they were before it.
class NumericLineEdit::RuleValidator : public QValidator
{
public:
    explicit RuleValidator(NumericLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        const NumericField *field = m_edit->m_field;
        if (!field)
            return Acceptable;
        input.replace(u',', u'.');
        switch (field->check(input)) {
        case NumericInput::Valid:
            return Acceptable;
        case NumericInput::Unfinished:
            return Intermediate; // includes the empty text, which the field turns into "0"
        case NumericInput::Invalid:
            break;
        }
        return Invalid;
    }

private:
    NumericLineEdit *m_edit;
};

NumericLineEdit::NumericLineEdit(QWidget *parent) : QLineEdit(parent) {}

NumericLineEdit::NumericLineEdit(NumericField *field, QWidget *parent) : QLineEdit(parent)
{
    setField(field);
}

void NumericLineEdit::setField(NumericField *field)
{
    if (m_field || !field)
        return;
    m_field = field;
    setValidator(new RuleValidator(this));
    bindTextField(field, this);
}

QString NumericLineEdit::unfinishedHint()
{
    return QStringLiteral("Число введено не полностью");
}

bool NumericLineEdit::refuseUnfinished()
{
    if (!m_field || !m_field->value().isNone())
        return false;
    setFocus(Qt::OtherFocusReason);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), unfinishedHint(), this, rect(), 4000);
    return true;
}
