#pragma once

#include <QString>

class QTextStream;

// `brimlow --verify FILE`: checks a game record and prints what it found.
namespace VerifyCommand {

inline constexpr int kHolds = 0;
inline constexpr int kDoesNotHold = 1;
inline constexpr int kCannotRead = 2;

int run(const QString &path, QTextStream &out, QTextStream &errors);

} // namespace VerifyCommand
