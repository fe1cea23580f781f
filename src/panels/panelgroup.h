#pragma once

#include "calc/value.h"
#include "fields.h"

#include <QObject>

#include <map>

// A group of fields inside a tab panel. Like a panel it has numbered commands, value points and
// value inputs, but it is never shown on its own and never linked outside its panel: the panel
// wires its groups to each other.
class PanelGroup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void command(int point, const Value &value)
    {
        Q_UNUSED(point);
        Q_UNUSED(value);
    }
    virtual Value valuePoint(int) const { return {}; }

    void setInput(int input, ValueSource source) { m_inputs[input] = std::move(source); }

protected:
    // Takes a value handed on from another group into a field as if it had been typed: the text
    // unchanged, and the field's own rule applies (nothing to take becomes "", which a numeric
    // field shows as "0").
    static void take(TextField *field, const Value &value) { field->setText(value.toText()); }

    // An unconnected input reads none.
    Value input(int k) const
    {
        const auto it = m_inputs.find(k);
        return it == m_inputs.end() ? Value() : read(it->second);
    }

private:
    std::map<int, ValueSource> m_inputs;
};
