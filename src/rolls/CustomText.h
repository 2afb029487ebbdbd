#pragma once

#include <QString>

// How a custom roll text is said: its lines, cut at CR LF, go to the room one after another
// under no avatar name. One empty line between two lines is passed over; two empty lines in a
// row end the text, so a host can keep notes below them; a text whose first line is empty
// says nothing.
namespace CustomText {

void SayCustomText(const QString &text);

} // namespace CustomText
