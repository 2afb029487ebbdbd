#pragma once

#include <QString>

class QLabel;
class QWidget;

// A field's caption beside it ("Avatar:"), made the field's buddy, which a screen reader says
// as the field's name unless it has one of its own.
QLabel *fieldCaption(const QString &text, QWidget *field, QWidget *parent);
