/*
 * Repeats pread, moving buffer and file offset on by the bytes already got, so that short reads
 * join up.
 */
#include "files/ReadAt.h"

#include <cerrno>

#include <unistd.h>

qint64 readAt(int fd, char *out, qint64 count, qint64 offset, int *error)
{
    if (error)
        *error = 0;
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, out + done, static_cast<size_t>(count - done), static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && error)
            *error = errno;
        // Zero means the file ended, which leaves the error at 0.
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}
