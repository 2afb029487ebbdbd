/*
 * Follows the beacon draws of a game record line by line, reporting a fault for what does not hold
 * and a note for what a reader should know. A close puts its pool digest, count, list, chain and
 * round in open_, and the next draw, a matching call-off, another close or the end of the record
 * takes it out again. Calls must therefore come in the order of the record's lines, with end()
 * last. used_ outlasts the single draws, so that a round closed for twice is found however far
 * apart the two lines are. The timetable, hashing and index come from BeaconDraw.
 */
#include "record/BeaconCheck.h"

#include "record/BeaconDraw.h"
#include "record/ListReplay.h"
#include "record/RecordHash.h"
#include "text/NameListNames.h"

#include <QDateTime>

namespace {

using JournalCheck::Place;

// Missing, non-numeric and negative values all come back as nothing, so callers have one condition
// to test for a field. Zero passes, and a caller that needs at least 1 checks that itself.
std::optional<qint64> wholeNumber(const RecordValue::Object &record, const QString &key)
{
    const RecordValue::Value value = record.value(key);
    if (!value.isDouble())
        return std::nullopt;
    // The fallback of -1 falls among the negative numbers refused on the next line.
    const qint64 number = value.toInteger(-1);
    return number >= 0 ? std::optional<qint64>(number) : std::nullopt;
}

QString drawName(qint64 number)
{
    return QStringLiteral("beacon draw %1").arg(number);
}

} // namespace

