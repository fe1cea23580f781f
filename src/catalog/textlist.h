#pragma once

#include <QStringList>
#include <QStringView>

// Reads a Text list: items separated by CR LF (a lone CR also ends an item), taken verbatim; a
// trailing separator adds no empty item and an empty text is an empty list.
QStringList readTextList(QStringView text);
