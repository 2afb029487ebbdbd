#pragma once

#include "text/NameListId.h"

#include <QString>

namespace NameList {

// The name the host knows a list by, the caption of its check box: "Players", "Already
// Drawn", "Winners", "Draw List", "DP Winners".
QString ShownName(Id list);

} // namespace NameList
