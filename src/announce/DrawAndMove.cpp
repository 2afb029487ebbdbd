#include "announce/DrawAndMove.h"

#include "announce/BeaconDrawing.h"

#include "chat/modUtil.h"
#include "record/GameRecord.h"
#include "text/FairDraw.h"
#include "window/NameList.h"

#include <QListWidget>

namespace DrawAndMove {

namespace {

// A line the chat client kept waiting lets the host's other commands run, and they may have
// changed the list: the drawn name moves wherever it now stands, and stays if it is gone.
void moveDrawn(const Draw &draw, int index, const QString &name)
{
    int position = index;
    if (position >= draw.from->count() || NameList::NameAt(draw.from, position) != name) {
        const QStringList names = NameList::Names(draw.from);
        position = static_cast<int>(names.indexOf(name));
    }
    if (position >= 0)
        NameList::MoveAt(draw.from, position, draw.to);
}

} // namespace

std::optional<QString> DrawName(const Draw &draw)
{
    const int count = draw.from->count();
    if (count == 0) {
        modUtil::SayLine(draw.emptyLine);
        return std::nullopt;
    }
    // The names drawn from are read only for the record.
    const QStringList pool = draw.record ? NameList::Names(draw.from) : QStringList();
    std::optional<BeaconDrawing::Decided> byBeacon;
    // An open seal holds for every draw until its seed is revealed.
    if (draw.beacon && draw.record && draw.ui && !draw.record->sealIsOpen()) {
        byBeacon = BeaconDrawing::Decide(*draw.beacon, *draw.record, *draw.ui, *draw.from, pool, draw.listKey);
        if (!byBeacon)
            return std::nullopt;
    }
    const std::optional<int> sealed = !byBeacon && draw.record ? draw.record->sealedIndex(pool) : std::nullopt;
    const int index = byBeacon ? byBeacon->index : sealed ? *sealed : FairDraw::DrawIndex(count);
    // The pool the room heard closed is the one drawn from, however long its round took.
    const QString name = byBeacon ? pool.at(index) : NameList::NameAt(draw.from, index);
    // The closing line is the one of the name's arrival on the other list, decided with the
    // draw, so that the record holds exactly what the room hears.
    const std::optional<Closing> closing =
        draw.afterMove ? std::optional<Closing>(draw.afterMove(draw.to->count() + 1)) : std::nullopt;
    if (draw.record) {
        RecordFields fields;
        fields.names(QStringLiteral("pool"), pool).number(QStringLiteral("index"), index).text(QStringLiteral("winner"), name);
        if (closing)
            fields.append(closing->fields);
        if (byBeacon)
            fields.append(byBeacon->fields);
        draw.record->write(draw.event, fields);
    }
    modUtil::SayLine(draw.opening);
    modUtil::SayLine(name);
    modUtil::EspLine(name, draw.privateLine);
    moveDrawn(draw, index, name);
    if (closing)
        modUtil::SayLine(closing->line);
    return name;
}

} // namespace DrawAndMove
