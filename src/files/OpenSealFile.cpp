/*
 * Writes, reads back and deletes one small two-line file in a folder the caller names. load()
 * keeps three outcomes apart: no file, a file in exactly the layout save() writes, and a failure
 * for everything else. save() does not check its input, so a seed that is not 32 bytes long, or a
 * record name of another shape, is written but refused by the next load().
 */
#include "files/OpenSealFile.h"

#include "files/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace OpenSealFile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// Two short lines; anything longer is no file of ours.
constexpr qint64 kMaxBytes = 4096;
constexpr int kSeedHexLength = 64;

SafeFile::Failure malformed(const QString &path)
{
    return {path, QStringLiteral("The file does not hold a draw seed and the name of a record file.")};
}

} // namespace

QString pathIn(const QString &folder)
{
    return QDir(folder).filePath(DataFolder::kOpenSealFile);
}

std::optional<SafeFile::Failure> save(const QString &folder, const Kept &kept)
{
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return SafeFile::Failure{folder, QStringLiteral("The folder cannot be made.")};
    const QByteArray bytes = kept.seed.toHex() + kLineEnd + kept.recordFile.toUtf8() + kLineEnd;
    return SafeFile::write(pathIn(folder), bytes, SafeFile::Readers::OwnerOnly);
}

Loaded load(const QString &folder)
{
    const QString path = pathIn(folder);
    if (!QFile::exists(path))
        return std::monostate{};
    // A file that vanishes after the check above comes back as a failure, not as nothing kept.
    const SafeFile::Contents contents = SafeFile::read(path, kMaxBytes);
    if (!contents.ok())
        return *contents.failure;
    QList<QByteArray> lines = contents.bytes.split('\n');
    // Two lines each closed by CR LF split into three parts, the last empty.
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return malformed(path);
    for (qsizetype i = 0; i < 2; ++i) {
        // A line closed by LF alone is refused; the CR must go before the patterns below are
        // tried.
        if (!lines[i].endsWith('\r'))
            return malformed(path);
        lines[i].chop(1);
    }
    static const QRegularExpression seedHex(QStringLiteral("^[0-9a-f]{%1}$").arg(kSeedHexLength));
    // Only the shape is checked, so "2026-99-99.jsonl" passes, but a name with a folder in it
    // cannot.
    static const QRegularExpression fileName(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\.jsonl$"));
    const QString seed = QString::fromLatin1(lines.at(0));
    const QString recordFile = QString::fromUtf8(lines.at(1));
    if (!seedHex.match(seed).hasMatch() || !fileName.match(recordFile).hasMatch())
        return malformed(path);
    return Kept{QByteArray::fromHex(lines.at(0)), recordFile};
}

std::optional<SafeFile::Failure> remove(const QString &folder)
{
    QFile file(pathIn(folder));
    if (!file.exists() || file.remove())
        return std::nullopt;
    return SafeFile::Failure{file.fileName(), file.errorString()};
}

} // namespace OpenSealFile
