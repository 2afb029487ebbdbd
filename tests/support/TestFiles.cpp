/*
 * Sets up and reads back files for tests: reading hands a failure back in the result, while
 * writing or creating ends the program through qFatal when a checked step fails.
 */
#include "support/TestFiles.h"

#include "files/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The result goes unchecked because a folder that could not be made lets the open below fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("test set-up: cannot write %s", qPrintable(path));
}

QString recoveryPath()
{
    return DataFolder::filePath(DataFolder::kRecoveryFile);
}

QList<QByteArray> linesOf(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; empty content likewise
    // gives no lines, and "a\n\n" keeps its empty second line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray joinedLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    // The last line gets a line feed too, so "a\nb" taken through linesOf comes back as "a\nb\n".
    for (const QByteArray &line : lines)
        out += line + '\n';
    return out;
}

QByteArray bytesOfDescriptor(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        // Zero is the end and a negative result a failure; both return what was read so far, so a
        // caller cannot tell them apart.
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
        at += got;
    }
}

int memoryFileOf(const QByteArray &bytes, int seals)
{
    const int fd = memfd_create("test file", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot make a memory file");
    // Sealing comes after the write, which F_SEAL_WRITE would refuse. The position stays behind
    // the last byte, so a plain read needs a seek first.
    if (seals && fcntl(fd, F_ADD_SEALS, seals) != 0)
        qFatal("cannot seal a memory file");
    return fd;
}
