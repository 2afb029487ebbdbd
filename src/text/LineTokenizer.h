#pragma once

#include <QString>
#include <QStringView>

// GetToken: hands out the pieces of a text cut at a delimiter, one per call. Each walk owns
// its own tokenizer, so a walk started inside another walk's pause does not disturb it.
// The tokenizer keeps a copy of the text and an offset into it: handing out a piece never
// copies the rest of the text, so a walk is linear in the text's length however long it is.
class LineTokenizer
{
public:
    inline static const QString kLineBreak = QStringLiteral("\r\n");

    // A non-empty text starts the walk over with it; an empty one takes the next piece.
    // An empty result is an empty piece or the end of the text.
    QString GetToken(const QString &sText, const QString &sDelimiter = kLineBreak);

private:
    QString text_;
    qsizetype offset_ = 0;
};
