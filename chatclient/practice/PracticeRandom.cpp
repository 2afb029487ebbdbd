#include "practice/PracticeRandom.h"

namespace {

// One step of a 64-bit mixing function with a fixed odd increment: every state is visited,
// and neighbouring seeds give unrelated numbers.
quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr quint64 kIncrement = 0x9E3779B97F4A7C15ULL;

} // namespace

PracticeRandom PracticeRandom::stream(quint64 seed, quint64 number, quint64 purpose)
{
    return PracticeRandom(mix(mix(seed + kIncrement) ^ (number * kIncrement)) ^ mix(purpose + 1));
}

quint64 PracticeRandom::next()
{
    state_ += kIncrement;
    return mix(state_);
}

quint32 PracticeRandom::below(quint32 count)
{
    // The high half of a 32 x 32 bit product: as even as a modulo, without its division.
    return static_cast<quint32>(((next() >> 32) * count) >> 32);
}

qint64 PracticeRandom::between(qint64 low, qint64 high)
{
    if (high <= low)
        return low;
    const quint64 span = static_cast<quint64>(high - low) + 1;
    return low + static_cast<qint64>(next() % span);
}

bool PracticeRandom::chance(int percent)
{
    return static_cast<int>(below(100)) < percent;
}
