/*
 * Checks a whole game record in memory in one pass over its lines. check() splits the content,
 * follows the `prev` chain and hands each parsed record to a Checker, which keeps the one open
 * sealed game between calls. Draws are first checked on their own, then held until the seed is
 * revealed, when each index is worked out again from the seed. Findings gather in a Report shared
 * by reference; they are put in line order at the end, and the verdict is worked out from them and
 * the chain.
 */
#include "record/JournalCheck.h"

#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/SealedDraw.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace JournalCheck {

namespace {

// A draw that passed its own check, held until the seed is known. Its line is kept so that a later
// mismatch is reported at the draw, not at the reveal.
struct Draw
{
    int line = 0;
    QStringList pool;
    qint64 index = -1;
    QString winner;
};

struct OpenSeal
{
    int line = 0;
    QString seal;
    QList<Draw> draws;
};

QString draws(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 draw") : QStringLiteral("%1 draws").arg(count);
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// One entry that is not a string rejects the whole list, since skipping it would shift the indexes
// after it. An empty array comes back as an empty list, not as nullopt, so draw() tests for that
// itself.
std::optional<QStringList> poolOf(const QJsonObject &record)
{
    const QJsonValue value = record.value(QStringLiteral("pool"));
    if (!value.isArray())
        return std::nullopt;
    QStringList pool;
    for (const QJsonValue &name : value.toArray()) {
        if (!name.isString())
            return std::nullopt;
        pool << name.toString();
    }
    return pool;
}

class Checker
{
public:
    explicit Checker(Report &report) : report_(report) {}

    // Records must come in file order, because a draw belongs to whichever seal is open when it is
    // read. Other events pass without a finding.
    void record(int line, const QJsonObject &record)
    {
        const QString event = record.value(QStringLiteral("event")).toString();
        if (event == RecordEvents::kSeal)
            seal(line, record);
        else if (event == RecordEvents::kReveal)
            reveal(line, record);
        else if (event == RecordEvents::kDraw || event == RecordEvents::kDoorPrizeDraw)
            draw(line, record);
    }

    // The seal open at the end of the record, or before the next seal.
    void end(LastSeal lastSeal = LastSeal::Revealed)
    {
        if (!open_)
            return;
        if (lastSeal == LastSeal::MayBeOpen)
            note(open_->line, QStringLiteral("the game sealed here goes on: its %1 so far can be checked once its "
                                             "seed is revealed")
                                  .arg(draws(open_->draws.size())));
        else
            fault(open_->line, QStringLiteral("the game sealed here has no seed revealed, so its %1 cannot be checked")
                                   .arg(draws(open_->draws.size())));
        open_.reset();
    }

private:
    void fault(int line, const QString &text) { report_.findings.append({line, true, text}); }
    void note(int line, const QString &text) { report_.findings.append({line, false, text}); }

    void seal(int line, const QJsonObject &record)
    {
        // A game still open here is ended with the default Revealed, so its missing seed is a
        // fault even when the caller allows the last seal to be open.
        end();
        ++report_.sealedGames;
        open_ = OpenSeal{line, record.value(QStringLiteral("seal")).toString(), {}};
    }

    void reveal(int line, const QJsonObject &record)
    {
        if (!open_) {
            fault(line, QStringLiteral("a seed is revealed here with no seal before it"));
            return;
        }
        // The game is taken out before any check, so a reveal that fails still closes it and end()
        // does not report the same seal a second time.
        const OpenSeal game = *open_;
        open_.reset();
        const QString seedHex = record.value(QStringLiteral("seed")).toString();
        const QByteArray seed = QByteArray::fromHex(seedHex.toLatin1());
        // fromHex skips characters that are not hex digits and takes upper case too, so the bytes
        // are written back as hex and compared: "AB" would come back as "ab" and be refused.
        const bool wellFormed = seed.size() == SealedDraw::kSeedBytes &&
                                QString::fromLatin1(seed.toHex()) == seedHex;
        if (!wellFormed) {
            fault(line, QStringLiteral("the seed revealed here is not %1 bytes in lower-case hex")
                            .arg(SealedDraw::kSeedBytes));
            return;
        }
        if (QString::fromLatin1(SealedDraw::sealOf(seed).toHex()) != game.seal) {
            fault(line, QStringLiteral("the seed revealed here does not give the seal said on line %1").arg(game.line));
            return;
        }
        // No return here: the seed already matches the seal said at the start, so the draws can
        // still be checked.
        if (record.value(QStringLiteral("seal")).toString() != game.seal)
            fault(line, QStringLiteral("the seal named here is not the one said on line %1").arg(game.line));
        int followed = 0;
        for (qsizetype number = 0; number < game.draws.size(); ++number) {
            const Draw &draw = game.draws.at(number);
            // Draws are numbered from 1 for the seed, while the list counts from 0: the first draw
            // asks for number 1. The pool is not empty, as draw() keeps no draw without names.
            const int expected = SealedDraw::indexFor(seed, static_cast<std::uint64_t>(number + 1), draw.pool);
            if (expected == draw.index && draw.pool.at(expected) == draw.winner) {
                ++followed;
                continue;
            }
            fault(draw.line, QStringLiteral("draw %1 of the game sealed on line %2: the seed gives index %3 (%4), "
                                            "the record has index %5 (%6)")
                                 .arg(number + 1)
                                 .arg(game.line)
                                 .arg(expected)
                                 .arg(quoted(draw.pool.at(expected)))
                                 .arg(draw.index)
                                 .arg(quoted(draw.winner)));
        }
        note(line, QStringLiteral("the seed revealed here gives the seal said on line %1; %2 of its %3 %4 from "
                                  "the seed and the names drawn from")
                       .arg(game.line)
                       .arg(followed)
                       .arg(draws(game.draws.size()))
                       .arg(followed == 1 ? QStringLiteral("follows") : QStringLiteral("follow")));
    }

    void draw(int line, const QJsonObject &record)
    {
        const std::optional<QStringList> pool = poolOf(record);
        const QJsonValue index = record.value(QStringLiteral("index"));
        const QString winner = record.value(QStringLiteral("winner")).toString();
        if (!pool || pool->isEmpty() || !index.isDouble()) {
            fault(line, QStringLiteral("a draw without its names or its index"));
            return;
        }
        // A number that is no whole number, such as 2.5, becomes -1 and fails the range test
        // below, which also guards the look-up in the pool.
        const qint64 position = index.toInteger(-1);
        if (position < 0 || position >= pool->size() || pool->at(position) != winner) {
            fault(line, QStringLiteral("the winner %1 is not the name at index %2 of the names drawn from")
                            .arg(quoted(winner))
                            .arg(position));
            return;
        }
        // Outside a sealed game there is no seed to check against, so the draw's own consistency
        // is all that is tested.
        if (open_)
            open_->draws.append({line, *pool, position, winner});
    }

    Report &report_;
    std::optional<OpenSeal> open_;
};

} // namespace

bool Report::holds() const
{
    // Notes do not count against the record: one with a cut line or a game still going on can
    // hold.
    return !chainBreak && std::none_of(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.fault; });
}

