#pragma once

#include <QObject>

struct SubsystemContext;

// The door-prize column: the prize catalogue with its file, and the door-prize drawing. The
// window creates one; its parts are its children and connect their own handlers.
class DoorPrizes : public QObject
{
    Q_OBJECT

public:
    DoorPrizes(const SubsystemContext &context, QObject *parent);
};
