#pragma once

#include "calc/numbertext.h"
#include "calc/value.h"

#include <QObject>
#include <QStringList>

// Field models: what a control holds and the rules it applies, without any widget. A view binds
// a widget to one of these both ways; the panels and the tests talk to the models only.

// Common to every control: the enabling command (disabled controls keep their content and are
// still read).
class Control : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged(bool enabled);

private:
    bool m_enabled = true;
};

// A single-line field whose value is its text as typed, empty text included. Result fields are
// text fields too: the user may overtype them, and formulas read them by the lenient rule.
class TextField : public Control
{
    Q_OBJECT
public:
    explicit TextField(const QString &text = {}, QObject *parent = nullptr);

    // The longest text a field takes, in characters (code points, so a character beyond the basic
    // plane counts once); a longer one is refused like a refused keystroke. Longer names only make
    // reports that no word processor opens in reasonable time.
    static constexpr qsizetype maxLength = 10000;
    // Whether `text` is longer than `maxLength` characters.
    static bool tooLong(QStringView text);

    QString text() const { return m_text; }
    virtual Value value() const { return Value(m_text); }

    // Sets the text, from the program or from the user's typing. Returns whether the text was
    // taken as it is (a numeric field may refuse it or turn it into "0"; any field refuses a text
    // longer than `maxLength`, raising one `textChanged` with what it holds, so a view can put its
    // text back).
    virtual bool setText(const QString &text);

signals:
    // Raised on every change of the text, whoever made it.
    void textChanged(const QString &text);

protected:
    void storeText(const QString &text);

private:
    QString m_text;
};

// Shows a formula's result in its field by the number text rule. A failed evaluation (the error
// marker) leaves the field as it was.
void showResult(TextField *field, const Value &result);

// A field that accepts only a real number: valid text becomes the last valid text and the value;
// an unfinished entry ("-", "1e") is kept with no value; an emptied field becomes "0"; a "," is
// taken as the decimal point and kept as "."; anything else is refused and changes nothing (and
// raises nothing: a view that showed the refused text puts back what the field holds).
class NumericField : public TextField
{
    Q_OBJECT
public:
    explicit NumericField(const QString &text = QStringLiteral("0"), QObject *parent = nullptr);

    Value value() const override; // the real, or none while unfinished
    bool setText(const QString &text) override;
    QString lastValidText() const { return m_lastValid; }
    bool isUnfinished() const { return m_unfinished; }

    // What the field does with a text (a "," counting as "."), without changing it. A number
    // written beyond the range of
    // double ("1e309") is refused like any other invalid text: it has no value to compute
    // with, and its number text would be empty.
    static NumericInput check(const QString &text);

private:
    QString m_lastValid;
    double m_value = 0.0; // of the last valid text, read once: formulas read the value very often
    bool m_unfinished = false;
};

// A drop-down list that cannot be typed into. Filling it selects the first entry without an
// event; only a user's pick raises `picked`, carrying the index.
class SelectionList : public Control
{
    Q_OBJECT
public:
    explicit SelectionList(const QStringList &items = {}, QObject *parent = nullptr);

    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int currentIndex() const { return m_current; }
    QString currentText() const { return m_current >= 0 ? m_items.at(m_current) : QString(); }

    // Refills the list and selects its first entry (none when empty), silently.
    void setItems(const QStringList &items);
    // Selects an entry from the program, silently; out of range selects nothing.
    void setCurrentIndex(int index);
    // The user picks an entry: selects it and raises `picked`. Out of range is ignored.
    void pick(int index);

signals:
    void itemsChanged();
    void currentIndexChanged(int index); // for views: any change of the selection
    void picked(int index);              // the user's pick only

private:
    QStringList m_items;
    int m_current = -1;
};

// A check box. A user's click toggles it and raises `clicked` with the new state.
class CheckBox : public Control
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption, bool checked, QObject *parent = nullptr);

    QString caption() const { return m_caption; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked); // from the program, silently
    void click();                  // the user's click

signals:
    void checkedChanged(bool checked); // for views
    void clicked(bool checked);        // the user's click only

private:
    QString m_caption;
    bool m_checked;
};
