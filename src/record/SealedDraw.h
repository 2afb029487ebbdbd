#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <cstdint>
#include <functional>

// Draws that every player can check: the host commits to a secret seed by saying its SHA-256
// before the first draw, each draw's position follows from the seed, the draw's number and
// the names drawn from, and the seed is said once the draws are over.
namespace SealedDraw {

inline constexpr int kSeedBytes = 32;
// Put before every message the seed signs, so that its digests serve no other purpose.
inline constexpr char kLabel[] = "brimlow sealed draw v1";

// A fresh seed from the system's random source.
QByteArray newSeed();
// SHA-256 of the seed: what the room is told before the draws.
QByteArray sealOf(const QByteArray &seed);

// HMAC-SHA256 keyed with the seed over: the label's bytes, one zero byte, the draw's number
// (8 bytes, most significant first), the SHA-256 of the pool (32 bytes) and the attempt
// (4 bytes, most significant first).
QByteArray drawBytes(const QByteArray &seed, std::uint64_t drawNumber, const QByteArray &poolDigest,
                     std::uint32_t attempt);
// The same message under another label, keyed with other bytes: the beacon draws take their
// positions the same way, from a key no one in the room chose.
QByteArray labelledDrawBytes(QByteArrayView label, QByteArrayView key, std::uint64_t drawNumber,
                             const QByteArray &poolDigest, std::uint32_t attempt);

// A position in [0, count) from candidates of `bits` bits each (1 to 64), drawn from `next`
// until one lies below the largest multiple of count that the bits can hold; that one modulo
// count is the position. Every position therefore has exactly 1/count. count must be at least 1
// and at most 2^bits.
int uniformIndex(std::uint64_t count, int bits, const std::function<std::uint64_t()> &next);

// The position of draw number `drawNumber` (the first draw after the seal is 1) from a pool:
// the candidates are the first 8 bytes, most significant first, of drawBytes for attempts 0,
// 1, 2, ... The pool must not be empty.
int indexFor(const QByteArray &seed, std::uint64_t drawNumber, const QStringList &pool);
// The same from the pool's digest (RecordHash::listDigest) and its number of names, at least 1.
int indexForDigest(const QByteArray &seed, std::uint64_t drawNumber, const QByteArray &poolDigest,
                   std::uint64_t count);
// The same from labelledDrawBytes.
int labelledIndex(QByteArrayView label, QByteArrayView key, std::uint64_t drawNumber, const QByteArray &poolDigest,
                  std::uint64_t count);

} // namespace SealedDraw
