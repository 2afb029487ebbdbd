#pragma once

#include <QtGlobal>

// Reads `count` bytes of an open file from `offset` into `out`, by position (the descriptor's
// own position is left alone), going on after a read that the system interrupted or that gave
// fewer bytes, until the count is read, the file ends, or a read fails. Returns how many bytes
// were read; `error`, when given, is the failed read's errno, or 0 when none failed.
qint64 readAt(int fd, char *out, qint64 count, qint64 offset, int *error = nullptr);
