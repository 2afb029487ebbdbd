/*
 * Replaces the pause clock's observer with one that notes each pause in the fixture's chat client
 * and, at the nth matching pause, queues the action on the event loop.
 */
#include "support/DuringPause.h"

#include "chat/modUtil.h"
#include "support/ChatFixture.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace {

void duringPauseOf(ChatFixture &fixture, std::optional<double> seconds, int nth, std::function<void()> action)
{
    // Shared, so that copies of the observer count together.
    auto seen = std::make_shared<int>(0);
    modUtil::pauseClock().observer = [&fixture, seconds, nth, seen, action = std::move(action)](double length) {
        fixture.chat.notePause(length);
        // Posted, so the action runs inside the pause rather than before it starts.
        if ((!seconds || length == *seconds) && ++*seen == nth)
            QTimer::singleShot(0, action);
    };
}

} // namespace

void duringPause(ChatFixture &fixture, int nth, std::function<void()> action)
{
    duringPauseOf(fixture, std::nullopt, nth, std::move(action));
}

void duringPause(ChatFixture &fixture, double seconds, int nth, std::function<void()> action)
{
    duringPauseOf(fixture, seconds, nth, std::move(action));
}
