#include "announce/DrawAndMove.h"

#include "chat/modUtil.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "text/FairDraw.h"
#include "window/NameList.h"

#include <QListWidget>

namespace DrawAndMove {

std::optional<QString> DrawName(const Draw &draw)
{
    const int count = draw.from->count();
    if (count == 0) {
        modUtil::SayLine(draw.emptyLine);
        return std::nullopt;
    }
    const QStringList pool = NameList::Names(draw.from);
    const std::optional<int> sealed = draw.record ? draw.record->sealedIndex(pool) : std::nullopt;
    const int index = sealed ? *sealed : FairDraw::DrawIndex(count);
    const QString name = pool.at(index);
    NameList::MoveAt(draw.from, index, draw.to);
    const std::optional<Closing> closing = draw.afterMove ? std::optional<Closing>(draw.afterMove()) : std::nullopt;
    if (draw.record) {
        QJsonObject fields = closing ? closing->fields : QJsonObject();
        fields.insert(QStringLiteral("pool"), RecordEvents::namesArray(pool));
        fields.insert(QStringLiteral("index"), index);
        fields.insert(QStringLiteral("winner"), name);
        draw.record->write(draw.event, fields);
    }
    modUtil::SayLine(draw.opening);
    modUtil::SayLine(name);
    modUtil::EspLine(name, draw.privateLine);
    if (closing)
        modUtil::SayLine(closing->line);
    return name;
}

} // namespace DrawAndMove
