#pragma once

#include "window/WindowLook.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The small pictures of the window, drawn by the program: die faces for the roll buttons,
// arrows for the direction of play, and the window's icon.
namespace Pictures {

inline const QColor kAttackRed(200, 20, 20);
inline const QColor kDefenceBlue(30, 80, 220);
inline const QColor &kArrowYellow = WindowLook::kButtonFill;

// A die face showing 1 to 6 pips, in the given colour, size pixels square.
QPixmap dieFace(int pips, const QColor &colour, int size);
// A horizontal arrow pointing left or right.
QPixmap arrow(bool pointsLeft, const QColor &colour, QSize size);
// The window's icon: the red five, drawn at whatever size the desktop asks for.
QIcon windowIcon();
// The same pictures as icons that are drawn afresh at the size and device pixel ratio they
// are shown at, so they stay sharp on a screen of any pixel density.
QIcon dieIcon(int pips, const QColor &colour);
QIcon arrowIcon(bool pointsLeft, const QColor &colour);
// The window's icon as a scalable picture (SVG text), for the desktop's icon theme.
QString windowIconSvg();

} // namespace Pictures
