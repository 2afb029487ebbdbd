#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// Where each control of the host window sits, in twips: the one table the inventory places
// the controls by, and that anyone who must find a control on the screen reads. Members of
// a control array are named with their index, "Command10(3)".
namespace ControlLayout {

// Every control the table places, frames among them.
QStringList Names();
// Whether the table holds a control of this name.
bool Holds(const QString &name);
// The control's place inside its parent (the client area below the menu bar, or its frame).
// A name the table does not hold stops the program: it is a mistake in the code.
QRect PlaceOf(const QString &name);
// The frame the control sits in, or an empty name for the client area.
QString ParentOf(const QString &name);
// The control's place in the client area: its own place moved by the frame it sits in.
QRect PlaceInClient(const QString &name);

} // namespace ControlLayout
