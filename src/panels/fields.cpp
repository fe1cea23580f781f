#include "fields.h"

#include <cmath>

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

TextField::TextField(const QString &text, QObject *parent) : Control(parent), m_text(text) {}

bool TextField::tooLong(QStringView text)
{
    if (text.size() <= maxLength)
        return false; // never more characters than UTF-16 units
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++characters;
    }
    return characters > maxLength;
}

bool TextField::setText(const QString &text)
{
    if (tooLong(text)) {
        emit textChanged(m_text);
        return false;
    }
    storeText(text);
    return true;
}

void TextField::storeText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void showResult(TextField *field, const Value &result)
{
    if (!result.isError())
        field->setText(result.toText());
}

namespace {

// The field accepts blanks before and inside the exponent ("1.5 e 3"); the lenient reading would
// stop the exponent at the blank and give 1.5, so the value is read without them.
double valueOf(const QString &text)
{
    if (!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\t')))
        return readNumber(text);
    QString compact = text;
    compact.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    return readNumber(compact);
}

// The text a numeric field keeps: "," typed as ".", the same text (shared) when it has none.
QString withPoint(const QString &text)
{
    return text.contains(QLatin1Char(',')) ? withDecimalPoint(text) : text;
}

// The rule of the field for a text already written with ".", and the value of a valid one.
NumericInput checked(const QString &text, double *value)
{
    if (TextField::tooLong(text))
        return NumericInput::Invalid;
    const NumericInput rule = classifyNumericInput(text);
    if (rule != NumericInput::Valid)
        return rule;
    *value = valueOf(text);
    return std::isfinite(*value) ? rule : NumericInput::Invalid;
}

} // namespace

NumericField::NumericField(const QString &text, QObject *parent) : TextField(QStringLiteral("0"), parent)
{
    m_lastValid = QStringLiteral("0");
    setText(text);
}

Value NumericField::value() const
{
    if (m_unfinished)
        return {};
    return Value(m_value);
}

NumericInput NumericField::check(const QString &text)
{
    double value = 0.0;
    return checked(withPoint(text), &value);
}

bool NumericField::setText(const QString &typed)
{
    const QString newText = withPoint(typed);
    double value = 0.0;
    switch (checked(newText, &value)) {
    case NumericInput::Valid:
        m_lastValid = newText;
        m_value = value;
        m_unfinished = false;
        storeText(newText);
        return true;
    case NumericInput::Unfinished:
        if (newText.isEmpty()) {
            m_lastValid = QStringLiteral("0");
            m_value = 0.0;
            m_unfinished = false;
            storeText(m_lastValid);
            return false;
        }
        m_unfinished = true;
        storeText(newText);
        return true;
    case NumericInput::Invalid:
        break;
    }
    // Refused: the field stays exactly as it was, an unfinished entry included (going back to the
    // last valid text would bring back a text the user had just typed over). Nothing changed, so
    // nothing is raised: a view that showed the refused text puts back text() itself.
    return false;
}

SelectionList::SelectionList(const QStringList &items, QObject *parent) : Control(parent)
{
    setItems(items);
}

void SelectionList::setItems(const QStringList &items)
{
    m_items = items;
    m_current = m_items.isEmpty() ? -1 : 0;
    emit itemsChanged();
    emit currentIndexChanged(m_current);
}

void SelectionList::setCurrentIndex(int index)
{
    const int next = (index >= 0 && index < count()) ? index : -1;
    if (next == m_current)
        return;
    m_current = next;
    emit currentIndexChanged(m_current);
}

void SelectionList::pick(int index)
{
    if (index < 0 || index >= count())
        return;
    if (index != m_current) {
        m_current = index;
        emit currentIndexChanged(m_current);
    }
    emit picked(index);
}

CheckBox::CheckBox(const QString &caption, bool checked, QObject *parent)
    : Control(parent), m_caption(caption), m_checked(checked)
{
}

void CheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedChanged(checked);
}

void CheckBox::click()
{
    setChecked(!m_checked);
    emit clicked(m_checked);
}
