/*
 * Works out a die face or an arrow as geometry in proportion to the size asked for, then paints it
 * or writes it as text. Both forms of the die start from dieShape(): dieFace() paints its outline
 * and pips, and windowIconSvg() writes the same numbers as SVG. The icon functions hand DrawnIcon
 * a function that draws the picture for a given size, not a finished picture.
 */
#include "window/Pictures.h"

#include "window/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace Pictures {

namespace {

// Pip places on a 3 x 3 grid (column, row) for each face.
constexpr std::array<std::array<std::pair<int, int>, 6>, 6> kPips{{
    {{{1, 1}}},
    {{{0, 0}, {2, 2}}},
    {{{0, 0}, {1, 1}, {2, 2}}},
    {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
    {{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},
    {{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}},
}};

// A die face of the given size in pixels: its outline, and where its pips go. The pen and the
// pips grow with the face, so a face drawn twice as large is the same picture, only sharper.
struct DieShape
{
    QRectF face;
    double corner = 0;
    double edge = 1;
    double pipRadius = 1;
    std::vector<QPointF> pips;
};

// At 13 pixels the edge is 1, a cell (13 - 2) / 3 = 3.67 and a pip's radius 1.17; at 64 pixels
// they are 4.92, 18.05 and 5.78, the same proportions.
DieShape dieShape(int pips, double size)
{
    DieShape shape;
    // The smallest face (the roll buttons' 13 pixels) has a one-pixel edge.
    shape.edge = std::max(1.0, size / 13.0);
    // A pen is centred on the outline it draws, so half its width falls outside; moving the
    // rectangle in by that half keeps the whole edge on the picture.
    const double inset = shape.edge / 2;
    shape.face = QRectF(inset, inset, size - shape.edge, size - shape.edge);
    shape.corner = size / 5.0;
    // Keeps the row inside kPips: a count of 0 is drawn as one pip, a count of 9 as six.
    const int index = std::clamp(pips, 1, 6) - 1;
    const double border = shape.edge;
    const double cell = (size - 2.0 * border) / 3.0;
    shape.pipRadius = std::max(shape.edge, cell * 0.32);
    // Stops after index + 1 places, because the rest of a shorter row is filled with (0, 0) pairs
    // that would put a pip in the top left cell.
    for (int i = 0; i <= index; ++i) {
        const auto [column, row] = kPips[static_cast<size_t>(index)][static_cast<size_t>(i)];
        shape.pips.emplace_back(border + cell * (column + 0.5), border + cell * (row + 0.5));
    }
    return shape;
}

} // namespace

QPixmap dieFace(int pips, const QColor &colour, int size)
{
    const DieShape shape = dieShape(pips, size);
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are undefined, and the corners outside the rounded face are never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), shape.edge));
    painter.setBrush(colour);
    painter.drawRoundedRect(shape.face, shape.corner, shape.corner);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QPointF &centre : shape.pips)
        painter.drawEllipse(centre, shape.pipRadius, shape.pipRadius);
    return pixmap;
}

QPixmap arrow(bool pointsLeft, const QColor &colour, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // The head's length is held back by both sides: 30 x 20 gives min(12, 18) = 12, so a shaft
    // remains even in a narrow picture.
    const double head = std::min(w / 2.5, h * 0.9);
    QPolygonF shape;
    shape << QPointF(0, h / 2) << QPointF(head, 0) << QPointF(head, h * 0.3) << QPointF(w, h * 0.3)
          << QPointF(w, h * 0.7) << QPointF(head, h * 0.7) << QPointF(head, h);
    // The points above describe the left arrow; mirroring each x about the middle moves the tip
    // from 0 to w.
    if (!pointsLeft) {
        for (QPointF &point : shape)
            point.setX(w - point.x());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(shape);
    return pixmap;
}

QIcon windowIcon()
{
    return dieIcon(5, kAttackRed);
}

QIcon dieIcon(int pips, const QColor &colour)
{
    // The shorter side is used, so the die stays square in an oblong space.
    return DrawnIcon([pips, colour](QSize size) { return dieFace(pips, colour, std::min(size.width(), size.height())); });
}

QIcon arrowIcon(bool pointsLeft, const QColor &colour)
{
    return DrawnIcon([pointsLeft, colour](QSize size) { return arrow(pointsLeft, colour, size); });
}

QString windowIconSvg()
{
    // The same shape as dieFace() at 64 pixels, written out as a scalable picture.
    constexpr double kSize = 64;
    const DieShape shape = dieShape(5, kSize);
    // QString::number writes a decimal point whatever the locale, as SVG needs.
    const auto number = [](double value) { return QString::number(value, 'f', 3); };
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kSize);
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" ry=\"%5\" "
                          "fill=\"%6\" stroke=\"%7\" stroke-width=\"%8\"/>\n")
               .arg(number(shape.face.x()), number(shape.face.y()), number(shape.face.width()),
                    number(shape.face.height()), number(shape.corner), kAttackRed.name(),
                    kAttackRed.darker(150).name(), number(shape.edge));
    for (const QPointF &centre : shape.pips)
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#ffffff\"/>\n")
                   .arg(number(centre.x()), number(centre.y()), number(shape.pipRadius));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace Pictures
