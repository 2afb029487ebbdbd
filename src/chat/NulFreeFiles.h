#pragma once

#include <QByteArrayView>
#include <QList>

#include <sys/types.h>

#include <vector>

// The sealed files of the last delivery that are known to hold no NUL. A file sealed against
// writing and shrinking keeps its bytes, so what a search found in it once holds at every
// later fetch that hands it over again: the search for the NUL that ends the log reads only
// the files that are new. Each file remembered is held open, so that its identity (device and
// inode) cannot pass to another file while it is remembered.
class NulFreeFiles
{
public:
    NulFreeFiles() = default;
    ~NulFreeFiles();
    NulFreeFiles(const NulFreeFiles &) = delete;
    NulFreeFiles &operator=(const NulFreeFiles &) = delete;

    // How many bytes at the start of the delivery lie in files known to hold no NUL.
    qint64 knownPrefix(const QList<int> &fds) const;
    // Searches the files of a delivery read in place (`bytes`, the files one after the other)
    // that are not known yet, and remembers those without a NUL; the rest are forgotten.
    void learn(const QList<int> &fds, QByteArrayView bytes);
    void forget();

private:
    struct Known
    {
        dev_t device;
        ino_t inode;
        qint64 size;
        int heldOpen;
    };
    std::vector<Known> known_;
};
