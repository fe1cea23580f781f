#pragma once

#include "tab.h"

#include <QObject>

// A tab's engine side. Panels never know each other: each offers what others read as named,
// typed members, and the Project wires them by name.
class Panel : public QObject
{
    Q_OBJECT
public:
    explicit Panel(Tab tab, QObject *parent = nullptr) : QObject(parent), m_tab(tab) {}

    int tab() const { return m_tab; } // NoTab for the report panel

public slots:
    void bringToFront() { emit frontRequested(m_tab); }

signals:
    void frontRequested(int tab);

private:
    Tab m_tab;
};
