#pragma once

#include <QString>

// Names and paths as a message box shows them. A name may be 10 000 characters long (and a path
// thousands); in full it would fill the box and push its buttons off the screen, so a box shows its
// beginning, enough to tell it apart, and «…».
namespace ShortText {

// How many characters of a name a box shows at most.
inline constexpr qsizetype nameLength = 200;

// `text` up to `most` characters and «…» where it is longer; a character outside the basic plane
// is never cut in half, and the result is never longer than `most` + 1.
QString cut(const QString &text, qsizetype most = nameLength);

// A path as long as two names: where it is longer, its beginning and its end with «…» between
// them, so that the file's name is seen whole.
QString cutPath(const QString &path);

} // namespace ShortText
