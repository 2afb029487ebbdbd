#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The small pictures of the window, drawn by the program: die faces for the roll buttons,
// arrows for the direction of play, and the window's icon.
namespace Pictures {

inline const QColor kAttackRed(200, 20, 20);
inline const QColor kDefenceBlue(30, 80, 220);
inline const QColor kArrowYellow(225, 189, 19);

// A die face showing 1 to 6 pips, in the given colour, size pixels square.
QPixmap dieFace(int pips, const QColor &colour, int size);
// A horizontal arrow pointing left or right.
QPixmap arrow(bool pointsLeft, const QColor &colour, QSize size);
QIcon windowIcon();

} // namespace Pictures
