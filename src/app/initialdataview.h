#pragma once

#include "panels/projectfields.h"

#include <QHash>
#include <QWidget>

class Control;
class InitialDataPanel;
class NumericField;
class QGroupBox;
class QLabel;

// The initial-data tab: the calculation switches, the title and the five groups of input fields,
// each widget bound to its field model on the panel.
class InitialDataView : public QWidget
{
    Q_OBJECT
public:
    explicit InitialDataView(InitialDataPanel *panel, QWidget *parent = nullptr);

    // The widget that shows `control`, or none.
    QWidget *widgetFor(const Control *control) const { return m_widgets.value(control); }
    QLabel *title() const { return m_title; }

private:
    // A numeric field with its caption and unit, in one group; both texts are those of the
    // field's entry among the project's fields.
    struct FieldRow
    {
        ProjectFields::InitialDataField field;
        QRect captionRect;
        bool wrapped;
        NumericField *control;
        QRect fieldRect;
        QPoint unitPos; // unused where the field has no unit
    };

    QGroupBox *addGroup(const char16_t *caption, const QRect &geometry);
    // A group whose fields are in the project file: its title comes from the field table.
    QGroupBox *addGroup(const QString &caption, const QRect &geometry);
    void addRows(QWidget *group, std::initializer_list<FieldRow> rows);
    void remember(const Control *control, QWidget *widget) { m_widgets.insert(control, widget); }

    QLabel *m_title = nullptr;
    QHash<const Control *, QWidget *> m_widgets;
};
