/*
 * Finds a free rectangle for a second window and puts the window there. showBesideConsole() goes
 * through placeBeside(), which measures the window's frame, asks besideClearOf() for a spot on the
 * console's screen and moves the window to it. besideClearOf() tries corners beside the rectangles
 * to avoid, and spotFrom() trims the preferred size at each corner until nothing overlaps. Sizes
 * in the search include the frame, which is taken off again just before the resize.
 */
#include "window/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace WindowPlacement {

namespace {

constexpr int kGap = 8;

// The largest spot from `corner` rightwards and downwards, on the screen and clear of every
// rectangle, or nothing when a rectangle already covers the corner.
std::optional<QRect> spotFrom(QPoint corner, const QRect &screen, const QList<QRect> &keepClear, QSize preferred)
{
    if (!screen.contains(corner))
        return std::nullopt;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: with right() at 1919
    // and the corner at 1500, 420 pixels are left.
    QRect spot(corner, QSize(std::min(preferred.width(), screen.right() - corner.x() + 1),
                             std::min(preferred.height(), screen.bottom() - corner.y() + 1)));
    // The cuts only shrink the spot and leave its corner in place, so a rectangle once cleared
    // stays clear.
    for (const QRect &other : keepClear) {
        if (!spot.intersects(other))
            continue;
        // Cut off the side the other window reaches into; keep whichever cut leaves more.
        const int narrower = other.left() - kGap - spot.left();
        const int lower = other.top() - kGap - spot.top();
        // For a 640 x 480 spot at (0, 0) and a rectangle from (408, 300), narrower is 400 and
        // lower is 292: 192000 pixels against 186880, so the width is cut.
        const int byWidth = narrower > 0 ? narrower * spot.height() : 0;
        const int byHeight = lower > 0 ? lower * spot.width() : 0;
        if (byWidth == 0 && byHeight == 0)
            return std::nullopt;
        if (byWidth >= byHeight)
            spot.setWidth(narrower);
        else
            spot.setHeight(lower);
    }
    return spot;
}

bool atLeast(QSize size, QSize minimum)
{
    return size.width() >= minimum.width() && size.height() >= minimum.height();
}

} // namespace

QRect besideClearOf(const QRect &screen, const QList<QRect> &keepClear, QSize preferred, QSize minimum)
{
    std::optional<QRect> best;
    for (const QRect &other : keepClear) {
        for (QPoint corner : {QPoint(other.left(), other.bottom() + 1 + kGap), QPoint(other.right() + 1 + kGap, other.top())}) {
            const std::optional<QRect> spot = spotFrom(corner, screen, keepClear, preferred);
            if (!spot || !atLeast(spot->size(), minimum))
                continue;
            // Strictly larger, so on a tie the earlier candidate stays.
            if (!best || spot->width() * spot->height() > best->width() * best->height())
                best = spot;
        }
    }
    if (best)
        return *best;
    // Relies on the caller listing the console first. Here the first corner that fits is taken,
    // not the largest, and the right side is tried before the space below.
    if (!keepClear.isEmpty()) {
        const QList<QRect> consoleOnly{keepClear.constFirst()};
        for (QPoint corner : {QPoint(keepClear.constFirst().right() + 1 + kGap, keepClear.constFirst().top()),
                              QPoint(keepClear.constFirst().left(), keepClear.constFirst().bottom() + 1 + kGap)}) {
            const std::optional<QRect> spot = spotFrom(corner, screen, consoleOnly, preferred);
            if (spot && atLeast(spot->size(), minimum))
                return *spot;
        }
    }
    // The last resort heeds neither `keepClear` nor `minimum`; it only keeps the window within the
    // screen's size.
    const QSize size = preferred.boundedTo(screen.size());
    return QRect(QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()), size);
}

QRect likelyChatClientArea(const QRect &screen)
{
    constexpr int kBesideNarrowConsole = 280;
    constexpr int kBesideWideConsole = 520;
    constexpr int kWidth = 640;
    // The wide offset needs 520 + 640 = 1160 pixels. The area is not clipped: on a screen 800 wide
    // it runs from 280 to 920, past the edge.
    const int left = screen.width() >= kBesideWideConsole + kWidth ? kBesideWideConsole : kBesideNarrowConsole;
    return QRect(screen.left() + left, screen.top(), kWidth, screen.height());
}

namespace {

// The frame a window manager adds is the window's too: the spot is the frame's.
QSize placeBeside(QWidget &window, const QWidget &console, QSize preferred, QSize minimum)
{
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QScreen *screen = console.screen();
    if (!screen)
        return frame;
    const QRect available = screen->availableGeometry();
    const QRect spot = besideClearOf(available, {console.frameGeometry(), likelyChatClientArea(available)},
                                     preferred + frame, minimum + frame);
    window.resize(spot.size() - frame);
    window.move(spot.topLeft());
    return frame;
}

} // namespace

void showBesideConsole(QWidget &window, const QWidget &console, QSize preferred, QSize minimum)
{
    const QSize frameBefore = placeBeside(window, console, preferred, minimum);
    window.show();
    // The frame is usually unknown until the window is shown, so the first placement may have
    // counted it as nothing.
    if (window.frameGeometry().size() - window.geometry().size() != frameBefore)
        placeBeside(window, console, preferred, minimum);
}

} // namespace WindowPlacement
