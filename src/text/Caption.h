#pragma once

#include <QString>

// "Brimlow v1.7": the window's caption, the credits' first line and the start-up failure's
// title. The number is the project's own version, given to every target by the build.
inline QString BrimlowCaption()
{
    return QStringLiteral("Brimlow v" BRIMLOW_VERSION);
}
