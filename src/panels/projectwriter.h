#pragma once

#include <QByteArray>
#include <QStringView>

namespace ProjectWriter {
// A JSON text literal: quotes, backslashes and control characters escaped, the rest as it is.
void appendQuoted(QByteArray &out, QStringView text);
} // namespace ProjectWriter