// Works in two stages. A line without usable fields is a fault and opens nothing; a line with them
// opens the draw and is then tested for its pool, chain, time and reuse, so that one close can
// give several reports.
void BeaconCheck::close(const Place &place, const RecordValue::Object &record, const ListReplay &lists)
{
    // Only one close is open at a time. An unfinished one is reported at its own line, and is
    // dropped even when the new line proves unusable.
    if (open_)
        fault(open_->place, QStringLiteral("%1 was closed here and neither made nor called off before the next close")
                                .arg(drawName(open_->number)));
    open_.reset();
    const RecordValue::Value key = record.value(QStringLiteral("list"));
    const std::optional<ListFile::List> from = key.isString() ? ListFile::listOfKey(key.toString()) : std::nullopt;
    // An empty optional differs from both lists, so a missing or unknown key is refused here too,
    // and `from` can be dereferenced below.
    if (from != ListFile::List::Players && from != ListFile::List::Draw) {
        fault(place, QStringLiteral("a beacon close without the list it draws from"));
        return;
    }
    const std::optional<qint64> number = wholeNumber(record, QStringLiteral("draw"));
    const std::optional<qint64> round = wholeNumber(record, QStringLiteral("round"));
    const std::optional<qint64> count = wholeNumber(record, QStringLiteral("count"));
    const std::optional<qint64> genesis = wholeNumber(record, QStringLiteral("genesis"));
    const std::optional<qint64> period = wholeNumber(record, QStringLiteral("period"));
    const std::optional<qint64> margin = wholeNumber(record, QStringLiteral("margin-ms"));
    const std::optional<QByteArray> digest = BeaconDraw::fromHex(record.value(QStringLiteral("pool-sha256")).toString());
    const QString chain = record.value(QStringLiteral("chain")).toString();
    // Rounds count from 1, and a pool needs at least one name; the draw number, genesis and margin
    // may be zero.
    if (!number || !round || *round < 1 || !count || *count < 1 || !genesis || !period || *period < 1 || !margin ||
        !digest || digest->size() != RecordHash::kDigestBytes || chain.isEmpty()) {
        fault(place, QStringLiteral("a beacon close without its draw, pool, chain, round or margin"));
        return;
    }
    // Opened before the tests below, so that a close with a fault still meets its draw. Otherwise
    // that draw would be reported as having no pool closed for it.
    open_ = Closed{place, *number, *round, chain, *digest, *count, from};
    // The replayed list can be compared only while its contents are known; draw() compares the
    // names drawn from with this digest in either case.
    if (lists.isKnown(*from)) {
        if (const ListReplay::Fault wrong = lists.checkDigest(*from, *digest))
            fault(place, QStringLiteral("the pool closed for %1 is not %2 as the record has it: %3")
                             .arg(drawName(*number), NameList::ShownName(*from), *wrong));
    }
    // The due time needs only genesis and period, so the scheme and public key stay empty.
    BeaconDraw::Chain params{chain, *genesis, *period, {}, {}};
    if (chain == BeaconDraw::kQuicknetHash) {
        const BeaconDraw::Chain known = BeaconDraw::quicknet();
        if (*genesis != known.genesis || *period != known.period)
            fault(place, QStringLiteral("the close names the public chain with another genesis or period"));
        // The known timetable replaces the recorded one, so that a wrong genesis or period in the
        // record does not shift the due time tested below.
        params = known;
    } else {
        note(place, QStringLiteral("%1 is made by chain %2, not the public quicknet chain: it proves only as much as "
                                   "that beacon is trusted")
                        .arg(drawName(*number), chain));
    }
    // Rounds are timed in seconds, the close in milliseconds. On quicknet round 1001 is due at
    // 1692803367 + 1000 * 3 = 1692806367 s; with a margin of 10000 ms a close at 1692806357000 ms
    // still passes, and one a millisecond later is a fault.
    const qint64 dueMs = BeaconDraw::timeOfRound(params, *round) * 1000;
    const QDateTime closedAt = QDateTime::fromString(record.value(QStringLiteral("t")).toString(), Qt::ISODateWithMs);
    if (!closedAt.isValid()) {
        fault(place, QStringLiteral("the beacon close has no time"));
    } else if (closedAt.toMSecsSinceEpoch() + *margin > dueMs) {
        fault(place, QStringLiteral("the pool of %1 closed at %2, less than %3 ms before round %4 was due at %5")
                         .arg(drawName(*number), closedAt.toString(Qt::ISODateWithMs))
                         .arg(*margin)
                         .arg(*round)
                         .arg(QDateTime::fromMSecsSinceEpoch(dueMs, Qt::UTC).toString(Qt::ISODateWithMs)));
    }
    // The time test used the margin the record states, which may be tiny, so a margin below the
    // usual one is pointed out even when that test passed.
    if (*margin < BeaconDraw::kMarginMs)
        note(place, QStringLiteral("the pool of %1 closed with a margin of %2 ms, less than Brimlow's usual %3 ms")
                        .arg(drawName(*number))
                        .arg(*margin)
                        .arg(BeaconDraw::kMarginMs));
    // The chain is part of the key because the same round number on two chains is two different
    // rounds.
    const QString roundKey = chain + u'/' + QString::number(*round);
    if (const auto earlier = used_.constFind(roundKey); earlier != used_.constEnd())
        fault(place, QStringLiteral("round %1 was closed for already, on line %2").arg(*round).arg(earlier->line));
    else
        used_.insert(roundKey, place);
}

