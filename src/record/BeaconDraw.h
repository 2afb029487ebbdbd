#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// Draws decided by a public randomness beacon: the pool is closed in the room before a round
// of the beacon is published, and the round's randomness then gives the position. The host
// cannot know the randomness when the pool closes, so cannot choose the winner.
namespace BeaconDraw {

// Put before every message the randomness keys, so that its digests serve no other purpose.
inline constexpr char kLabel[] = "brimlow beacon draw v1";

// The pool closes for the first round published at least this long after the close, and a
// round that has not come this long after its time calls the draw off.
inline constexpr qint64 kMarginMs = 10'000;
inline constexpr qint64 kLimitMs = 30'000;

// A chain of the beacon: its rounds come every `period` seconds from `genesis` (Unix seconds).
struct Chain
{
    QString hash;
    qint64 genesis = 0;
    qint64 period = 0;
    QString scheme;
    QString publicKey;
};

inline const QString kQuicknetHash = QStringLiteral("52db9ba70e0cc0f6eaf7803dd07447a1f5477735fd3f661792ba94600c84e971");
// Where the check tells anyone to look a round up: the first of the public chain's bases.
inline const QString kPublicBase = QStringLiteral("https://api.drand.sh");
// The public chain whose rounds come every three seconds.
Chain quicknet();

// A round's signature is a point of 48 bytes; its randomness is the SHA-256 of the signature.
inline constexpr int kRandomnessBytes = 32;

// When round `round` (from 1) is published, in Unix seconds.
qint64 timeOfRound(const Chain &chain, qint64 round);
// The first round published at or after the given time (Unix milliseconds).
qint64 firstRoundFrom(const Chain &chain, qint64 unixMs);
// The last round published by the given time (Unix seconds); 0 before the first.
qint64 latestRoundAt(const Chain &chain, qint64 unixSeconds);

struct Round
{
    qint64 number = 0;
    QByteArray randomness;
    QByteArray signature;
};

// Whether the randomness is the SHA-256 of the signature; why not otherwise.
std::optional<QString> checkRandomness(const QByteArray &randomness, const QByteArray &signature);
// Lower-case hex of exactly the bytes it names; nothing for anything else.
std::optional<QByteArray> fromHex(const QString &text);

// A round as the beacon's API answers it (`round`, `randomness`, `signature`), checked to be
// the round asked for, whole and consistent; why not otherwise.
std::variant<Round, QString> roundFromAnswer(const QByteArray &json, qint64 wantedRound);
// A chain's parameters as its `info` answers them, checked to be the chain asked for (and for
// the public quicknet chain, its known parameters); why not otherwise.
std::variant<Chain, QString> chainFromInfo(const QByteArray &json, const QString &wantedHash);

// The position of draw `drawNumber` from a pool of `count` names whose list digest is
// `poolDigest`: the sealed draws' rejection sampling, keyed with the round's randomness.
int indexFor(const QByteArray &randomness, std::uint64_t drawNumber, const QByteArray &poolDigest,
             std::uint64_t count);

// Where anyone can look the round up.
QString roundUrl(const QString &base, const QString &chainHash, qint64 round);
QString infoUrl(const QString &base, const QString &chainHash);

} // namespace BeaconDraw
