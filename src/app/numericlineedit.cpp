#include "numericlineedit.h"

#include "binders.h"

#include <QValidator>

// Consulted by the line edit before it changes anything, so a refused keystroke, paste or drop
// leaves text, caret and selection untouched.
class NumericLineEdit::RuleValidator : public QValidator
{
public:
    explicit RuleValidator(NumericLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &caret) const override
    {
        const NumericField *field = m_edit->m_field;
        if (!field)
            return Acceptable;
        switch (field->check(input)) {
        case NumericInput::Valid:
            return Acceptable;
        case NumericInput::Unfinished:
            return Intermediate; // includes the empty text, which the field turns into "0"
        case NumericInput::Invalid:
            break;
        }
        if (!field->isUnfinished())
            return Invalid; // the edit shows the last valid text already: nothing moves
        // Refused during an unfinished entry: back to the last valid text and its caret.
        input = field->lastValidText();
        caret = qBound(0, m_edit->m_validCaret, int(input.size()));
        return Acceptable;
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
    m_validCaret = cursorPosition();
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int caret) {
        if (m_field && !m_field->isUnfinished() && text() == m_field->text())
            m_validCaret = caret;
    });
}
