/*
 * Each maker lets place create the control with its object name and pixel rectangle, then adds the
 * font and colours from WindowLook. The parent passed in owns the result, so callers keep a plain
 * pointer and do not delete it.
 */
#include "window/ControlBuilders.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QIcon>
#include <QPushButton>

namespace ControlBuilders {

QString indexed(const QString &name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, QRect pixels)
{
    auto *box = place<QGroupBox>(parent, name, pixels);
    box->setTitle(caption);
    box->setFont(WindowLook::captionFont());
    WindowLook::darken(box);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, QRect pixels, const QColor &colour)
{
    auto *control = place<QPushButton>(parent, name, pixels);
    control->setText(caption);
    control->setFont(WindowLook::captionFont());
    // Tab reaches the button but a click does not move the focus to it, so a text box being typed
    // in keeps the keyboard.
    control->setFocusPolicy(Qt::TabFocus);
    WindowLook::fill(control, colour);
    return control;
}

QPushButton *pictureButton(QWidget *parent, const QString &name, QRect pixels, const QIcon &picture, QSize size)
{
    auto *control = place<QPushButton>(parent, name, pixels);
    control->setIcon(picture);
    control->setIconSize(size);
    control->setFocusPolicy(Qt::TabFocus);
    // No caption or font is set here, so the picture is all the button shows.
    WindowLook::fill(control, Qt::black);
    return control;
}

QLineEdit *lineBox(QWidget *parent, const QString &name, QRect pixels, const QColor &colour, const QFont &font)
{
    auto *box = place<QLineEdit>(parent, name, pixels);
    box->setFont(font);
    box->setAlignment(Qt::AlignLeft);
    WindowLook::fill(box, colour);
    return box;
}

} // namespace ControlBuilders
