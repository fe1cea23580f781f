#include "documentopener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

QList<QStringList> DocumentOpener::candidates()
{
    return {{QStringLiteral("xdg-open")}, {QStringLiteral("gio"), QStringLiteral("open")}};
}

void DocumentOpener::open(const QString &path, Done done, int patience)
{
    QStringList command;
    for (const QStringList &candidate : candidates()) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        if (!program.isEmpty()) {
            command = candidate;
            command.first() = program;
            break;
        }
    }
    // The answer always comes from the event loop, as it does when a program runs.
    auto answer = std::make_shared<Done>(std::move(done));
    const auto tell = [answer](bool opened) {
        if (*answer) {
            const Done once = std::exchange(*answer, Done());
            once(opened);
        }
    };
    if (command.isEmpty()) {
        QTimer::singleShot(0, [tell] { tell(false); });
        return;
    }

    // Without a parent: a process object that goes while its program runs would kill it, and the
    // program may be the word processor itself.
    auto *process = new QProcess;
    process->setProgram(command.takeFirst());
    process->setArguments(command << path);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tell](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             tell(false);
                             process->deleteLater();
                         }
                     });
    QTimer::singleShot(patience, process, [tell] { tell(true); });
    process->start();
}
