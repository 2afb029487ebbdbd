/*
 * Builds the console's fonts from lists of fallback families and colours widgets through their
 * palettes. fill() writes a colour into the background roles and chooses black or white text to go
 * with it; faceColour() reads the colour back from the Button role, so the palette itself is the
 * store. darken() sets the fixed dark colours in the same way. Both start from the widget's
 * present palette, so what they do not set keeps its value.
 */
#include "window/WindowLook.h"

#include "window/FlatFaceStyle.h"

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
    // Lightness is the mean of the largest and smallest channel: kButtonFill (225, 189, 19) gives
    // 244 / 510, about 0.48, so black text; kPlayersRed (192, 0, 0) gives about 0.38, so white.
    return fill.lightnessF() > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

const QStringList kArialFamilies{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};

} // namespace

QFont captionFont()
{
    return fontOf(kArialFamilies, 8.25, true);
}

QFont plainFont()
{
    return fontOf(kArialFamilies, 8.25, false);
}

QFont dialogFont(const QFont &usual)
{
    QFont font = usual;
    font.setFamilies(kArialFamilies);
    return font;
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
    const bool isButton = qobject_cast<QPushButton *>(control) != nullptr;
    if (isButton && control->style() != FlatFaceStyle::instance())
        control->setStyle(FlatFaceStyle::instance());
    QPalette palette = control->palette();
    const QColor text = readableTextOn(colour);
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(role, colour);
    // The Disabled group is left out, so disabled text keeps its earlier colour, except a button's
    // caption, set below.
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    // A disabled button's caption dims on its face.
    if (isButton)
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, colour.darker(200));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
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
    // Has to come after the plain WindowText line: setColor() without a group writes all groups
    // and would undo this dimmer one.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kCaptionText.darker(160));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace WindowLook
