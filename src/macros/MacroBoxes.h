#pragma once

#include <QString>

class QTextEdit;

// A macro's text as the bank knows it: lines separated by CR LF, whatever break the box keeps
// between its paragraphs (Return and Shift+Return both start a new line for the host).
namespace MacroBoxes {

[[nodiscard]] QString text(const QTextEdit &box);
// Puts the text in the box; every CR LF, and a lone CR or LF, starts a new line of the box.
void setText(QTextEdit &box, const QString &text);

} // namespace MacroBoxes
