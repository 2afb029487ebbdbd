#include "persistence/SafeFile.h"

#include <QFile>
#include <QSaveFile>

namespace SafeFile {

QString Failure::describe() const
{
    return path + QStringLiteral(": ") + reason;
}

std::optional<Failure> write(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes beside the target and renames over it on commit; a failed write or
    // commit removes its own temporary file and leaves the target untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{path, file.errorString()};
    // The last of the bytes may wait in the file's buffer. commit() flushes that buffer
    // without noticing when the flush fails, and would put a cut-off file in the old one's
    // place, so the flush is done and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{path, reason};
    }
    if (!file.commit())
        return Failure{path, file.errorString()};
    return std::nullopt;
}

Contents read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Failure{path, file.errorString()}};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, Failure{path, file.errorString()}};
    return {std::move(bytes), std::nullopt};
}

} // namespace SafeFile
