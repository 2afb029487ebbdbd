/*
 * Writes the lines as UTF-8 through a QSaveFile, so an existing file is replaced only when
 * commit() succeeds; returns nothing on success, otherwise the message to show.
 */
#include "core/LogFile.h"

#include "text/Codepage.h"

#include <QDir>
#include <QSaveFile>

std::optional<QString> saveLogFile(const QString &path, const QByteArrayList &lines)
{
    QSaveFile file(path);
    const auto failed = [&]() -> std::optional<QString> {
        return QStringLiteral("Cannot save the log to %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return failed();
    for (const QByteArray &line : lines) {
        const QByteArray text = Codepage::toText(line).toUtf8() + '\n';
        // A short write counts as a failure too.
        if (file.write(text) != text.size())
            return failed();
    }
    if (!file.commit())
        return failed();
    return std::nullopt;
}
