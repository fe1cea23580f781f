#pragma once

#include "calc/cable.h"
#include "calc/textcolumn.h"
#include "calc/value.h"
#include "tab.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>

// A per-room list as seen by its reader, fetched anew whenever the reader computes.
using ListSource = std::function<TextColumn()>;

// A tab's engine side. Panels never know each other: each offers numbered points and the
// Project links them.
//   command point k  -> command(k, value), dispatched to a named slot
//   event point k    -> the `eventRaised(k, value)` signal, the one way to observe the event
//   value point k    -> valuePoint(k) / cablePoint(k) / listPoint(k), read anew on every call
//   value input k    -> setInput / setCableInput / setListInput; an unconnected input reads none
// Subclasses keep the numbers in enums next to the named members so the links read number for
// number.
class Panel : public QObject
{
    Q_OBJECT
public:
    explicit Panel(Tab tab, QObject *parent = nullptr) : QObject(parent), m_tab(tab) {}

    int tab() const { return m_tab; } // NoTab for the report panel

    // Command point k with its value. Command 0 is bring to front on every panel.
    virtual void command(int point, const Value &value)
    {
        if (point == 0)
            bringToFront();
        Q_UNUSED(value);
    }

    virtual Value valuePoint(int) const { return {}; }
    virtual Cable cablePoint(int) const { return {}; }
    virtual TextColumn listPoint(int) const { return {}; }

    void setInput(int input, ValueSource source) { m_inputs[input] = std::move(source); }
    void setCableInput(int input, CableSource source) { m_cableInputs[input] = std::move(source); }
    void setListInput(int input, ListSource source) { m_listInputs[input] = std::move(source); }

    // The value inputs that are connected, of any kind, in ascending order (for checks of the
    // link table).
    QList<int> connectedInputs() const
    {
        QList<int> inputs;
        for (const auto &entry : m_inputs)
            inputs.append(entry.first);
        for (const auto &entry : m_cableInputs)
            inputs.append(entry.first);
        for (const auto &entry : m_listInputs)
            inputs.append(entry.first);
        std::sort(inputs.begin(), inputs.end());
        return inputs;
    }

public slots:
    void bringToFront() { emit frontRequested(m_tab); }

signals:
    void frontRequested(int tab);
    // Event point k; raised synchronously, so linked commands complete before the panel goes on.
    void eventRaised(int point, const Value &value);

protected:
    Value input(int k) const
    {
        const auto it = m_inputs.find(k);
        return it == m_inputs.end() ? Value() : read(it->second);
    }
    Cable cableInput(int k) const
    {
        const auto it = m_cableInputs.find(k);
        return it == m_cableInputs.end() || !it->second ? Cable() : it->second();
    }
    TextColumn listInput(int k) const
    {
        const auto it = m_listInputs.find(k);
        return it == m_listInputs.end() || !it->second ? TextColumn() : it->second();
    }

private:
    Tab m_tab;
    std::map<int, ValueSource> m_inputs;
    std::map<int, CableSource> m_cableInputs;
    std::map<int, ListSource> m_listInputs;
};
