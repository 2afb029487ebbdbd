#pragma once

#include <QString>
#include <QStringList>

// A command-line tool run to its end, for tests that check what the build made with the
// tools a packager or a desktop uses.
struct ToolRun
{
    int exitCode = -1;  // -1 when it did not start, crashed or did not finish
    QString output;     // standard output and error together
};

ToolRun RunTool(const QString &program, const QStringList &arguments, int timeoutMs = 120000);

// The path of a tool, or empty with a warning that names the Debian package to install.
QString NeedTool(const char *tool, const char *package);
