#pragma once

#include <QStringList>

class QTextStream;

// `brimlow --verify FILE... [--head HEX]...`: checks a game record, the files of an evening in
// the order given, and prints what it found. Each head is one said in the room (the
// "(record ...)" at the end of the seal and seed lines): it must be the SHA-256 of a line.
namespace VerifyCommand {

inline constexpr int kHolds = 0;
inline constexpr int kDoesNotHold = 1;
inline constexpr int kCannotRead = 2;

// The arguments after `--verify`.
int run(const QStringList &arguments, QTextStream &out, QTextStream &errors);

} // namespace VerifyCommand
