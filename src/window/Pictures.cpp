#include "window/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>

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

} // namespace

QPixmap dieFace(int pips, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0.5, 0.5, size - 1.0, size - 1.0);
    painter.setPen(QPen(colour.darker(150), 1.0));
    painter.setBrush(colour);
    painter.drawRoundedRect(face, size / 5.0, size / 5.0);

    const int index = std::clamp(pips, 1, 6) - 1;
    const double cell = (size - 2.0) / 3.0;
    const double radius = std::max(1.0, cell * 0.32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int i = 0; i <= index; ++i) {
        const auto [column, row] = kPips[static_cast<size_t>(index)][static_cast<size_t>(i)];
        const QPointF centre(1.0 + cell * (column + 0.5), 1.0 + cell * (row + 0.5));
        painter.drawEllipse(centre, radius, radius);
    }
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
    const double head = std::min(w / 2.5, h * 0.9);
    QPolygonF shape;
    shape << QPointF(0, h / 2) << QPointF(head, 0) << QPointF(head, h * 0.3) << QPointF(w, h * 0.3)
          << QPointF(w, h * 0.7) << QPointF(head, h * 0.7) << QPointF(head, h);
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
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(dieFace(5, kAttackRed, size));
    return icon;
}

} // namespace Pictures
