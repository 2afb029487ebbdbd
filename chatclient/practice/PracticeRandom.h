#pragma once

#include <QtGlobal>

// A small seeded generator for the practice players. The same seed gives the same numbers on
// every machine and with every compiler, which the standard library's distributions do not
// promise, so a rehearsal can be played again exactly.
class PracticeRandom
{
public:
    explicit PracticeRandom(quint64 seed = 0) : state_(seed) {}
    // A generator of its own for one of many streams of one seed (player 17 of seed 5), so no
    // stream's draws change what another draws.
    static PracticeRandom stream(quint64 seed, quint64 number, quint64 purpose = 0);

    quint64 next();
    // From 0 to count - 1, each as likely; count must be at least 1.
    quint32 below(quint32 count);
    // From low to high, both included.
    qint64 between(qint64 low, qint64 high);
    // True in `percent` cases of a hundred.
    bool chance(int percent);

private:
    quint64 state_;
};
