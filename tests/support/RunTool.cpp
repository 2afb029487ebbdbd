/*
 * Runs outside programs synchronously for tests and folds the outcome, a failed start included,
 * into one result.
 */
#include "support/RunTool.h"

#include <QProcess>
#include <QStandardPaths>

ToolRun RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun result;
    // With no time limit, false means the tool never ran, so exitCode keeps its default of -1.
    if (!process.waitForFinished(-1)) {
        result.output = program + QStringLiteral(" did not run: ") + process.errorString();
        return result;
    }
    // Qt's exitCode() is meaningless after a crash, so -1 replaces it.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

QString NeedTool(const char *tool, const char *package)
{
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (found.isEmpty())
        qWarning("%s is missing: install the Debian package %s (scripts/install-deps.sh does)", tool, package);
    return found;
}
