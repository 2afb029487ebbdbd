#include "window/Twips.h"

#include <QWidget>

namespace Twips {

void applyWindowSize(QWidget &window, int widthTwips, int heightTwips)
{
    window.setFixedSize(toPixels(widthTwips - kFrameWidth), toPixels(heightTwips - kFrameHeight));
}

} // namespace Twips
