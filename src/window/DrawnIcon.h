#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <functional>

// An icon that draws its picture afresh for every size it is asked for, in device pixels, so
// that it is as sharp on a screen of device pixel ratio 2 as on one of ratio 1; a disabled
// control shows it greyed, as the style greys any picture.
QIcon DrawnIcon(std::function<QPixmap(QSize devicePixels)> draw);
