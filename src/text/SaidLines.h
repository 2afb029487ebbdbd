#pragma once

#include <QString>
#include <QStringList>

// The lines a host-written text says in the room (a macro, a custom roll text), in order. The
// text is cut at each CR LF (a lone CR or LF stays inside its line). One empty line between
// two lines is stepped over; two in a row end the text, so what follows them is not said and
// a host can keep notes there; a text whose first line is empty says nothing. Every line is
// said exactly as typed, blanks kept.
[[nodiscard]] QStringList SaidLines(const QString &text);
