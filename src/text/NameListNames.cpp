/*
 * Maps each list to its caption through a switch; a value outside the enum's five gives an empty
 * string.
 */
#include "text/NameListNames.h"

namespace NameList {

QString ShownName(Id list)
{
    switch (list) {
    case Id::Players: return QStringLiteral("Players");
    case Id::Drawn: return QStringLiteral("Already Drawn");
    case Id::Winners: return QStringLiteral("Winners");
    case Id::Draw: return QStringLiteral("Draw List");
    case Id::DPWinners: return QStringLiteral("DP Winners");
    }
    return {};
}

} // namespace NameList
