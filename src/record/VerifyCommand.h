#pragma once

#include <QStringList>

#include <functional>

class QTextStream;
namespace JournalCheck {
struct Report;
}

// `brimlow --verify FILE... [--head HEX]...`: checks a game record, the files of an evening in
// the order given, and prints what it found. Each head is one said in the room (the
// "(record ...)" at the end of the seal and seed lines): it must be the SHA-256 of a line.
namespace VerifyCommand {

inline constexpr int kHolds = 0;
inline constexpr int kDoesNotHold = 1;
inline constexpr int kCannotRead = 2;

// What is checked after the record, with the report printed: false when it finds the record
// does not hold (the beacon's own rounds, fetched from outside).
using After = std::function<bool(const JournalCheck::Report &report, QTextStream &out)>;

// The arguments after `--verify`.
int run(const QStringList &arguments, QTextStream &out, QTextStream &errors, const After &after = {});

} // namespace VerifyCommand
