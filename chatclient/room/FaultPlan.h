#pragma once

#include <QObject>

// The faults the chat client is told to show, so that a program's retry and time-outs can be
// tried against them. Set from the window and from the control surface.
struct Faults
{
    int busyCount = 0;          // the next this many requests are answered "6" and not carried out
    bool registerAgain = false; // every request is answered "10" until the program registers again
    bool refuse = false;        // every request is answered "-1" and not carried out
    bool silent = false;        // no status at all is reported (what was decided still happens)
    int delayMs = 0;            // every answer comes this many milliseconds late

    bool operator==(const Faults &) const = default;
};

class FaultPlan : public QObject
{
    Q_OBJECT

public:
    explicit FaultPlan(QObject *parent = nullptr);

    const Faults &faults() const { return faults_; }

    void setBusyCount(int count);
    void setRegisterAgain(bool on);
    void setRefuse(bool on);
    void setSilent(bool on);
    void setDelayMs(int ms);
    // No faults at all.
    void reset();

    // A busy answer was given: one fewer to come.
    void busyAnswerGiven();

signals:
    void changed(const Faults &faults);

private:
    void apply(const Faults &next);

    Faults faults_;
};
