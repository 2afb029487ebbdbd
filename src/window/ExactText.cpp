/*
 * Converts text to and from the form a multi-line box can hold, each direction in one pass; the
 * two functions must stay exact inverses in how they treat line ends and marks.
 */
#include "window/ExactText.h"

#include <QTextDocument>

namespace ExactText {

namespace {
constexpr QChar kCarriageReturnMark = u'\u240D';
constexpr QChar kLineFeedMark = u'\u240A';
} // namespace

QString shown(const QString &text)
{
    QString box;
    box.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // The pair is tested before the lone CR, and the length first, so a CR at the very end
        // counts as lone. "a\r\nb\r" becomes two lines, the second ending in the mark.
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
            box += u'\n';
            ++at;
        } else if (c == u'\r') {
            box += kCarriageReturnMark;
        } else if (c == u'\n') {
            box += kLineFeedMark;
        } else {
            box += c;
        }
    }
    return box;
}

QString of(const QTextDocument &document)
{
    // The raw text, not the plain one, which would turn a no-break space into a blank.
    const QString raw = document.toRawText();
    QString text;
    text.reserve(raw.size());
    for (const QChar c : raw) {
        // Raw text separates paragraphs and soft line breaks with these two characters, not with
        // LF.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QStringLiteral("\r\n");
        else if (c == kCarriageReturnMark)
            text += u'\r';
        else if (c == kLineFeedMark)
            text += u'\n';
        else
            text += c;
    }
    return text;
}

} // namespace ExactText
