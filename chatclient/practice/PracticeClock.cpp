/*
 * Scales the real time since the last speed change and adds the reading saved then.
 */
#include "practice/PracticeClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Beyond this, a speed is a mistake rather than a fast clock.
constexpr double kFastest = 1.0e6;
constexpr double kSlowest = 1.0e-3;

} // namespace

PracticeClock::PracticeClock(QObject *parent) : QObject(parent)
{
    real_.start();
}

qint64 PracticeClock::nowMs() const
{
    const double realMs = static_cast<double>(real_.nsecsElapsed() - baseRealNs_) / 1.0e6;
    return baseMs_ + static_cast<qint64>(realMs * speed_);
}

int PracticeClock::realMsUntil(qint64 clockMs) const
{
    const qint64 ahead = clockMs - nowMs();
    if (ahead <= 0)
        return 0;
    // Rounded up so that a wait does not end early: 5 ms ahead at speed 2 gives 3.
    const double realMs = std::ceil(static_cast<double>(ahead) / speed_);
    return static_cast<int>(std::min(realMs, static_cast<double>(std::numeric_limits<int>::max())));
}

void PracticeClock::setSpeed(double speed)
{
    // Put this way round, the test turns NaN away too.
    if (!(speed > 0.0))
        return;
    // Read while the old speed still holds, or the time already passed would be rescaled.
    baseMs_ = nowMs();
    baseRealNs_ = real_.nsecsElapsed();
    speed_ = std::clamp(speed, kSlowest, kFastest);
    emit moved();
}
