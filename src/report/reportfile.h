#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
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
// report, a symbolic link, a dangling link) is replaced; a link's target is never written, and of
// a replaced file's permissions only the read and write bits of owner and group and the read bit
// of others go to the new one. A failure at any point leaves the previous entry as it was.
//
// The new file has no name while it is written where the file system allows that; elsewhere, and
// for the moment before the rename, it is ".heatfuel-Отчет.doc.XXXXXX" (hidden, six letters or
// digits), a name no person would give a file, and its writer holds a lock on it. After a
// successful write, such files left by writes that were cut short are removed: only regular files
// of that pattern, of the same user, unchanged for `staleSeconds` and locked by no one. Nothing
// else in the folder is ever removed ("Отчет.doc.backup" stays).
class ReportFile
{
    Q_DECLARE_TR_FUNCTIONS(ReportFile)

public:
    // "Отчет.doc"
    static QString fileName();
    // ".heatfuel-Отчет.doc.": the start of a temporary file's name.
    static QString temporaryPrefix();
    // How long a temporary file must have been left unchanged to count as cut short: far beyond
    // any write, which changes its file with every block.
    static constexpr int staleSeconds = 10 * 60;

    // The report's path in `directory`; an empty directory is the process's current directory.
    static QString path(const QString &directory);

    // The report in `directory` (native bytes; empty: the current directory).
    explicit ReportFile(QByteArray directory = {});

    // The file's path for messages; bytes that are not UTF-8 show as U+FFFD.
    QString displayPath() const;

    // Writes the report: `produce` writes the document into the stream it is given. Returns
    // whether the new report is in place.
    bool write(const std::function<void(ReportStream &)> &produce);

    // Whether a report could be written now, told before any work is done: the folder is there
    // and is a folder, is not deleted, has no folder named "Отчет.doc", and takes a new file (made
    // and removed at once; where the file system has no unnamed files, named as a temporary file
    // is, so even a probe cut short is cleaned up later). On false, error() and errorMessage()
    // say why, as after a failed write.
    bool check();

    // Makes every write use a named temporary file, as on file systems without unnamed files.
    void useNamedTemporary() { m_namedOnly = true; }

    // The project file the report is made from (native bytes; empty: none). Where "Отчет.doc" in
    // the folder is that very file (the same file on the same device, by any name or link), the
    // check and the write refuse: the report would replace the project it is made from.
    void setProjectFile(QByteArray path) { m_projectFile = std::move(path); }

    // After a failed write: the system's error number, and a message for the user that says what
    // failed and why, made through tr(): the window's Russian, or the batch tool's English once it
    // has installed the English messages.
    int error() const { return m_error; }
    QString errorMessage() const;

private:
    enum class Failure
    {
        None,
        NoFolder,      // the folder cannot be opened
        FolderDeleted, // the folder was deleted (the current folder, removed while the program ran)
        NameIsFolder,  // "Отчет.doc" is a directory
        NameIsProject, // "Отчет.doc" is the project file itself
        VirtualFolder, // the folder lies on a kernel file system that holds no files
        Create,
        Write,
        Sync,
        Rename,
        OutOfMemory,
    };
    bool fail(Failure failure, int error);
    // Opens the folder for a check or a write, failing as check() describes.
    int openFolder();

    QByteArray m_directory;
    QByteArray m_projectFile;
    bool m_namedOnly = false;
    QByteArray m_temporary; // the temporary file's name, for a failed rename
    Failure m_failure = Failure::None;
    int m_error = 0;
    QString m_fileSystem; // the virtual file system's name, for VirtualFolder
};
