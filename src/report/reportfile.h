#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class ReportStream;

// The report document on disk: "Отчет.doc" in one folder, replaced atomically.
//
// The folder is taken as the file system names it, as bytes: a folder whose name is not valid
// UTF-8 can be used too. A caller holding a QString passes QFile::encodeName(folder); the batch
// tool passes the argument's bytes as the command line gave them.
//
// A write makes a new regular file in the folder and, once every byte is on disk, puts it in
// place of the directory entry "Отчет.doc" in one rename. Whatever stood there before (an older
// report, a symbolic link, a dangling link) is replaced; a link's target is never written. A
// failure at any point leaves the previous entry as it was. After a successful write, temporary
// files of earlier writes that were cut short ("Отчет.doc.XXXXXX", older than this write and
// owned by the same user) are removed.
class ReportFile
{
public:
    enum class Language
    {
        Russian, // the window
        English  // the batch tool
    };

    // "Отчет.doc"
    static QString fileName();

    // The report's path in `directory`; an empty directory is the process's current directory.
    static QString path(const QString &directory);

    // The report in `directory` (native bytes; empty: the current directory).
    explicit ReportFile(QByteArray directory = {});

    // The file's path for messages; bytes that are not UTF-8 show as U+FFFD.
    QString displayPath() const;

    // Writes the report: `produce` writes the document into the stream it is given. Returns
    // whether the new report is in place.
    bool write(const std::function<void(ReportStream &)> &produce);

    // After a failed write: the system's error number, and a message for the user that says what
    // failed and why.
    int error() const { return m_error; }
    QString errorMessage(Language language) const;

    // The reason for an error number: for the window in Russian for the common causes (otherwise
    // the system's text), for the batch tool the system's English text.
    static QString reason(int error, Language language);

private:
    enum class Failure
    {
        None,
        NoFolder,      // the folder cannot be opened
        NameIsFolder,  // "Отчет.doc" is a directory
        VirtualFolder, // the folder lies on a kernel file system that holds no files
        Create,
        Write,
        Sync,
        Rename,
        OutOfMemory,
    };
    bool fail(Failure failure, int error);

    QByteArray m_directory;
    Failure m_failure = Failure::None;
    int m_error = 0;
    QString m_fileSystem; // the virtual file system's name, for VirtualFolder
};
