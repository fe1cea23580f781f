#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <initializer_list>
#include <utility>

// Runs one test function of this test program again, in a child process whose environment has
// `variables` added (a display, a platform, a scale factor the parent cannot change for itself).
// Returns an empty text when the child passed that function, otherwise what the child printed.
inline QString failureOfChildRun(const QString &testClass, const QString &function,
                                 std::initializer_list<std::pair<QString, QString>> variables)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    if (!child.waitForFinished(60000))
        return QStringLiteral("the child run of %1 did not finish within a minute").arg(function);
    const QString output = QString::fromLocal8Bit(child.readAll());
    const QString passed = QStringLiteral("PASS   : %1::%2()").arg(testClass, function);
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && output.contains(passed))
        return {};
    return output.isEmpty() ? QStringLiteral("the child run of %1 failed silently").arg(function) : output;
}
