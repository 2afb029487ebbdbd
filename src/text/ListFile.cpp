#include "text/ListFile.h"

#include "text/Codepage.h"

#include <QStringView>

namespace ListFile {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool endsField(QChar c)
{
    return c == kComma || isLineEnd(c);
}

bool needsQuotes(const QString &name)
{
    if (!name.isEmpty() && isBlank(name.front()))
        return true;
    for (const QChar c : name) {
        if (endsField(c))
            return true;
    }
    return false;
}

std::optional<List> listOfKey(QStringView field)
{
    for (const List list : kAllLists) {
        if (field == keyOf(list))
            return list;
    }
    return std::nullopt;
}

} // namespace

QString keyOf(List list)
{
    switch (list) {
    case List::Players: return QStringLiteral("lstAvatars");
    case List::Drawn: return QStringLiteral("lstDrawn");
    case List::Winners: return QStringLiteral("lstWinners");
    case List::Draw: return QStringLiteral("lstDraw");
    case List::DPWinners: return QStringLiteral("lstDPWin");
    }
    return {};
}

bool canCarry(const QString &name)
{
    if (Codepage::toText(Codepage::toBytes(name)) != name)
        return false;
    if (name.startsWith(kQuote))
        return false;
    return !(needsQuotes(name) && name.contains(kQuote));
}

Encoded encode(const Lists &lists)
{
    Encoded encoded;
    QString text;
    for (const List list : kAllLists) {
        const QString key = keyOf(list);
        for (const QString &name : lists[list]) {
            text += key + kLineEnd;
            if (!canCarry(name)) {
                encoded.inexact << name;
                text += name + kLineEnd;
            } else if (needsQuotes(name))
                text += kQuote + name + kQuote + kLineEnd;
            else
                text += name + kLineEnd;
        }
    }
    encoded.bytes = Codepage::toBytes(text);
    return encoded;
}

QStringList fields(const QString &text)
{
    QStringList result;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    bool afterComma = false;
    while (pos < n) {
        while (pos < n && isBlank(text[pos]))
            ++pos;
        if (pos < n && text[pos] == kQuote) {
            const qsizetype open = pos + 1;
            qsizetype close = text.indexOf(kQuote, open);
            if (close < 0)
                close = n;
            result << text.mid(open, close - open);
            pos = close < n ? close + 1 : n;
            while (pos < n && !endsField(text[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < n && !endsField(text[pos]))
                ++pos;
            result << text.mid(start, pos - start);
        }
        afterComma = false;
        if (pos < n) {
            if (text[pos] == kComma) {
                afterComma = true;
                ++pos;
            } else if (text[pos] == u'\r') {
                ++pos;
                if (pos < n && text[pos] == u'\n')
                    ++pos;
            } else {
                ++pos;
            }
        }
    }
    // A comma as the file's last character still ends a field: an empty one follows it.
    if (afterComma)
        result << QString();
    return result;
}

Lists decode(const QByteArray &bytes)
{
    const QStringList all = fields(Codepage::toText(bytes));
    Lists lists;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const bool last = i + 1 == all.size();
        if (const std::optional<List> list = listOfKey(all[i])) {
            if (!last)
                lists[*list] << all[i + 1];
            ++i;
        } else if (all[i] == kDoorPrizeTextKey) {
            ++i;
        }
    }
    return lists;
}

} // namespace ListFile
