/*
 * Lets the host's protocol lines out against a credit count that a timer refills. New lines,
 * opening, a released hold, a new pace and timer ticks all lead to pump(), which alone emits
 * due(). A line stays at the front until its last command is taken.
 */
#include "network/SendQueue.h"

#include <algorithm>

SendQueue::SendQueue(int capacity, QObject *parent) : QObject(parent), capacity_(std::max(capacity, 1))
{
    refillTimer_.setTimerType(Qt::PreciseTimer);
    connect(&refillTimer_, &QTimer::timeout, this, &SendQueue::refill);
    setPace(pace_);
}

void SendQueue::setPace(Pace pace)
{
    pace.burst = std::max(pace.burst, 0);
    pace.intervalMs = std::max(pace.intervalMs, 0);
    pace_ = pace;
    // Even a burst of 0 lets one line go now and then.
    credit_ = std::max(pace_.burst, 1);
    refillTimer_.stop();
    refillTimer_.setInterval(pace_.intervalMs);
    pump();
}

// The line needs at least one command, since pump() takes the first without checking.
void SendQueue::enqueue(Line line)
{
    lines_.push_back(std::move(line));
    emit waitingChanged();
    pump();
}

void SendQueue::setOpen(bool open)
{
    open_ = open;
    if (open_) {
        credit_ = std::max(pace_.burst, 1);
        refillTimer_.stop();
    }
    pump();
}

void SendQueue::setHeld(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    pump();
}

std::deque<SendQueue::Line> SendQueue::takeAll()
{
    std::deque<Line> taken;
    taken.swap(lines_);
    if (!taken.empty())
        emit waitingChanged();
    return taken;
}

void SendQueue::pump()
{
    // A slot of `due` may close the queue (the write failed) while this runs.
    while (open_ && !held_ && !lines_.empty() && (pace_.intervalMs == 0 || credit_ > 0)) {
        Line &line = lines_.front();
        const QByteArray command = line.commands.takeFirst();
        line.started = true;
        if (pace_.intervalMs > 0) {
            // Credit counts commands, not host lines: with a burst of 5, a text of three commands
            // leaves 2.
            --credit_;
            if (!refillTimer_.isActive())
                refillTimer_.start();
        }
        if (line.commands.isEmpty()) {
            // The line leaves the queue before the signals go out, so a slot that calls
            // takeStarted() or takeAll() cannot get back a line already written.
            const Line done = std::move(line);
            lines_.pop_front();
            emit due(command);
            emit waitingChanged();
            emit lineWritten(done.target, done.text);
        } else {
            emit due(command);
        }
    }
}

std::optional<SendQueue::Line> SendQueue::takeStarted()
{
    if (lines_.empty() || !lines_.front().started)
        return std::nullopt;
    Line line = std::move(lines_.front());
    lines_.pop_front();
    emit waitingChanged();
    return line;
}

void SendQueue::refill()
{
    if (credit_ < std::max(pace_.burst, 1))
        ++credit_;
    // Full credit needs no ticks; pump() starts the timer again when it next spends one.
    if (credit_ >= std::max(pace_.burst, 1))
        refillTimer_.stop();
    pump();
}
