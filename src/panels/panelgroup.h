#pragma once

#include "calc/value.h"
#include "fields.h"

#include <QObject>

// A group of fields inside a tab panel. It is never shown on its own and never linked outside its
// panel: the panel wires its groups to each other by name.
class PanelGroup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    // Takes a value handed on from another group into a field as if it had been typed: the text
    // unchanged, and the field's own rule applies (nothing to take becomes "", which a numeric
    // field shows as "0").
    static void take(TextField *field, const Value &value) { field->setText(value.toText()); }
};
