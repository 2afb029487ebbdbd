/*
 * Wraps Fusion in a proxy style that answers one standard icon with a picture of its own and
 * passes the rest on to Fusion. DrawnIcon gets the painting function, not a finished pixmap.
 */
#include "window/ApplicationStyle.h"

#include "window/DrawnIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleFactory>

namespace {

// Two chevrons pointing right, in the colour of a button's caption.
QPixmap overflowChevrons(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QApplication::palette().color(QPalette::ButtonText));
    // A tenth of the height, but at least one pixel: 16 pixels high gives 1.6, 8 gives 1.
    pen.setWidthF(qMax(1.0, size.height() / 10.0));
    painter.setPen(pen);
    const double w = size.width();
    const double h = size.height();
    // At a width of 20 the chevrons start at 5 and 10, with tips at 9 and 14.
    for (double left : {w * 0.25, w * 0.5}) {
        QPainterPath chevron;
        chevron.moveTo(left, h * 0.3);
        chevron.lineTo(left + w * 0.2, h * 0.5);
        chevron.lineTo(left, h * 0.7);
        painter.drawPath(chevron);
    }
    return pixmap;
}

} // namespace

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ApplicationStyle::install()
{
    QApplication::setStyle(new ApplicationStyle);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return DrawnIcon(overflowChevrons);
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
