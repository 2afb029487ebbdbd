#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The chat client's own picture, a speech bubble, so the desktop's menu and task bar tell it
// from the console: as a pixmap, as an icon for the window and as the scalable file for the
// desktop's icon theme.
namespace ChatClientIcon {

QPixmap bubble(int size);
// Drawn at each size the desktop asks a program for, at pixel ratios 1 and 2, so no size is
// shown blurred from another.
QIcon icon();
QString svg();

} // namespace ChatClientIcon
