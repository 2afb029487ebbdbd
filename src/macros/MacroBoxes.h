#pragma once

#include <QString>

class QTextEdit;

// A macro's text as the bank knows it: lines separated by CR LF, whatever break the box keeps
// between its paragraphs (Return and Shift+Return both start a new line for the host). A lone
// CR or LF stays inside its line, shown as a mark (window/ExactText.h).
namespace MacroBoxes {

[[nodiscard]] QString text(const QTextEdit &box);
void setText(QTextEdit &box, const QString &text);

} // namespace MacroBoxes
