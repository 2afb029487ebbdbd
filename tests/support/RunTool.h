#pragma once

#include <QString>
#include <QStringList>

// A command-line tool run to its end, for tests that check what the build made with the
// tools a packager or a desktop uses.
struct ToolRun
{
    int exitCode = -1;  // -1 when it did not start or crashed
    QString output;     // standard output and error together
};

// It runs as long as it takes: on a busy machine a packager's tool can take many times its
// usual time, and the test's own time limit (CTest's) is the bound for one that hangs.
ToolRun RunTool(const QString &program, const QStringList &arguments);

// The path of a tool, or empty with a warning that names the Debian package to install.
QString NeedTool(const char *tool, const char *package);
