/*
 * Carries a macro's text out of its box and back, leaving breaks and marks to ExactText.
 */
#include "macros/MacroBoxes.h"

#include "window/ExactText.h"

#include <QTextEdit>

namespace MacroBoxes {

QString text(const QTextEdit &box)
{
    return ExactText::of(*box.document());
}

void setText(QTextEdit &box, const QString &text)
{
    box.setPlainText(ExactText::shown(text));
}

} // namespace MacroBoxes
