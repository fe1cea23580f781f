#pragma once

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
    // A numeric field with its caption and unit, in one group.
    struct FieldRow
    {
        const char16_t *caption;
        QRect captionRect;
        bool wrapped;
        NumericField *field;
        QRect fieldRect;
        const char16_t *unit; // none where the field has no unit
        QPoint unitPos;
    };

    QGroupBox *addGroup(const char16_t *caption, const QRect &geometry);
    void addRows(QWidget *group, std::initializer_list<FieldRow> rows);
    void remember(const Control *control, QWidget *widget) { m_widgets.insert(control, widget); }

    QLabel *m_title = nullptr;
    QHash<const Control *, QWidget *> m_widgets;
};
