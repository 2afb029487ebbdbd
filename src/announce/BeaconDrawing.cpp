/*
 * Decides a draw by a beacon round: it locks the controls, writes the pool's digest and a future
 * round to the record, tells the room, waits, and turns the round's randomness into a position.
 * The order matters, since the close has to be recorded and checked against the clock before the
 * room hears it and before the round is asked for. Each failure goes through callOff, which writes
 * the record before it speaks, and then yields nothing.
 */
#include "announce/BeaconDrawing.h"

#include "announce/BeaconLines.h"
#include "beacon/BeaconClient.h"
#include "chat/modUtil.h"
#include "persistence/DrawSeal.h"
#include "record/BeaconDraw.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"
#include "window/NameList.h"

namespace BeaconDrawing {

namespace {

// The close line's time is taken when it is written, a moment after the round is chosen:
// the round is chosen this much later, so the line stands the whole margin before it.
constexpr qint64 kWriteSlackMs = 250;

void callOff(GameRecord &record, quint64 number, std::optional<qint64> round, const QString &reason)
{
    // The round is missing only when the chain could not be had, before one was chosen; the field
    // is then written as null rather than left out.
    RecordFields fields;
    fields.number(QStringLiteral("draw"), static_cast<qint64>(number));
    if (round)
        fields.number(QStringLiteral("round"), *round);
    else
        fields.null(QStringLiteral("round"));
    fields.text(QStringLiteral("reason"), reason);
    record.write(RecordEvents::kBeaconOff, fields);
    modUtil::SayLine(BeaconLines::CalledOff(number, reason));
}

} // namespace

std::optional<Decided> Decide(BeaconClient &beacon, GameRecord &record, const BrimlowControls &ui,
                              const QListWidget &from, const QStringList &pool, const QString &listKey)
{
    // Taken before the first request, because chain() may run the event loop and let the host
    // click. Each early return drops the pointer and so gives the controls back.
    auto lock = std::make_unique<PoolLock>(ui);
    const quint64 number = record.nextBeaconDraw();
    const std::variant<BeaconDraw::Chain, QString> known = beacon.chain();
    if (const auto *wrong = std::get_if<QString>(&known)) {
        callOff(record, number, std::nullopt, QStringLiteral("the beacon's chain could not be had (%1)").arg(*wrong));
        return std::nullopt;
    }
    const BeaconDraw::Chain &chain = std::get<BeaconDraw::Chain>(known);
    const BeaconSettings &settings = beacon.settings();
    // With a margin of 10000 ms and the clock at 1000000, the search starts at 1010250.
    const qint64 round = BeaconDraw::firstRoundFrom(chain, beacon.nowMs() + settings.marginMs + kWriteSlackMs);
    const QByteArray digest = RecordHash::listDigest(pool);
    const QString digestHex = QString::fromLatin1(digest.toHex());
    record.write(RecordEvents::kBeaconClose, RecordFields()
                                                 .number(QStringLiteral("draw"), static_cast<qint64>(number))
                                                 .text(QStringLiteral("list"), listKey)
                                                 .number(QStringLiteral("count"), pool.size())
                                                 .text(QStringLiteral("pool-sha256"), digestHex)
                                                 .text(QStringLiteral("chain"), chain.hash)
                                                 .number(QStringLiteral("genesis"), chain.genesis)
                                                 .number(QStringLiteral("period"), chain.period)
                                                 .number(QStringLiteral("round"), round)
                                                 .number(QStringLiteral("margin-ms"), settings.marginMs));
    // Seconds turned into the clock's milliseconds. For a round due at 1010500 with a margin of
    // 10000, the write has to be over by 1000500; after that the room hears only the calling off,
    // as the close is not said yet.
    const qint64 dueMs = BeaconDraw::timeOfRound(chain, round) * 1000;
    // A disk that took longer than the slack leaves a close no check would accept.
    if (beacon.nowMs() + settings.marginMs > dueMs) {
        callOff(record, number, round,
                QStringLiteral("the pool's close was written too late for round %1 (the disk was slow)").arg(round));
        return std::nullopt;
    }
    modUtil::SayLine(BeaconLines::Closed(number, pool.size(), digestHex, round) + DrawSeal::HeadOf(record));

    // The limit runs from the round's own time, not from now.
    const std::variant<BeaconDraw::Round, QString> fetched = beacon.awaitRound(round, dueMs + settings.limitMs);
    if (const auto *wrong = std::get_if<QString>(&fetched)) {
        callOff(record, number, round,
                QStringLiteral("no valid round %1 came within %2 s of its time (%3)")
                    .arg(round)
                    .arg(static_cast<double>(settings.limitMs) / 1000.0)
                    .arg(*wrong));
        return std::nullopt;
    }
    // A registration walk already running when the pool closed goes on through the wait; a
    // name it added would make the draw one from a pool the room did not hear.
    if (NameList::Names(&from) != pool) {
        // Order counts as well as the names, since the index is a position in `pool`.
        callOff(record, number, round, QStringLiteral("the list changed while the draw waited for its round"));
        return std::nullopt;
    }
    const BeaconDraw::Round &got = std::get<BeaconDraw::Round>(fetched);
    Decided decided;
    // The number and the digest go in beside the randomness, so two draws that share a round still
    // differ in their input. DrawName has already turned an empty list away.
    decided.index = BeaconDraw::indexFor(got.randomness, number, digest, static_cast<std::uint64_t>(pool.size()));
    decided.fields.number(QStringLiteral("draw"), static_cast<qint64>(number))
        .text(QStringLiteral("chain"), chain.hash)
        .number(QStringLiteral("round"), round)
        .text(QStringLiteral("randomness"), QString::fromLatin1(got.randomness.toHex()))
        .text(QStringLiteral("signature"), QString::fromLatin1(got.signature.toHex()));
    // From here the controls stay locked for as long as the caller holds the result.
    decided.lock = std::move(lock);
    return decided;
}

} // namespace BeaconDrawing
