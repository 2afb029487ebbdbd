/*
 * Writes the lists as alternating key and entry lines, and reads them back in two stages. First
 * the decoded text is cut into plain strings without their quotes or leading blanks, then each key
 * is paired with the string after it. The test for a list file looks at the same cut strings, so
 * decodeIfLists cuts once and uses the result for both. What encode puts in quotes has to match
 * what fields treats specially, or names would come back changed.
 */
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
    // A bare name that begins with a double quote would be read as a quoted field.
    if (!name.isEmpty() && (isBlank(name.front()) || name.front() == kQuote))
        return true;
    // A double quote further inside a bare name does no harm, since fields looks for an opening
    // one only at the start of a field.
    for (const QChar c : name) {
        if (endsField(c))
            return true;
    }
    return false;
}

} // namespace

std::optional<List> listOfKey(QStringView field)
{
    for (const List list : kAllLists) {
        if (field == keyOf(list))
            return list;
    }
    return std::nullopt;
}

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

QByteArray encode(const Lists &lists)
{
    const QString doubledQuote = QStringLiteral("\"\"");
    QString text;
    for (const List list : kAllLists) {
        const QString key = keyOf(list);
        // An empty name goes out as an empty line and is read back as an empty field, so the
        // pairing of keys and names holds.
        for (const QString &name : lists[list]) {
            text += key + kLineEnd;
            if (needsQuotes(name))
                text += kQuote + QString(name).replace(kQuote, doubledQuote) + kQuote + kLineEnd;
            else
                text += name + kLineEnd;
        }
    }
    return Codepage::toBytes(text);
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
            // Files written before doubling never hold two double quotes in a row inside a
            // quoted name, so they read as they always did.
            QString value;
            ++pos;
            // Each pass adds the text up to the next double quote. For "a""b" the first pass
            // leaves a" in value and the second makes it a"b.
            for (;;) {
                const qsizetype close = text.indexOf(kQuote, pos);
                // Without a closing quote the whole rest of the text becomes this one field.
                if (close < 0) {
                    value += QStringView(text).mid(pos);
                    pos = n;
                    break;
                }
                value += QStringView(text).mid(pos, close - pos);
                pos = close + 1;
                if (pos < n && text[pos] == kQuote) {
                    value += kQuote;
                    ++pos;
                    continue;
                }
                break;
            }
            result << value;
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
                // CR LF is taken as one line end; counted as two, it would put an extra empty
                // field between a key and its name.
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

namespace {

Lists listsOf(const QStringList &all)
{
    Lists lists;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const bool last = i + 1 == all.size();
        if (const std::optional<List> list = listOfKey(all[i])) {
            if (!last)
                lists[*list] << all[i + 1];
            // Skipping the value keeps keys and names apart: lstAvatars followed by lstDrawn lists
            // a player called lstDrawn and does not open the second list.
            ++i;
        } else if (all[i] == kDoorPrizeTextKey) {
            ++i;
        }
    }
    return lists;
}

bool holdsListsIn(const QStringList &all)
{
    bool content = false;
    for (const QString &field : all) {
        if (listOfKey(field) || field == kDoorPrizeTextKey)
            return true;
        // Text that is no key does not settle the answer yet, because a key further on still makes
        // this a list file.
        content = content || !field.isEmpty();
    }
    return !content;
}

} // namespace

Lists decode(const QByteArray &bytes)
{
    return listsOf(fields(Codepage::toText(bytes)));
}

bool holdsLists(const QByteArray &bytes)
{
    return holdsListsIn(fields(Codepage::toText(bytes)));
}

std::optional<Lists> decodeIfLists(const QByteArray &bytes)
{
    const QStringList all = fields(Codepage::toText(bytes));
    // Without this test a file holding no key would decode as five empty lists, the same as an
    // empty file.
    if (!holdsListsIn(all))
        return std::nullopt;
    return listsOf(all);
}

} // namespace ListFile
