#pragma once

#include <QElapsedTimer>
#include <QObject>

// The clock the practice players keep their delays on. It runs at the real pace for a host
// rehearsing; tests make it run fast (a speed of 100 turns 20 s into 0.2 s), or step it
// themselves by overriding it.
class PracticeClock : public QObject
{
    Q_OBJECT

public:
    explicit PracticeClock(QObject *parent = nullptr);

    // Clock milliseconds since the clock was made.
    virtual qint64 nowMs() const;
    // Real milliseconds until the clock shows `clockMs` (0 when it does already), or -1 when
    // no real wait brings it there and only moved() does.
    virtual int realMsUntil(qint64 clockMs) const;

    // Clock seconds per real second; the reading goes on from where it stands.
    void setSpeed(double speed);
    double speed() const { return speed_; }

signals:
    // The clock's pace changed, or it jumped: what waits for it looks again.
    void moved();

private:
    QElapsedTimer real_;
    double speed_ = 1.0;
    qint64 baseMs_ = 0;     // the reading when the speed last changed
    qint64 baseRealNs_ = 0; // the real time then
};
