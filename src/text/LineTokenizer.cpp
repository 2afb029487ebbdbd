/*
 * Walks a stored text by moving an offset past each delimiter, so every call depends on where the
 * last one stopped.
 */
#include "text/LineTokenizer.h"

QString LineTokenizer::GetToken(const QString &sText, const QString &sDelimiter)
{
    if (!sText.isEmpty()) {
        text_ = sText;
        offset_ = 0;
    }
    if (offset_ >= text_.size()) {
        text_.clear();
        offset_ = 0;
        return {};
    }
    // An empty delimiter hands out the whole rest as one piece.
    const qsizetype found = sDelimiter.isEmpty() ? -1 : text_.indexOf(sDelimiter, offset_);
    QString piece;
    if (found >= 0) {
        piece = text_.mid(offset_, found - offset_);
        offset_ = found + sDelimiter.size();
    } else {
        piece = text_.mid(offset_);
        offset_ = text_.size();
    }
    return piece;
}
