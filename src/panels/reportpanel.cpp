/*
 * Writes the report on demand. produce() may first ask for a folder, then reads the inputs through
 * the source callback and has ReportFile write what ReportBuilder puts into the stream. It keeps
 * the error number and announces the outcome with one of two signals. The directory is stored as
 * native bytes, converted to and from QString with QFile's file-name encoding.
 */
#include "reportpanel.h"

#include "report/reportfile.h"
#include "report/reportstream.h"

#include <QFile>

// A report has no formulas; a failure to write goes out as reportFailed.
ReportPanel::ReportPanel(QObject *parent) : Panel(NoTab, parent) {}

void ReportPanel::setOutputDirectory(const QString &directory)
{
    m_directory = QFile::encodeName(directory);
}

QString ReportPanel::outputDirectory() const
{
    return QFile::decodeName(m_directory);
}

QString ReportPanel::reportPath() const
{
    return ReportFile(m_directory).displayPath();
}

ReportInputs ReportPanel::readInputs() const
{
    return m_inputSource ? m_inputSource() : ReportInputs();
}

bool ReportPanel::produce()
{
    if (m_folderQuery) {
        const std::optional<QString> folder = m_folderQuery();
        // A declined query returns without emitting a signal and leaves lastError unchanged.
        if (!folder)
            return false;
        setOutputDirectory(*folder);
    }
    const ReportInputs in = readInputs();
    ReportFile file(m_directory);
    file.setProjectFile(m_projectFile);
    const bool written = file.write([&in](ReportStream &out) { ReportBuilder::write(in, out); });
    // This is updated on every run that reaches writing, success included, so a later success
    // replaces an earlier failure's number.
    m_lastError = file.error();
    if (!written) {
        emit reportFailed(file.errorMessage());
        return false;
    }
    emit reportWritten(file.displayPath());
    return true;
}
