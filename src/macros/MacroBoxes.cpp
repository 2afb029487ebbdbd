#include "macros/MacroBoxes.h"

#include <QTextDocument>
#include <QTextEdit>

namespace MacroBoxes {

QString text(const QTextEdit &box)
{
    // The raw text, not the plain one: that would turn a no-break space into a blank, and a
    // macro is said exactly as typed.
    QString raw = box.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return raw;
}

void setText(QTextEdit &box, const QString &text)
{
    box.setPlainText(text);
}

} // namespace MacroBoxes
