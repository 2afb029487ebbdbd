#include "announce/DrawAndMove.h"

#include "chat/modUtil.h"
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
    const int index = FairDraw::DrawIndex(count);
    const QString name = NameList::NameAt(draw.from, index);
    modUtil::SayLine(draw.opening);
    modUtil::SayLine(name);
    modUtil::EspLine(name, draw.privateLine);
    NameList::MoveAt(draw.from, index, draw.to);
    if (draw.afterMove)
        modUtil::SayLine(draw.afterMove());
    return name;
}

} // namespace DrawAndMove
