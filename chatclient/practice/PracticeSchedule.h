#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <queue>
#include <vector>

class PracticeClock;

// What the practice players are to do, and when, on one timer for all of them. A room of ten
// thousand players has tens of thousands of things waiting; one timer set to the earliest
// keeps the event loop light, and what falls due together is done in slices short enough
// that the window goes on answering between them.
class PracticeSchedule : public QObject
{
    Q_OBJECT

public:
    // One thing to do: for player `who`, action `what` (the owner's own numbering).
    struct Entry
    {
        qint64 dueMs = 0;
        quint64 order = 0; // entries due at the same moment run in the order they were made
        quint32 who = 0;
        quint32 what = 0;
    };
    using Handler = std::function<void(const Entry &)>;

    // The longest the schedule works before it lets the event loop go on, in real
    // milliseconds.
    static constexpr int kSliceMs = 8;

    PracticeSchedule(PracticeClock &clock, Handler handler, QObject *parent = nullptr);

    // Does `what` for `who` once the clock shows `dueMs` (at once when it does already).
    void at(qint64 dueMs, quint32 who, quint32 what);
    // Forgets everything still waiting.
    void clear();

    bool empty() const { return waiting_.empty(); }
    // Whether something is due now and not yet done (a slice is still to come).
    bool behind() const;

private:
    struct Later
    {
        bool operator()(const Entry &a, const Entry &b) const
        {
            return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
        }
    };

    void runSlice();
    void arm();

    PracticeClock &clock_;
    Handler handler_;
    std::priority_queue<Entry, std::vector<Entry>, Later> waiting_;
    quint64 made_ = 0;
    QTimer timer_;
    bool running_ = false;
};
