/*
 * Wraps a drawing function in an icon engine, so that Qt calls the function whenever it needs a
 * picture instead of scaling a stored one.
 */
#include "window/DrawnIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace {

class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(std::function<QPixmap(QSize)> draw) : draw_(std::move(draw)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        QPixmap picture = draw_(size);
        // The style exists only under a QApplication; without one the picture is returned as
        // drawn, whatever the mode.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // At ratio 2 a rectangle of 16 by 16 asks for a picture of 32 by 32, which then fills the
        // same rectangle pixel for pixel.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize devicePixels(static_cast<int>(std::lround(rect.width() * ratio)),
                                 static_cast<int>(std::lround(rect.height() * ratio)));
        QPixmap picture = pixmap(devicePixels, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    // QIcon clones its engine when a shared copy must change; the clone gets its own copy of the
    // function.
    QIconEngine *clone() const override { return new DrawnIconEngine(draw_); }
    QString key() const override { return QStringLiteral("drawn"); }

private:
    std::function<QPixmap(QSize)> draw_;
};

} // namespace

QIcon DrawnIcon(std::function<QPixmap(QSize devicePixels)> draw)
{
    // QIcon takes the engine over.
    return QIcon(new DrawnIconEngine(std::move(draw)));
}
