#include "files/RecoveryHostFile.h"

#include "files/DataFolder.h"
#include "text/Codepage.h"

namespace RecoveryHostFile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// A name is a short line; anything longer is no file of ours.
constexpr qint64 kMaxBytes = 4096;

} // namespace

std::optional<SafeFile::Failure> save(const QString &hostName)
{
    if (std::optional<SafeFile::Failure> failure = DataFolder::ensureExists())
        return failure;
    return SafeFile::write(DataFolder::filePath(DataFolder::kRecoveryHostFile), Codepage::toBytes(hostName) + kLineEnd);
}

std::optional<QString> load()
{
    const SafeFile::Contents contents = SafeFile::read(DataFolder::filePath(DataFolder::kRecoveryHostFile), kMaxBytes);
    if (!contents.ok())
        return std::nullopt;
    QByteArray line = contents.bytes;
    if (line.endsWith(kLineEnd))
        line.chop(kLineEnd.size());
    // One line or none: a file that says more was not written here.
    if (line.isEmpty() || line.contains('\r') || line.contains('\n'))
        return std::nullopt;
    return Codepage::toText(line);
}

} // namespace RecoveryHostFile
