#pragma once

#include "calc/value.h"

#include <QMetaType>
#include <QStringList>

#include <initializer_list>

// Lets QtTest data tables carry values.
Q_DECLARE_METATYPE(Value)

// UTF-8 literals as a list, for tables of texts the program shows.
inline QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}
