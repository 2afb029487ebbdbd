/*
 * Each setter copies the current faults, changes one field and hands the copy to apply, which
 * stores it and emits changed only when something differs.
 */
#include "room/FaultPlan.h"

#include <algorithm>

FaultPlan::FaultPlan(QObject *parent) : QObject(parent)
{
}

void FaultPlan::setBusyCount(int count)
{
    Faults next = faults_;
    next.busyCount = std::max(count, 0);
    apply(next);
}

void FaultPlan::setRegisterAgain(bool on)
{
    Faults next = faults_;
    next.registerAgain = on;
    apply(next);
}

void FaultPlan::setRefuse(bool on)
{
    Faults next = faults_;
    next.refuse = on;
    apply(next);
}

void FaultPlan::setSilent(bool on)
{
    Faults next = faults_;
    next.silent = on;
    apply(next);
}

void FaultPlan::setDelayMs(int ms)
{
    Faults next = faults_;
    next.delayMs = std::max(ms, 0);
    apply(next);
}

void FaultPlan::reset()
{
    apply(Faults{});
}

void FaultPlan::busyAnswerGiven()
{
    // With no busy answer left, 0 - 1 is clamped back to 0 by the setter, and apply then emits
    // nothing.
    setBusyCount(faults_.busyCount - 1);
}

void FaultPlan::apply(const Faults &next)
{
    if (next == faults_)
        return;
    faults_ = next;
    emit changed(faults_);
}
