/*
 * Fixes a window's size in pixels from outer sizes in twips.
 */
#include "window/Twips.h"

#include <QWidget>

namespace Twips {

void applyWindowSize(QWidget &window, int widthTwips, int heightTwips)
{
    window.setFixedSize(clientSize(widthTwips, heightTwips));
}

void applyWindowHeight(QWidget &window, int heightTwips)
{
    // For 6000 twips: (6000 - 465) / 15 = 369 pixels; width() is already in pixels.
    window.setFixedSize(window.width(), toPixels(heightTwips - kFrameHeight));
}

void applyWindowWidth(QWidget &window, int widthTwips)
{
    window.setFixedSize(toPixels(widthTwips - kFrameWidth), window.height());
}

} // namespace Twips
