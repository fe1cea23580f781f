#pragma once

#include "panels/fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class Project;
class QIODevice;

// One message for a problem with a project file, naming the place (line and column, or the key
// path and the value) and the cause: English for the batch tool, Russian for the window.
struct ProjectProblem
{
    QString english;
    QString russian;
};

// The project file: what the user typed and picked, read and written in the one format the window
// and the batch tool share.
namespace ProjectDocument {
inline constexpr const char *fileSuffix = "heatfuel";
inline constexpr const char *formatName = "heatfuel-project";
inline constexpr int formatVersion = 1;

// A project file larger than this is refused before it is read whole: a real project of 100 000
// rooms is about 14 MB, and anything far beyond is a mistake (a device, a wrong file) that would
// only exhaust the memory.
inline constexpr qint64 maxFileSize = qint64(256) * 1024 * 1024;
// The longest text any field takes, in characters (code points): a longer one in a file is
// refused, as the field refuses it.
inline constexpr qsizetype maxTextLength = TextField::maxLength;
// How deep lists and objects may stand inside each other. A project needs three levels (the
// project, a list, a room); anything far beyond is refused before it can exhaust the reader.
inline constexpr int maxNesting = 64;

// What the reader makes of a number field's text that is not a complete number ("", "-", "1e").
enum class Numbers
{
    Complete, // refused: in a file written by hand or by a script it is almost surely a mistake
    AsTyped,  // taken as the field takes it: the window saves what its fields hold and opens it again
};

// Reads the project once, checking all of it (JSON syntax, known keys, types, every text through
// the field rules, site names and boiler types against the catalogues, limits) and keeping what it
// says, the rooms as the room table keeps them. Only when all of it is sound: `project.reset()` and
// then everything applied as a user would type and pick it, ending on the requisites tab with the
// results empty. On a problem returns false, fills `problem`, and `project` is exactly as it was.
// A regular file that changes while it is read (rewritten in place) is refused; one replaced by a
// new file under its name is read as it was when it was opened.
bool load(const QString &path, Project &project, ProjectProblem *problem,
          Numbers numbers = Numbers::Complete);
// The same for a device open for reading (an opened file, standard input); the size limit is
// checked before the device is read. A device that can go back to its start (a file) is read in
// blocks, so a large file is never held whole; anything else (a pipe) is held whole first.
bool load(QIODevice &device, Project &project, ProjectProblem *problem, Numbers numbers = Numbers::Complete);
// The same for the bytes of a project file.
bool loadData(QByteArrayView json, Project &project, ProjectProblem *problem,
              Numbers numbers = Numbers::Complete);

// What kind of thing a file of this `st_mode` is, when it is not a regular file ("it is a named
// pipe, not a file"), in English or Russian; empty for a regular file. The window opens only
// regular files; the batch tool reads pipes too.
QString fileKind(unsigned mode, bool russian);
// The system's reason for an error number, in English whatever the locale.
QString englishReason(int error);

// The project file's bytes for what the user typed and picked (requisites, site, every initial-data
// field, switches, rooms, boilers; no results): the documented key order, "format" and "version"
// first, UTF-8, 2-space indentation, final newline.
QByteArray write(const Project &project);

// Writes `write(project)` to `path` atomically (QSaveFile). On failure returns false and sets
// `russianReason` to the cause in Russian (for a message that also names the file).
bool save(const QString &path, const Project &project, QString *russianReason);
} // namespace ProjectDocument
