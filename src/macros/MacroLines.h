#pragma once

#include <QString>
#include <QStringList>

// The lines a macro's text says, in order. The text is cut at each CR LF (a lone CR or LF
// stays inside its line). One empty line between two lines is stepped over; two in a row end
// the macro, and what follows them is not said; a text whose first line is empty says nothing.
// Every line is said exactly as typed, blanks kept.
[[nodiscard]] QStringList MacroLines(const QString &text);
