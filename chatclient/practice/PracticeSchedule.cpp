/*
 * Keeps entries in a heap ordered by due time and then by insertion number, with one single-shot
 * timer armed for the earliest. A timeout hands due entries to the handler for one slice and then
 * arms the timer again. A new earliest entry or a moved clock arms it too.
 */
#include "practice/PracticeSchedule.h"

#include "practice/PracticeClock.h"

#include <QElapsedTimer>

PracticeSchedule::PracticeSchedule(PracticeClock &clock, Handler handler, QObject *parent)
    : QObject(parent), clock_(clock), handler_(std::move(handler))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PracticeSchedule::runSlice);
    connect(&clock_, &PracticeClock::moved, this, &PracticeSchedule::arm);
}

void PracticeSchedule::at(qint64 dueMs, quint32 who, quint32 what)
{
    const bool earliest = waiting_.empty() || dueMs < waiting_.top().dueMs;
    waiting_.push(Entry{dueMs, made_++, who, what});
    // While a slice runs it sets the timer itself when it ends.
    if (earliest && !running_)
        arm();
}

void PracticeSchedule::clear()
{
    waiting_ = {};
    timer_.stop();
}

bool PracticeSchedule::behind() const
{
    return !waiting_.empty() && waiting_.top().dueMs <= clock_.nowMs();
}

void PracticeSchedule::runSlice()
{
    QElapsedTimer slice;
    slice.start();
    running_ = true;
    // Read once, so an entry due later than this moment waits for another slice.
    const qint64 now = clock_.nowMs();
    while (!waiting_.empty() && waiting_.top().dueMs <= now) {
        // Copied and popped first, since the handler may add to or clear the heap.
        const Entry entry = waiting_.top();
        waiting_.pop();
        handler_(entry);
        if (slice.elapsed() >= kSliceMs)
            break;
    }
    running_ = false;
    arm();
}

void PracticeSchedule::arm()
{
    if (running_)
        return;
    if (waiting_.empty()) {
        timer_.stop();
        return;
    }
    const int wait = clock_.realMsUntil(waiting_.top().dueMs);
    // A negative wait leaves the timer stopped until arm() runs again, as when the clock moves.
    if (wait < 0)
        timer_.stop();
    else
        timer_.start(wait);
}
