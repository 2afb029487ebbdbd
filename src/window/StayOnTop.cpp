#include "window/StayOnTop.h"

#include <QWidget>
#include <QWindow>

namespace modUtil {

void SetStayOnTop(QWidget *window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // QWidget::setWindowFlags would take the window off the screen and make a new one, which
    // flickers and lets the window manager place it anew; even before the first show it can
    // shift the place the window was given by the frame's width. So the widget is told the new
    // flags without touching the window, and a window on the screen is asked to move between
    // bands, which keeps its id, place and size. One not yet made takes the band when shown.
    window->overrideWindowFlags(flags);
    if (QWindow *shown = window->windowHandle())
        shown->setFlags(flags);
}

} // namespace modUtil
