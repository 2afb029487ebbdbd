#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

// The host's lines on their way to the server, in the order they were accepted. A server
// drops a client that floods it, so lines go out in a burst and then one at a time at a
// steady pace, as the common clients send them. Lines wait while the queue is closed (the
// connection is down) and go out once it is open again; a line already handed to the
// connection has left the queue and is never sent twice.
class SendQueue : public QObject
{
    Q_OBJECT

public:
    struct Pace
    {
        int burst = 5;          // lines sent at once before the pace holds them back
        int intervalMs = 2000;  // then one line per this long; 0 sends everything at once
    };

    // One line the host said: the protocol lines it takes (a long text takes several), to
    // whom (the channel or a nick) and the text as the host gave it.
    struct Line
    {
        QByteArrayList commands;
        QByteArray target;
        QByteArray text;
        bool started = false; // some of its protocol lines have been written
    };

    // Enough for a burst and a little more; a longer queue would let the room fall ever
    // further behind what the host announces (at the default pace, 10 lines are 20 s).
    static constexpr int kDefaultCapacity = 10;

    explicit SendQueue(int capacity = kDefaultCapacity, QObject *parent = nullptr);

    void setPace(Pace pace);

    // Full: the next line is not taken until one has gone out.
    bool isFull() const { return static_cast<int>(lines_.size()) >= capacity_; }
    int waiting() const { return static_cast<int>(lines_.size()); }
    void enqueue(Line line);

    // Open: lines go out at the pace, a fresh burst first, as a new connection starts counting
    // anew. Closed: they wait.
    void setOpen(bool open);
    // Held: lines wait even while open, without the fresh burst that opening brings (the
    // server has yet to show that enough of what went before arrived).
    void setHeld(bool held);
    // Takes every waiting line out, oldest first (the host left the network room).
    std::deque<Line> takeAll();
    // The line at the front, when some of its protocol lines have gone out and the rest not:
    // taken out, since the rest alone would say half a line.
    std::optional<Line> takeStarted();
    // The line that goes out next, while any waits.
    const Line *next() const { return lines_.empty() ? nullptr : &lines_.front(); }

signals:
    // A protocol line to write to the connection now.
    void due(const QByteArray &command);
    // The last protocol line of a host's line has been written.
    void lineWritten(const QByteArray &target, const QByteArray &text);
    // A line came into the queue or left it.
    void waitingChanged();

private:
    void pump();
    void refill();

    int capacity_;
    Pace pace_;
    std::deque<Line> lines_;
    bool open_ = false;
    bool held_ = false;
    int credit_ = 0;
    QTimer refillTimer_;
};
