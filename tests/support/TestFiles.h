#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Files as a test sets them up and reads them back.

// The whole file, or "<unreadable>" when it cannot be read, so that a missing file never
// passes for an empty one.
QByteArray contentsOf(const QString &path);
// Writes the bytes as they are, making the folder first; a file that cannot be written
// stops the test program.
void writeBytes(const QString &path, const QByteArray &bytes);
// The lines of a file of lines each ended by a line feed (the last one may lack it), and
// such lines joined back.
QList<QByteArray> linesOf(const QByteArray &content);
QByteArray joinedLines(const QList<QByteArray> &lines);
// Every byte a descriptor holds, read by position from the start (the descriptor's own
// position is left alone), up to where it ends or fails.
QByteArray bytesOfDescriptor(int fd);
// A new memory file holding the bytes, with the given seals (F_SEAL_...) added; the caller
// closes it. Ends the test program when the system cannot make one.
int memoryFileOf(const QByteArray &bytes, int seals);
// Brimlow's recovery snapshot in the data folder of this run.
QString recoveryPath();
