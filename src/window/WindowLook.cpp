#include "window/WindowLook.h"

#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace WindowLook {

namespace {

QFont fontOf(const QStringList &families, double points, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor readableTextOn(const QColor &fill)
{
    return fill.lightnessF() > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

const QStringList kArialFamilies{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};

QString rgb(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// A button's face is one flat colour, enabled or not, as the host knows it; a disabled
// button's caption dims instead.
QString buttonStyle(const QColor &fill, const QColor &text)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3; padding: 0px; }"
                          "QPushButton:pressed { background-color: %4; }"
                          "QPushButton:focus { border: 1px solid %5; }"
                          "QPushButton:disabled { color: %6; }")
        .arg(rgb(fill), rgb(text), rgb(fill.darker(160)), rgb(fill.darker(120)), rgb(text), rgb(fill.darker(200)));
}

} // namespace

QFont captionFont()
{
    return fontOf(kArialFamilies, 8.25, true);
}

QFont plainFont()
{
    return fontOf(kArialFamilies, 8.25, false);
}

QFont chatFont()
{
    return fontOf({QStringLiteral("WorldsAway"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("sans-serif")},
                  9.75, true);
}

QFont prizeSelectorFont()
{
    return fontOf({QStringLiteral("Maiandra GD"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")}, 8.25,
                  true);
}

void fill(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    const QColor text = readableTextOn(colour);
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(role, colour);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    if (qobject_cast<QPushButton *>(control))
        control->setStyleSheet(buttonStyle(colour, text));
}

QColor faceColour(const QWidget *control)
{
    return control->palette().color(QPalette::Button);
}

void darken(QWidget *widget)
{
    QPalette palette = widget->palette();
    // Buttons (check boxes among them) paint their background in the Button role.
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Button, kBackground);
    palette.setColor(QPalette::WindowText, kCaptionText);
    palette.setColor(QPalette::ButtonText, kCaptionText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kCaptionText.darker(160));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace WindowLook
