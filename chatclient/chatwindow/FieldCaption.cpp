/*
 * Makes a label owned by its parent and tied to its field.
 */
#include "chatwindow/FieldCaption.h"

#include <QLabel>

QLabel *fieldCaption(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}