QStringList Report::text() const
{
    QStringList out;
    out << QStringLiteral("%1 lines, %2 records, %3 sealed games").arg(lines).arg(records).arg(sealedGames);
    if (chainBreak)
        out << QStringLiteral("line %1: the chain breaks here: its prev is not the SHA-256 of the record line before it")
                   .arg(*chainBreak);
    else
        out << QStringLiteral("the chain is intact");
    for (const Finding &finding : findings)
        out << QStringLiteral("line %1: %2").arg(finding.line).arg(finding.text);
    out << (holds() ? QStringLiteral("verdict: the record holds") : QStringLiteral("verdict: the record does not hold"));
    return out;
}

Report check(const QByteArray &content, LastSeal lastSeal)
{
    Report report;
    Checker checker(report);
    QByteArray running = JournalLines::emptyDigest();
    const QList<JournalLines::Line> lines = JournalLines::split(content);
    report.lines = static_cast<int>(lines.size());
    for (const JournalLines::Line &line : lines) {
        if (!line.record) {
            report.findings.append({line.number, false,
                                    QStringLiteral("not a whole record (cut short, as a crash while writing leaves "
                                                   "it); passed over")});
            // The running digest is left as it was, so the next record's `prev` is compared with
            // the last whole record, not with the cut line.
            continue;
        }
        ++report.records;
        // Only the first break is kept. The digest goes on from the actual bytes of each record,
        // and the seals and draws after a break are still checked.
        if (!report.chainBreak && line.record->value(QStringLiteral("prev")).toString() !=
                                      QString::fromLatin1(running.toHex()))
            report.chainBreak = line.number;
        running = QCryptographicHash::hash(line.bytes, QCryptographicHash::Sha256);
        checker.record(line.number, *line.record);
    }
    checker.end(lastSeal);
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    return report;
}

} // namespace JournalCheck
