#pragma once

#include <QString>

// The box of "How to use Door Prize Manager" and File > Help > "Using DP Manager".
namespace PrizeHelp {

inline const QString kTitle = QStringLiteral("How To Use DP Manager");

// Eight lines, each followed by CR LF, with a lone CR after the fifth that the box shows as
// an empty line.
QString Text();

} // namespace PrizeHelp
