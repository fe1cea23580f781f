#pragma once

#include <QString>

#include <functional>

// Opens a document or a folder with the application the desktop associates with it, and tells
// whether that worked by what the desktop's opener said: it must exist, start and end without an
// error. An opener still running after `patience` ms has handed the file to an application that
// keeps it open (some openers wait for the application to close), so that counts as opened.
namespace DocumentOpener {

using Done = std::function<void(bool opened)>;

// `done` runs once, later, from the event loop.
void open(const QString &path, Done done, int patience = 5000);

// The opener programs tried in this order, as a program and its first arguments; the first found
// on the PATH is used.
QList<QStringList> candidates();

} // namespace DocumentOpener
