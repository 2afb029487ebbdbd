/*
 * Turns a secret key, a draw number and a pool digest into a position that anyone with the same
 * inputs can compute again. The calls funnel down: indexFor hashes the pool, indexForDigest adds
 * the label, and labelledIndex feeds HMAC outputs to uniformIndex, which rejects candidates that
 * would favour some positions. No state is kept between calls, so the caller must supply the right
 * draw number.
 */
#include "record/SealedDraw.h"

#include "record/RecordHash.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <array>
#include <limits>

namespace SealedDraw {

QByteArray newSeed()
{
    std::array<quint32, kSeedBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), kSeedBytes);
}

QByteArray sealOf(const QByteArray &seed)
{
    return RecordHash::sha256(seed);
}

QByteArray drawBytes(const QByteArray &seed, std::uint64_t drawNumber, const QByteArray &poolDigest,
                     std::uint32_t attempt)
{
    return labelledDrawBytes(QByteArrayView(kLabel, sizeof kLabel - 1), seed, drawNumber, poolDigest, attempt);
}

QByteArray labelledDrawBytes(QByteArrayView label, QByteArrayView key, std::uint64_t drawNumber,
                             const QByteArray &poolDigest, std::uint32_t attempt)
{
    // With kLabel and a 32-byte digest the message is 22 + 1 + 8 + 32 + 4 = 67 bytes. A change to
    // the order, widths or byte order of the parts gives other positions for the same seed.
    QByteArray message(label.data(), label.size());
    message.append('\0');
    std::array<uchar, 8> number{};
    qToBigEndian<quint64>(drawNumber, number.data());
    message.append(reinterpret_cast<const char *>(number.data()), number.size());
    message.append(poolDigest);
    std::array<uchar, 4> tries{};
    qToBigEndian<quint32>(attempt, tries.data());
    message.append(reinterpret_cast<const char *>(tries.data()), tries.size());
    return RecordHash::hmacSha256(key, message);
}

int uniformIndex(std::uint64_t count, int bits, const std::function<std::uint64_t()> &next)
{
    if (count <= 1)
        return 0;
    // How many candidate values lie past the last whole multiple of count.
    std::uint64_t leftOver = 0;
    std::uint64_t mask = std::numeric_limits<std::uint64_t>::max();
    if (bits >= 64) {
        // 2^64 itself does not fit, so its remainder comes from the largest value: for 10, 5 + 1 =
        // 6. The outer remainder matters when count divides 2^64: for 8, 7 + 1 becomes 0.
        leftOver = (std::numeric_limits<std::uint64_t>::max() % count + 1) % count;
    } else {
        const std::uint64_t range = std::uint64_t{1} << bits;
        leftOver = range % count;
        mask = range - 1;
    }
    // With 3 bits and count 3, leftOver is 2 and accepted is 5: 6 and 7 are thrown away, and 0 to
    // 5 give each position twice.
    const std::uint64_t accepted = mask - leftOver; // the highest candidate kept
    for (;;) {
        const std::uint64_t candidate = next() & mask;
        if (candidate <= accepted)
            return static_cast<int>(candidate % count);
    }
}

int indexFor(const QByteArray &seed, std::uint64_t drawNumber, const QStringList &pool)
{
    return indexForDigest(seed, drawNumber, RecordHash::listDigest(pool), static_cast<std::uint64_t>(pool.size()));
}

int indexForDigest(const QByteArray &seed, std::uint64_t drawNumber, const QByteArray &poolDigest,
                   std::uint64_t count)
{
    return labelledIndex(QByteArrayView(kLabel, sizeof kLabel - 1), seed, drawNumber, poolDigest, count);
}

int labelledIndex(QByteArrayView label, QByteArrayView key, std::uint64_t drawNumber, const QByteArray &poolDigest,
                  std::uint64_t count)
{
    std::uint32_t attempt = 0;
    // Each further candidate raises attempt and so comes from a new HMAC; a pool of one name needs
    // none.
    return uniformIndex(count, 64, [&] {
        const QByteArray bytes = labelledDrawBytes(label, key, drawNumber, poolDigest, attempt++);
        return qFromBigEndian<quint64>(bytes.constData());
    });
}

} // namespace SealedDraw
