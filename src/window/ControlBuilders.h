#pragma once

#include "window/WindowLook.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QGroupBox;
class QLineEdit;
class QIcon;
class QSize;
class QPushButton;
class QWidget;

// The makers of the console's controls, shared by the host window and the theme editor so
// that both windows' frames, buttons and boxes look alike.
namespace ControlBuilders {

// "Command10" and 3 give "Command10(3)", the name of a member of a control array.
QString indexed(const QString &name, int index);

// A control of the given kind on the parent, named and placed (in pixels).
template <typename Control>
Control *place(QWidget *parent, const QString &name, QRect pixels)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(pixels);
    return control;
}

// A frame with a caption in the light caption colour on the dark background.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, QRect pixels);
// A captioned button with a coloured face.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, QRect pixels,
                    const QColor &colour = WindowLook::kButtonFill);
// A button with a picture on a black face.
QPushButton *pictureButton(QWidget *parent, const QString &name, QRect pixels, const QIcon &picture, QSize size);
// A one-line text box.
QLineEdit *lineBox(QWidget *parent, const QString &name, QRect pixels, const QColor &colour, const QFont &font);

} // namespace ControlBuilders
