#pragma once

#include <QByteArray>
#include <QStringView>

// The key under which a name sorts in the name lists, computed once when the name is listed,
// so that finding its place or its equals is a binary search of byte comparisons rather than
// a case-insensitive comparison of texts at every step.
namespace FoldedName {

// Compared as bytes (shorter first on a common start), keys order names exactly as
// QString::compare(a, b, Qt::CaseInsensitive) does, and two names have the same key exactly
// when that comparison finds them equal: each UTF-16 unit is case-folded as that comparison
// folds it (a low surrogate after a high one as the whole code point) and written as three
// bytes, high byte first.
QByteArray sortKey(QStringView name);

// True when a name's lower-cased text holds "i" with a combining dot above (what a dotted
// capital I lower-cases to), a lone surrogate or a replacement character (what a lone surrogate
// lower-cases to, depending on what comes before it):
// such names can be lower-case equal while their keys differ, so their membership is not
// decided by the key alone. No other name changes its key when lower-cased.
bool lowersOutsideItsKey(QStringView lowered);

} // namespace FoldedName
