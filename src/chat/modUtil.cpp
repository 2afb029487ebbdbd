#include "chat/modUtil.h"

#include "chat/modDAPI.h"
#include "chat/wadapi.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace modUtil {

namespace {

struct PauseState
{
    PauseClock clock;
    bool ended = false;
    std::vector<QEventLoop *> waiting;
};

PauseState &state()
{
    static PauseState theState;
    return theState;
}

QElapsedTimer &realClock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

// Sleeps in a nested event loop for up to the given clock milliseconds; window events are
// handled meanwhile and the processor is idle. The timer is rounded down to whole
// milliseconds, so it never overshoots: what is left under a millisecond is waited out with
// zero-length timers, each of which first handles the pending events. On the fast test clock
// a millisecond is a whole second, so rounding up would stretch every short pause.
void sleepHandlingEvents(double clockMs)
{
    PauseState &s = state();
    const double realMs = clockMs / std::max(s.clock.speed, 1e-9);
    const int interval = static_cast<int>(std::clamp(std::floor(realMs), 0.0, 1.0e9));
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval);
    s.waiting.push_back(&loop);
    loop.exec();
    s.waiting.erase(std::find(s.waiting.begin(), s.waiting.end(), &loop));
}

// The real time since the start, in clock milliseconds: from nanoseconds, since on a clock a
// thousand times fast a real millisecond is a second.
double scaledRealMs()
{
    return static_cast<double>(realClock().nsecsElapsed()) / 1.0e6 * state().clock.speed;
}

// The clock's reading to the nanosecond of the real clock. The waits measure on this rather
// than on whole clock milliseconds: a reading cut down to the millisecond could end a wait up
// to a clock millisecond before its time.
double clockMsExact()
{
    return static_cast<double>(state().clock.offsetMs) + scaledRealMs();
}

void pauseFor(double seconds)
{
    PauseState &s = state();
    const double start = clockMsExact();
    const double duration = seconds * 1000.0;
    for (;;) {
        const double elapsed = clockMsExact() - start;
        // Written so that a duration that is not a number ends the pause too.
        if (!(elapsed < duration) || s.ended)
            return;
        sleepHandlingEvents(duration - elapsed);
    }
}

} // namespace

void SayLine(const QString &text)
{
    modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, kRoomAvatar, text);
}

void EspLine(const QString &avatar, const QString &text)
{
    modDAPI::CommunicateWithRetry(wadapi::kPrivateMessage, avatar, text);
}

void PauseSeconds(double seconds)
{
    PauseState &s = state();
    if (s.clock.observer)
        s.clock.observer(seconds);
    pauseFor(seconds);
}

void RetryPause(double seconds)
{
    pauseFor(seconds);
}

bool WaitForChatLog(double timeoutSeconds)
{
    constexpr double kLookEveryMs = 50.0;
    PauseState &s = state();
    // At least one real millisecond between looks, so a fast clock does not make it spin.
    const double lookEvery = std::max(kLookEveryMs, s.clock.speed);
    const double start = clockMsExact();
    const double limit = timeoutSeconds * 1000.0;
    for (;;) {
        // A closing program ends the wait even when the log has come: the handler must stop.
        if (s.ended)
            return false;
        if (!modDAPI::link().ChatLogText.isEmpty())
            return true;
        const double elapsed = clockMsExact() - start;
        if (!(elapsed < limit))
            return false;
        sleepHandlingEvents(std::min(lookEvery, limit - elapsed));
    }
}

PauseClock &pauseClock()
{
    return state().clock;
}

qint64 ClockMs()
{
    return state().clock.offsetMs + static_cast<qint64>(scaledRealMs());
}

void EndAllPauses()
{
    PauseState &s = state();
    s.ended = true;
    for (QEventLoop *loop : s.waiting)
        loop->quit();
}

bool PausesEnded()
{
    return state().ended;
}

void ResetPauses()
{
    PauseState &s = state();
    s.clock = PauseClock{};
    s.ended = false;
}

} // namespace modUtil
