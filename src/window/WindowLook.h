#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The console's colours and fonts.
namespace WindowLook {

inline const QColor kBackground(26, 26, 26);
inline const QColor kCaptionText(224, 224, 224);
// The yellow of the captioned buttons: the one definition of it. The Already Drawn list, the
// macro texts, the arrows and the icon share it, and a prize not yet given shows it.
inline const QColor kButtonFill(225, 189, 19);
inline const QColor kPlayersRed(192, 0, 0);
inline const QColor &kDrawnYellow = kButtonFill;
inline const QColor kWinnersGreen(0, 255, 0);
inline const QColor kPrizeBlue(128, 128, 255);

// "Arial" 8.25 point bold, the captions' font.
QFont captionFont();
// "Arial" 8.25 point, the check boxes' and the menu bar's font: in it the whole menu bar,
// "DP Draw" included, fits the narrow window.
QFont plainFont();
// The chat client's own font, "WorldsAway" 9.75 point bold; a bold sans where it is missing.
QFont chatFont();
// "Arial" at the toolkit's usual size: the font of everything that does not ask for its own,
// message boxes among them. Asked for by name, since a minimal install's "sans-serif" can be
// a monospaced face.
QFont dialogFont(const QFont &usual);
// "Maiandra GD" 8.25 point bold, the prize selectors' font.
QFont prizeSelectorFont();

// Fills a control's face (buttons, list boxes, text boxes) with the colour; the text on it
// stays readable. The only way a face gets its colour: the palette holds it, and a button is
// painted flat from that palette by the program's one button style.
void fill(QWidget *control, const QColor &colour);
// The colour a face was last filled with (state kept as a colour, such as a given prize, is
// read here and nowhere else).
QColor faceColour(const QWidget *control);
// The dark background with light text, for the window, its frames and labels.
void darken(QWidget *widget);

} // namespace WindowLook
