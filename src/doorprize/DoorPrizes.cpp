/*
 * Builds the four parts of the door-prize column as children of one object, so Qt deletes them
 * together with it.
 */
#include "doorprize/DoorPrizes.h"

#include "doorprize/DoorPrizeDraw.h"
#include "doorprize/DrawColumn.h"
#include "doorprize/PrizeCatalogue.h"
#include "doorprize/PrizeFileCommands.h"

DoorPrizes::DoorPrizes(const SubsystemContext &context, QObject *parent) : QObject(parent)
{
    new PrizeCatalogue(context, this);
    new PrizeFileCommands(context, this);
    new DoorPrizeDraw(context, this);
    new DrawColumn(context, this);
}
