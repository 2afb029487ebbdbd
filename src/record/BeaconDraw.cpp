/*
 * Holds the timetable of a beacon chain, the checks on what a beacon answers, and the step from a
 * round's randomness to a position in the pool. JSON answers pass through objectOf, integerOf and
 * fromHex before their values are compared, and a failure comes back as a sentence for the reader
 * instead of a result. The functions keep no state, so they can be called in any order. Chain
 * times are in Unix seconds, and only firstRoundFrom takes milliseconds.
 */
#include "record/BeaconDraw.h"

#include "record/RecordHash.h"
#include "record/SealedDraw.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace BeaconDraw {

namespace {

// Valid JSON whose top level is an array is refused as well, so callers can look up keys at once.
std::optional<QJsonObject> objectOf(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A whole number the JSON writes, or nothing.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // A fraction such as 2.5 has no exact whole form, so toInteger gives the fallback -1 and the
    // value is refused with the negatives.
    const qint64 whole = value.toInteger(-1);
    if (whole < 0 || static_cast<double>(whole) != number)
        return std::nullopt;
    return whole;
}

// A base given as "https://host/" names the same beacon as "https://host".
QString withoutEndSlashes(QString base)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

// chainFromInfo and BeaconCheck::close hold any chain with this hash to these values, so a change
// here alters which answers and records pass.
Chain quicknet()
{
    return {kQuicknetHash, 1692803367, 3, QStringLiteral("bls-unchained-g1-rfc9380"),
            QStringLiteral("83cf0f2896adee7eb8b5f01fcad3912212c437e0073e911fb90022d3e760183c8c4b450b6a0a6c3ac6a5776a2d"
                           "1064510d1fec758c921cc22b0e17e63aaf4bcb5ed66304de9cf809bd274ca73bab4af5a6e9c76a4bc09e76eae8"
                           "991ef5ece45a")};
}

qint64 timeOfRound(const Chain &chain, qint64 round)
{
    // Round 1 comes at genesis itself, hence the minus one: with a period of 3, round 2 is due 3
    // seconds after it.
    return chain.genesis + (round - 1) * chain.period;
}

qint64 firstRoundFrom(const Chain &chain, qint64 unixMs)
{
    const qint64 sinceGenesisMs = unixMs - chain.genesis * 1000;
    // Up to and including genesis the answer is round 1. The test on the period also keeps the
    // division below from dividing by zero.
    if (sinceGenesisMs <= 0 || chain.period <= 0)
        return 1;
    const qint64 periodMs = chain.period * 1000;
    // Rounds up to the next whole period. With a period of 3 s, 3000 ms after genesis gives 5999 /
    // 3000 + 1 = 2, the round due at that instant, while 3001 ms gives 6000 / 3000 + 1 = 3.
    return (sinceGenesisMs + periodMs - 1) / periodMs + 1;
}

qint64 latestRoundAt(const Chain &chain, qint64 unixSeconds)
{
    if (unixSeconds < chain.genesis || chain.period <= 0)
        return 0;
    // Rounds down, unlike firstRoundFrom: 5 seconds after genesis with a period of 3 gives 5 / 3 +
    // 1 = 2, as round 3 is due only at 6.
    return (unixSeconds - chain.genesis) / chain.period + 1;
}

std::optional<QString> checkRandomness(const QByteArray &randomness, const QByteArray &signature)
{
    // Empty input has a SHA-256 too, so without this test a missing signature could pass with that
    // digest as its randomness.
    if (signature.isEmpty())
        return QStringLiteral("the round has no signature");
    if (RecordHash::sha256(signature) != randomness)
        return QStringLiteral("the round's randomness is not the SHA-256 of its signature");
    return std::nullopt;
}

std::optional<QByteArray> fromHex(const QString &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return std::nullopt;
    // QByteArray::fromHex skips characters that are not hex, so they must be refused beforehand.
    // "0a" gives one byte, while "0A", "0" and "0g" give nothing.
    const bool lowerHex = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
    if (!lowerHex)
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

std::variant<Round, QString> roundFromAnswer(const QByteArray &json, qint64 wantedRound)
{
    const std::optional<QJsonObject> answer = objectOf(json);
    if (!answer)
        return QStringLiteral("the beacon's answer is not a JSON object");
    const std::optional<qint64> number = integerOf(answer->value(QStringLiteral("round")));
    if (!number)
        return QStringLiteral("the beacon's answer names no round");
    // An answer for another round can be consistent in itself, so its number is compared before
    // its contents are used.
    if (*number != wantedRound)
        return QStringLiteral("the beacon answered round %1, not round %2").arg(*number).arg(wantedRound);
    // A missing or non-string field reads as an empty string, which fromHex refuses.
    const std::optional<QByteArray> randomness = fromHex(answer->value(QStringLiteral("randomness")).toString());
    const std::optional<QByteArray> signature = fromHex(answer->value(QStringLiteral("signature")).toString());
    if (!randomness || randomness->size() != kRandomnessBytes || !signature)
        return QStringLiteral("the beacon's answer lacks the round's randomness or signature in hex");
    if (const std::optional<QString> wrong = checkRandomness(*randomness, *signature))
        return *wrong;
    return Round{*number, *randomness, *signature};
}

std::variant<Chain, QString> chainFromInfo(const QByteArray &json, const QString &wantedHash)
{
    const std::optional<QJsonObject> info = objectOf(json);
    if (!info)
        return QStringLiteral("the beacon's chain info is not a JSON object");
    Chain chain;
    chain.hash = info->value(QStringLiteral("hash")).toString();
    if (chain.hash != wantedHash)
        return QStringLiteral("the beacon's chain info is of chain %1, not %2").arg(chain.hash, wantedHash);
    const std::optional<qint64> genesis = integerOf(info->value(QStringLiteral("genesis_time")));
    const std::optional<qint64> period = integerOf(info->value(QStringLiteral("period")));
    // Both must be above zero, since the round calculations divide by the period and count from
    // genesis.
    if (!genesis || !period || *genesis <= 0 || *period <= 0)
        return QStringLiteral("the beacon's chain info has no genesis time or period");
    chain.genesis = *genesis;
    chain.period = *period;
    chain.scheme = info->value(QStringLiteral("schemeID")).toString();
    chain.publicKey = info->value(QStringLiteral("public_key")).toString();
    // Only the public chain has known values to compare with; for another chain, the scheme and
    // key are passed on as answered, even when empty.
    if (chain.hash == kQuicknetHash) {
        const Chain known = quicknet();
        if (chain.genesis != known.genesis || chain.period != known.period || chain.scheme != known.scheme ||
            chain.publicKey != known.publicKey)
            return QStringLiteral("the beacon's chain info does not give the public chain's parameters");
    }
    return chain;
}

int indexFor(const QByteArray &randomness, std::uint64_t drawNumber, const QByteArray &poolDigest,
             std::uint64_t count)
{
    // sizeof counts the terminating zero of kLabel, and the minus one leaves it out of the
    // message. Changing the label or the order of these inputs would change the computed
    // positions, and draws already recorded would no longer match in BeaconCheck::draw.
    return SealedDraw::labelledIndex(QByteArrayView(kLabel, sizeof kLabel - 1), randomness, drawNumber, poolDigest,
                                     count);
}

QString roundUrl(const QString &base, const QString &chainHash, qint64 round)
{
    // The number goes in by a second arg() call, after the two strings have filled %1 and %2.
    return QStringLiteral("%1/%2/public/%3").arg(withoutEndSlashes(base), chainHash).arg(round);
}

QString infoUrl(const QString &base, const QString &chainHash)
{
    return QStringLiteral("%1/%2/info").arg(withoutEndSlashes(base), chainHash);
}

} // namespace BeaconDraw
