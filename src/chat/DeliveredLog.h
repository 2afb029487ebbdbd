#pragma once

#include "chat/DeliveredSegments.h"

#include <QByteArrayView>

// A chat log handed over as one file descriptor, readable for as long as this object lives:
// read as a delivery of one segment is (see DeliveredSegments). A sealed memory file is mapped
// and read in place; any other regular file is copied once, never mapped; what is no regular
// file is read as nothing.
class DeliveredLog
{
public:
    static constexpr qint64 kMaxBytes = DeliveredSegments::kMaxBytes;

    // The descriptor is only borrowed: its owner closes it, this object may outlive it.
    explicit DeliveredLog(int fd) : segments_({fd}) {}

    bool readable() const { return segments_.readable(); }
    bool inPlace() const { return segments_.inPlace(); }
    QByteArrayView bytes() const { return segments_.bytes(); }

private:
    DeliveredSegments segments_;
};
