#include "room/LogFile.h"

#include "files/SafeFile.h"
#include "text/Codepage.h"

#include <QDir>

std::optional<QString> saveLogFile(const QString &path, const QByteArrayList &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines) {
        text += Codepage::toText(line).toUtf8();
        text += '\n';
    }
    // The whole file is written or none of it: a full disk never leaves a cut-off log
    // behind a report of success.
    if (const auto failure = SafeFile::write(path, text))
        return QStringLiteral("Cannot save the log to %1: %2").arg(QDir::toNativeSeparators(failure->path), failure->reason);
    return std::nullopt;
}
