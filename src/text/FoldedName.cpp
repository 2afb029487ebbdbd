/*
 * Folds a name one UTF-16 unit at a time into fixed three-byte groups, and separately scans
 * lower-cased text for the sequences those groups cannot settle.
 */
#include "text/FoldedName.h"

#include <QChar>

namespace FoldedName {

QByteArray sortKey(QStringView name)
{
    QByteArray key(name.size() * 3, Qt::Uninitialized);
    char *out = key.data();
    char16_t previous = 0;
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        char32_t value = unit;
        // The high surrogate was already written as its own group, so U+10400 gives 00 D8 01 and
        // then 01 04 28.
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous))
            value = QChar::surrogateToUcs4(previous, unit);
        previous = unit;
        value = QChar::toCaseFolded(value);
        *out++ = static_cast<char>((value >> 16) & 0xFF);
        *out++ = static_cast<char>((value >> 8) & 0xFF);
        *out++ = static_cast<char>(value & 0xFF);
    }
    return key;
}

bool lowersOutsideItsKey(QStringView lowered)
{
    if (lowered.contains(u"i\u0307") || lowered.contains(QChar::ReplacementCharacter))
        return true;
    for (qsizetype i = 0; i < lowered.size(); ++i) {
        // A proper pair is stepped over whole, so only an unpaired half returns true.
        if (lowered[i].isHighSurrogate() && i + 1 < lowered.size() && lowered[i + 1].isLowSurrogate())
            ++i;
        else if (lowered[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace FoldedName
