/*
 * Reads and writes the project file. load and save ignore their path and project, fill their
 * optional message out-parameter and return false. write returns fixed JSON bytes naming only the
 * format and the version.
 */
#include "projectdocument.h"

#include "panels/project.h"

namespace ProjectDocument {

bool load(const QString &path, Project &project, ProjectProblem *problem)
{
    Q_UNUSED(path);
    Q_UNUSED(project);
    // The pointer is optional; with null the caller gets only the false result.
    if (problem)
        *problem = {QStringLiteral("reading projects is not implemented yet"),
                    QStringLiteral("чтение проектов еще не сделано")};
    return false;
}

QByteArray write(const Project &project)
{
    Q_UNUSED(project);
    return QByteArrayLiteral("{\n  \"format\": \"heatfuel-project\",\n  \"version\": 1\n}\n");
}

bool save(const QString &path, const Project &project, QString *russianReason)
{
    Q_UNUSED(path);
    Q_UNUSED(project);
    if (russianReason)
        *russianReason = QStringLiteral("запись проектов еще не сделана");
    return false;
}

} // namespace ProjectDocument
