#pragma once

#include <QRect>

class QWidget;

// The window was drawn in twips; 15 twips make one device-independent pixel.
namespace Twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int twips)
{
    return twips / kPerPixel;
}

constexpr QRect rect(int x, int y, int width, int height)
{
    return QRect(toPixels(x), toPixels(y), toPixels(width), toPixels(height));
}

// The window's sizes are its outer sizes, border and caption included, as it was drawn;
// the window manager draws its own frame, so this much is taken off for it.
constexpr int kFrameWidth = 120;   // both borders
constexpr int kFrameHeight = 465;  // caption and both borders

// The size in pixels the window is given for an outer size in twips.
constexpr QSize clientSize(int widthTwips, int heightTwips)
{
    return QSize(toPixels(widthTwips - kFrameWidth), toPixels(heightTwips - kFrameHeight));
}

// The host window's outer sizes: the left column alone, or with the door-prize column beside
// it; the start-up height, where the macro editor lies below the lower edge, or the height
// that brings the editor into view.
constexpr int kLeftColumnWidth = 3900;
constexpr int kWithDrawColumnWidth = 7740;
constexpr int kStartHeight = 6000;
constexpr int kMacroEditorHeight = 9250;

// Makes the window this size (outer, in twips) and keeps the host from resizing it.
void applyWindowSize(QWidget &window, int widthTwips, int heightTwips);
// The same for the height alone; the width stays as it is.
void applyWindowHeight(QWidget &window, int heightTwips);
// The same for the width alone; the height stays as it is.
void applyWindowWidth(QWidget &window, int widthTwips);

} // namespace Twips
