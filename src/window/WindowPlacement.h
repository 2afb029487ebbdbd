#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where a second window of the console opens. Without a window manager a new window lands at
// the screen's corner, over the console, and clicks meant for the console land in it.
namespace WindowPlacement {

// The spot of at most `preferred` and at least `minimum` size that lies on the screen and
// clear of every rectangle of `keepClear`, taken beside one of them (below or to the right):
// the largest such spot. When none is that large, the preferred size clear of the first
// rectangle alone (the console), and failing that, the screen's bottom right corner.
QRect besideClearOf(const QRect &screen, const QList<QRect> &keepClear, QSize preferred, QSize minimum);

// Where the chat client's window is likely to be: it opens beside the console at the top of
// the screen (from 520 pixels in, or from 280 on a narrow screen) and is about 640 pixels wide.
QRect likelyChatClientArea(const QRect &screen);

// Shows `window` beside `console`, clear of it and of the chat client's window where the screen
// allows; `window` asks for `preferred` and shrinks to no less than `minimum`. Placed before it
// is shown, so it never appears over the console, and again once shown if its frame has turned
// out larger than was known before.
void showBesideConsole(QWidget &window, const QWidget &console, QSize preferred, QSize minimum);

} // namespace WindowPlacement
