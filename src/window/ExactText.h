#pragma once

#include <QString>

class QTextDocument;

// A roll text or a macro is said and saved exactly as it stands, character for character.
// A multi-line box would take that text apart on the way in and out: it starts a new line at a
// lone CR or a lone LF as well as at CR LF, and its plain text turns a no-break space into a
// blank. These two keep the text whole: CR LF is the box's line break, a lone CR or LF is
// shown as the mark ␍ or ␊ inside its line, and everything else passes untouched.
namespace ExactText {

// What the box is given to show for the text.
[[nodiscard]] QString shown(const QString &text);
// The text the box holds: its lines joined by CR LF (also where Shift+Return broke a line),
// the marks back as the lone CR and LF they stand for.
[[nodiscard]] QString of(const QTextDocument &document);

} // namespace ExactText
