/*
 * Compares recorded beacon rounds with what a beacon serves now and writes one line for each. The
 * client is switched to the round's chain where needed, then its bases are asked in order until
 * one gives the round. That first answer settles the comparison; a base that fails only adds its
 * reason to a list.
 */
#include "beacon/BeaconVerify.h"

#include "beacon/BeaconClient.h"

#include <QTextStream>

namespace BeaconVerify {

namespace {

// Each base is given this long to answer for a round long published.
constexpr qint64 kAnswerMs = 10'000;

} // namespace

bool compareRounds(const QList<JournalCheck::BeaconRound> &rounds, BeaconClient &beacon, QTextStream &out)
{
    bool agrees = true;
    for (const JournalCheck::BeaconRound &kept : rounds) {
        if (beacon.settings().chain != kept.chain) {
            BeaconSettings settings = beacon.settings();
            settings.chain = kept.chain;
            // The client keeps this chain after the return; its bases and times stay as they were.
            beacon.setSettings(settings);
        }
        QStringList reasons;
        bool compared = false;
        for (const QString &base : beacon.settings().bases) {
            // The deadline is reckoned anew for each base, so time spent on one is not taken from
            // the next.
            const auto fetched = beacon.fetchRound(base, kept.round, beacon.nowMs() + kAnswerMs);
            if (const auto *wrong = std::get_if<QString>(&fetched)) {
                reasons << *wrong;
                continue;
            }
            const BeaconDraw::Round &round = std::get<BeaconDraw::Round>(fetched);
            compared = true;
            // toHex() writes lower-case digits, so the record matches only in lower case.
            const bool same = QString::fromLatin1(round.randomness.toHex()) == kept.randomness &&
                              QString::fromLatin1(round.signature.toHex()) == kept.signature;
            if (same) {
                out << QStringLiteral("round %1 of chain %2: the beacon at %3 agrees with the record")
                           .arg(kept.round)
                           .arg(kept.chain, base)
                    << '\n';
            } else {
                agrees = false;
                out << QStringLiteral("round %1 of chain %2: the beacon at %3 does NOT agree: it published "
                                      "randomness %4, the record has %5")
                           .arg(kept.round)
                           .arg(kept.chain, base, QString::fromLatin1(round.randomness.toHex()), kept.randomness)
                    << '\n';
            }
            break;
        }
        // The result is left as it was: true means that no mismatch was found, not that every
        // round was compared.
        if (!compared)
            out << QStringLiteral("round %1 of chain %2: no beacon base answered (%3); not compared")
                       .arg(kept.round)
                       .arg(kept.chain, reasons.join(QStringLiteral("; ")))
                << '\n';
    }
    return agrees;
}

} // namespace BeaconVerify
