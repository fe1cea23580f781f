#pragma once

#include <QString>

class QSettings;

// Where the window writes the report. Beside the open project file, or, where its folder cannot be
// written, into the folder the user chose for that project folder last time; for a project not yet
// saved, into the user's documents folder, or, where that cannot be written, into the folder the
// user chose last time. Where none of these can be written the user is asked (and the answer kept
// for next time).
class ReportFolder
{
public:
    // `documents` stands for the user's documents folder (QStandardPaths' by default).
    explicit ReportFolder(QSettings *settings, QString documents = defaultDocumentsFolder());

    static QString defaultDocumentsFolder();

    // The folder to write into without asking, for the project saved at `projectFilePath`
    // (empty: not saved); empty when the user must be asked. The documents folder is made if it
    // is missing.
    QString choose(const QString &projectFilePath) const;

    // Why the user is asked, for the project saved at `projectFilePath` (empty: not saved): the
    // folder that cannot be written.
    QString whyAsked(const QString &projectFilePath) const;

    // The folder the user chose last, where the question starts; empty before the first answer.
    QString remembered() const;
    // Keeps `folder` as the user's answer, given for the project saved at `projectFilePath`
    // (empty: not saved).
    void remember(const QString &folder, const QString &projectFilePath = QString());

    // Whether a new file can be made in `folder`.
    static bool isWritable(const QString &folder);

private:
    QSettings *m_settings;
    QString m_documents;
};