// Tests run from identity to pool to randomness to index, and the first that fails ends the check,
// since the later ones build on the values the earlier ones settled.
void BeaconCheck::draw(const Place &place, const RecordValue::Object &record, ListFile::List from, const RecordValue::Names &pool,
                       qint64 index)
{
    const bool byRound = record.contains(QStringLiteral("round"));
    if (!open_) {
        if (byRound)
            fault(place, QStringLiteral("a draw by a beacon round with no pool closed for it"));
        return;
    }
    // Copied out and cleared at once: whatever the outcome, this draw uses up the close, and a
    // later draw is not measured against it.
    const Closed closed = *open_;
    open_.reset();
    if (!byRound) {
        fault(place, QStringLiteral("a draw not made by the round %1 was closed for").arg(drawName(closed.number)));
        return;
    }
    const std::optional<qint64> number = wholeNumber(record, QStringLiteral("draw"));
    const std::optional<qint64> round = wholeNumber(record, QStringLiteral("round"));
    const QString chain = record.value(QStringLiteral("chain")).toString();
    const QString randomnessHex = record.value(QStringLiteral("randomness")).toString();
    const QString signatureHex = record.value(QStringLiteral("signature")).toString();
    // A missing number or round is an empty optional, which equals no value and so counts as a
    // difference.
    if (number != closed.number || round != closed.round || chain != closed.chain || closed.list != from) {
        fault(place, QStringLiteral("the draw is not the %1 closed on line %2 (its number, chain, round or list differ)")
                         .arg(drawName(closed.number))
                         .arg(closed.place.line));
        return;
    }
    const QByteArray digest = pool.digest();
    // This ties the draw to what was fixed before the round was due; without it a pool changed
    // after the close could still yield a consistent index.
    if (digest != closed.poolDigest || pool.size() != closed.count) {
        fault(place, QStringLiteral("the names drawn from are not the pool closed for %1 on line %2")
                         .arg(drawName(closed.number))
                         .arg(closed.place.line));
        return;
    }
    const std::optional<QByteArray> randomness = BeaconDraw::fromHex(randomnessHex);
    const std::optional<QByteArray> signature = BeaconDraw::fromHex(signatureHex);
    if (!randomness || randomness->size() != BeaconDraw::kRandomnessBytes || !signature) {
        fault(place, QStringLiteral("the draw lacks its round's randomness or signature in hex"));
        return;
    }
    if (const std::optional<QString> wrong = BeaconDraw::checkRandomness(*randomness, *signature)) {
        fault(place, QStringLiteral("%1: %2").arg(drawName(closed.number), *wrong));
        return;
    }
    // Recomputed from the closed draw number and the digest and size just matched, the same inputs
    // the closing line fixed, plus the round's randomness.
    const int expected = BeaconDraw::indexFor(*randomness, static_cast<std::uint64_t>(closed.number), digest,
                                              static_cast<std::uint64_t>(pool.size()));
    if (expected != index) {
        fault(place, QStringLiteral("%1: round %2 gives index %3, the record has index %4")
                         .arg(drawName(closed.number))
                         .arg(closed.round)
                         .arg(expected)
                         .arg(index));
        return;
    }
    // Reached only by draws that passed every test above. The list is optional, and a null pointer
    // means the caller wants no rounds collected.
    if (rounds_)
        rounds_->append({place, chain, closed.round, randomnessHex, signatureHex});
    note(place, QStringLiteral("%1 follows from round %2 of chain %3 and the pool closed on line %4; the round's "
                               "signature can be looked up at %5")
                    .arg(drawName(closed.number))
                    .arg(closed.round)
                    .arg(chain)
                    .arg(closed.place.line)
                    .arg(BeaconDraw::roundUrl(BeaconDraw::kPublicBase, chain, closed.round)));
}

// A null round with nothing open is only a note. Otherwise the number must match the open close,
// and a mismatch leaves that close open for its own draw or call-off.
void BeaconCheck::calledOff(const Place &place, const RecordValue::Object &record)
{
    const std::optional<qint64> number = wholeNumber(record, QStringLiteral("draw"));
    const QString reason = record.value(QStringLiteral("reason")).toString();
    // Called off before its pool closed: nothing was said that a round could decide.
    if (record.value(QStringLiteral("round")).isNull() && !open_) {
        note(place, QStringLiteral("a beacon draw was not begun: %1").arg(reason));
        return;
    }
    if (!open_ || number != open_->number) {
        fault(place, QStringLiteral("a beacon draw called off that was not closed"));
        return;
    }
    note(place, QStringLiteral("%1 was called off: %2")
                    .arg(drawName(open_->number), reason));
    open_.reset();
}

// An unfinished draw is a note here but a fault in close(), because a record may simply stop
// between the two lines, whereas a further close shows that the game went on.
void BeaconCheck::end()
{
    if (open_)
        note(open_->place, QStringLiteral("%1 closed here is neither made nor called off: the record ends before it")
                               .arg(drawName(open_->number)));
    open_.reset();
}
