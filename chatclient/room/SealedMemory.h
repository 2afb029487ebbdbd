#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// A memory file that holds exactly the bytes it was filled with and can never change again:
// sealed against writing, shrinking and growing, and against new seals. A reader can map it
// and read it in place without fear that it changes under it, so one such file can be handed
// to every reader. The descriptor is closed when the last owner lets it go.
class SealedMemory
{
public:
    // Nothing when the system cannot make one.
    static std::shared_ptr<const SealedMemory> make(qsizetype size, const std::function<void(char *out)> &fill);

    explicit SealedMemory(int fd, qsizetype size) : fd_(fd), size_(size) {}
    ~SealedMemory();
    SealedMemory(const SealedMemory &) = delete;
    SealedMemory &operator=(const SealedMemory &) = delete;

    int fd() const { return fd_; }
    qsizetype size() const { return size_; }

private:
    int fd_;
    qsizetype size_;
};
