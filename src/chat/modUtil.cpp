#include "chat/modUtil.h"

#include "chat/modDAPI.h"
#include "chat/wadapi.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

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
// handled meanwhile and the processor is idle.
void sleepHandlingEvents(double clockMs)
{
    PauseState &s = state();
    const double realMs = clockMs / std::max(s.clock.speed, 1e-9);
    const int interval = static_cast<int>(std::clamp(std::ceil(realMs), 1.0, 1.0e9));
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

} // namespace

void SayLine(const QString &text)
{
    modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, kRoomAvatar, text);
}

void EspLine(const QString &avatar, const QString &text)
{
    modDAPI::CommunicateWithRetry(wadapi::kPrivateMessage, avatar, text);
}

void SetStayOnTop(QWidget *window, bool on)
{
    if (!window)
        return;
    const bool wasVisible = window->isVisible();
    const QPoint place = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window's flags takes it off the screen; it comes back where it was.
    if (wasVisible) {
        window->move(place);
        window->show();
    }
}

void PauseSeconds(double seconds)
{
    PauseState &s = state();
    if (s.clock.observer)
        s.clock.observer(seconds);
    const qint64 start = ClockMs();
    const double duration = seconds * 1000.0;
    for (;;) {
        const double elapsed = static_cast<double>(ClockMs() - start);
        if (elapsed >= duration || s.ended)
            return;
        sleepHandlingEvents(duration - elapsed);
    }
}

bool WaitForChatLog(double timeoutSeconds)
{
    constexpr double kLookEveryMs = 50.0;
    PauseState &s = state();
    const qint64 start = ClockMs();
    const double limit = timeoutSeconds * 1000.0;
    for (;;) {
        if (!modDAPI::link().ChatLogText.isEmpty())
            return true;
        const double elapsed = static_cast<double>(ClockMs() - start);
        if (elapsed >= limit || s.ended)
            return false;
        sleepHandlingEvents(std::min(kLookEveryMs, limit - elapsed));
    }
}

PauseClock &pauseClock()
{
    return state().clock;
}

qint64 ClockMs()
{
    const PauseClock &c = state().clock;
    return c.offsetMs + static_cast<qint64>(static_cast<double>(realClock().elapsed()) * c.speed);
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
