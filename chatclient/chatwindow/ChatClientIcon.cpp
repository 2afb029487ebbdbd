/*
 * Draws the speech bubble from one set of shape constants in two ways: bubble() paints it into a
 * pixmap of a given size, and svg() writes it out as text. icon() calls bubble() twice for each
 * listed size, once for each pixel ratio. A changed constant therefore reaches the pixmaps and the
 * scalable file together, but a new shape has to be added to both functions.
 */
#include "chatwindow/ChatClientIcon.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace {

// The bubble on a 64-unit square: a rounded box with a tail and three dots, the same shape in
// the picture and in the scalable file. The colours are the console's yellow and black, so the
// two programs look like a pair.
constexpr double kUnits = 64;
const QRectF kBox(4, 8, 56, 38);
constexpr double kCorner = 10;
// The tail's top edge lies at y 44, inside the box, which ends at 8 + 38 = 46, so the two overlap
// and no gap shows between them.
const QPointF kTail[] = {{14, 44}, {12, 58}, {30, 44}};
constexpr double kDotY = 27;
constexpr double kDotX[] = {20, 32, 44};
constexpr double kDotRadius = 4.5;
const QColor kYellow(225, 189, 19);
const QColor kDots(26, 26, 26);

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

namespace ChatClientIcon {

QPixmap bubble(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the painter works in the 64-unit square: at size 16 the factor is 0.25, and the
    // box's 56 units become 14 pixels.
    painter.scale(size / kUnits, size / kUnits);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYellow);
    painter.drawRoundedRect(kBox, kCorner, kCorner);
    painter.drawPolygon(kTail, 3);
    painter.setBrush(kDots);
    for (double x : kDotX)
        painter.drawEllipse(QPointF(x, kDotY), kDotRadius, kDotRadius);
    return pixmap;
}

QIcon icon()
{
    QIcon icon;
    for (int size : kIconSizes) {
        icon.addPixmap(bubble(size));
        QPixmap sharp = bubble(2 * size);
        // For size 16 this picture has 32 pixels; ratio 2 makes it count as 16 wide, not as a
        // second picture of size 32.
        sharp.setDevicePixelRatio(2);
        icon.addPixmap(sharp);
    }
    return icon;
}

QString svg()
{
    const auto number = [](double value) { return QString::number(value, 'f', 3); };
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kUnits);
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" ry=\"%5\" fill=\"%6\"/>\n")
               .arg(number(kBox.x()), number(kBox.y()), number(kBox.width()), number(kBox.height()),
                    number(kCorner), kYellow.name());
    QStringList tail;
    for (const QPointF &point : kTail)
        tail << number(point.x()) + u',' + number(point.y());
    svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(tail.join(u' '), kYellow.name());
    for (double x : kDotX)
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(number(x), number(kDotY), number(kDotRadius), kDots.name());
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace ChatClientIcon
