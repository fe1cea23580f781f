#pragma once

#include <QHash>
#include <QWidget>

class Control;
class RequisitesPanel;

// The requisites tab: thirteen captioned fields, each bound to its field model on the panel.
class RequisitesView : public QWidget
{
    Q_OBJECT
public:
    explicit RequisitesView(RequisitesPanel *panel, QWidget *parent = nullptr);

    // The widget that shows `control`, or none.
    QWidget *widgetFor(const Control *control) const { return m_widgets.value(control); }

private:
    QHash<const Control *, QWidget *> m_widgets;
};
