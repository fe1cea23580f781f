#pragma once

#include "panels/panel.h"
#include "report/reportbuilder.h"
#include "report/reportfile.h"

#include <functional>
#include <optional>

// The report: no tab, never seen. produce() reads its inputs at that moment, builds the document
// and writes "Отчет.doc". Opening it is left to the face: the desktop opens the written file, the
// batch tool only writes it.
class ReportPanel : public Panel
{
    Q_OBJECT
public:
    explicit ReportPanel(QObject *parent = nullptr);

    // Where the report finds what it shows, read anew at every produce(); the project gathers it
    // from the other panels. Without one the report shows empty inputs.
    using InputSource = std::function<ReportInputs()>;
    void setInputSource(InputSource source) { m_inputSource = std::move(source); }

    // Where the report goes; empty (the default) is the current directory at the time of writing.
    // A folder whose name is not valid UTF-8 is given by its bytes (see ReportFile).
    void setOutputDirectory(const QString &directory);
    void setNativeOutputDirectory(const QByteArray &directory) { m_directory = directory; }
    // The file the project was opened from or saved to (native bytes; empty: none): the report
    // never replaces it (ReportFile::setProjectFile).
    void setProjectFile(const QByteArray &path) { m_projectFile = path; }
    // Asked at the start of every run where the report goes: a folder, which becomes the output
    // directory, or none to make no report this time (the user was asked and declined). Without
    // it the output directory stands.
    using FolderQuery = std::function<std::optional<QString>()>;
    void setFolderQuery(FolderQuery query) { m_folderQuery = std::move(query); }
    QString outputDirectory() const;
    QString reportPath() const;

    // The inputs as they stand now, as the report will show them.
    ReportInputs readInputs() const;

public slots:
    // Builds and writes the report; raises reportWritten or reportFailed (neither when the folder
    // query declines). Returns whether the file was written.
    bool produce();

signals:
    void reportWritten(const QString &path);
    void reportFailed(const QString &message);

public:
    // The system's error number of the last failed write (ENOMEM when memory ran out), 0 after a
    // successful one.
    int lastError() const { return m_lastError; }

private:
    InputSource m_inputSource;
    QByteArray m_directory;
    QByteArray m_projectFile;
    int m_lastError = 0;
    FolderQuery m_folderQuery;
};
