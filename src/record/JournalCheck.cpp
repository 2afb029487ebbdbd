#include "record/JournalCheck.h"

#include "record/BeaconCheck.h"
#include "record/JournalLines.h"
#include "record/ListReplay.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"
#include "record/RecordValue.h"
#include "record/SealedDraw.h"
#include "record/StrictJson.h"
#include "text/NameListNames.h"

#include <QHash>

#include <algorithm>

namespace JournalCheck {

namespace {

using List = ListFile::List;
using Fields = RecordValue::Object;
using Value = RecordValue::Value;
using Names = RecordValue::Names;

// What a sealed draw's check needs once the seed is known: not its names, which may be many.
struct Draw
{
    Place place;
    QByteArray poolDigest; // empty: the draw had no names to check
    qsizetype poolSize = 0;
    qint64 index = -1;
    QString winner;
};

struct OpenSeal
{
    Place place;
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

std::optional<Names> namesOf(const Value &value)
{
    return value.names();
}

std::optional<List> listOf(const Value &key)
{
    return key.isString() ? ListFile::listOfKey(key.toString()) : std::nullopt;
}

bool isLowerHexDigest(const QString &text)
{
    if (text.size() != 2 * RecordHash::kDigestBytes)
        return false;
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

// The names and order of the five lists come from the events, as Brimlow's commands change
// them: what a draw was made from can then be checked against who registered.
class Checker
{
public:
    explicit Checker(Report &report) : report_(report), beacon_(keeper(), &report.beaconRounds) {}
    // The same check gone as far, reporting to another report.
    Checker(const Checker &other, Report &report)
        : report_(report), lists_(other.lists_), open_(other.open_),
          beacon_(other.beacon_, keeper(), &report.beaconRounds)
    {
    }

    void record(const Place &place, const RecordValue::Record &line)
    {
        const Fields &record = line.fields();
        const QString event = record.value(QStringLiteral("event")).toString();
        for (const QString &member : {QStringLiteral("index"), QStringLiteral("value"), QStringLiteral("slot")}) {
            const Value value = record.value(member);
            if (value.isDouble() && !line.writtenAsInteger(member))
                fault(place, QStringLiteral("%1 is not written as a whole number").arg(member));
        }
        if (event == RecordEvents::kSeal)
            seal(place, record);
        else if (event == RecordEvents::kReveal)
            reveal(place, record);
        else if (event == RecordEvents::kDraw)
            draw(place, record, List::Players, List::Drawn);
        else if (event == RecordEvents::kDoorPrizeDraw)
            draw(place, record, List::Draw, List::DPWinners);
        else if (event == RecordEvents::kNewGame || event == RecordEvents::kRunStart)
            lists_.emptyAll();
        else if (event == RecordEvents::kRegistration)
            registration(place, record);
        else if (event == RecordEvents::kAdd || event == RecordEvents::kRemove || event == RecordEvents::kMove)
            change(place, record, event);
        else if (event == RecordEvents::kReset)
            reset(place, record);
        else if (event == RecordEvents::kClear)
            clear(place, record);
        else if (event == RecordEvents::kRecover || event == RecordEvents::kLoadLists)
            loaded(place, record, event);
        else if (event == RecordEvents::kBeaconClose)
            beacon_.close(place, record, lists_);
        else if (event == RecordEvents::kBeaconOff)
            beacon_.calledOff(place, record);
    }

    void endBeacon() { beacon_.end(); }

    // The seal open at the end of the record, or before the next seal.
    void end(LastSeal lastSeal = LastSeal::Revealed)
    {
        if (!open_)
            return;
        if (lastSeal == LastSeal::MayBeOpen)
            note(open_->place, QStringLiteral("the game sealed here goes on: its %1 so far can be checked once its "
                                              "seed is revealed")
                                   .arg(draws(open_->draws.size())));
        else
            fault(open_->place, QStringLiteral("the game sealed here has no seed revealed, so its %1 cannot be checked")
                                    .arg(draws(open_->draws.size())));
        open_.reset();
    }

    void fault(const Place &place, const QString &text) { keep({place, true, false, text}); }
    void note(const Place &place, const QString &text) { keep({place, false, false, text}); }
    void keep(Finding finding)
    {
        if (report_.findings.size() < kMaxFindings) {
            report_.findings.append(std::move(finding));
            return;
        }
        ++report_.findingsLeftOut;
        report_.faultLeftOut = report_.faultLeftOut || finding.fault;
    }

private:
    BeaconCheck::Keep keeper()
    {
        return [this](Finding finding) { keep(std::move(finding)); };
    }

    void byHand(const Place &place, const QString &what)
    {
        if (!open_)
            return;
        ++report_.changesByHandAfterSeal;
        keep({place, false, true,
              QStringLiteral("changed by hand after the seal of %1: %2").arg(report_.where(open_->place), what)});
    }

    void seal(const Place &place, const Fields &record)
    {
        end();
        ++report_.sealedGames;
        if (!record.value(QStringLiteral("seed")).isNull())
            fault(place, QStringLiteral("the seal carries a seed: a seal says only the seed's SHA-256"));
        open_ = OpenSeal{place, record.value(QStringLiteral("seal")).toString(), {}};
    }

    void reveal(const Place &place, const Fields &record)
    {
        if (!open_) {
            fault(place, QStringLiteral("a seed is revealed here with no seal before it"));
            return;
        }
        const OpenSeal game = *open_;
        open_.reset();
        const QString seedHex = record.value(QStringLiteral("seed")).toString();
        const QByteArray seed = QByteArray::fromHex(seedHex.toLatin1());
        const bool wellFormed = seed.size() == SealedDraw::kSeedBytes &&
                                QString::fromLatin1(seed.toHex()) == seedHex;
        const QString sealPlace = report_.where(game.place);
        if (!wellFormed) {
            fault(place, QStringLiteral("the seed revealed here is not %1 bytes in lower-case hex")
                             .arg(SealedDraw::kSeedBytes));
            return;
        }
        if (QString::fromLatin1(SealedDraw::sealOf(seed).toHex()) != game.seal) {
            fault(place, QStringLiteral("the seed revealed here does not give the seal said on %1").arg(sealPlace));
            return;
        }
        if (record.value(QStringLiteral("seal")).toString() != game.seal)
            fault(place, QStringLiteral("the seal named here is not the one said on %1").arg(sealPlace));
        int followed = 0;
        for (qsizetype number = 0; number < game.draws.size(); ++number) {
            const Draw &draw = game.draws.at(number);
            if (draw.poolDigest.isEmpty())
                continue; // found at fault already: nothing to draw from
            const int expected = SealedDraw::indexForDigest(seed, static_cast<std::uint64_t>(number + 1),
                                                            draw.poolDigest, static_cast<std::uint64_t>(draw.poolSize));
            if (expected == draw.index) {
                ++followed;
                continue;
            }
            fault(draw.place, QStringLiteral("draw %1 of the game sealed on %2: the seed gives index %3, "
                                             "the record has index %4 (%5)")
                                  .arg(number + 1)
                                  .arg(sealPlace)
                                  .arg(expected)
                                  .arg(draw.index)
                                  .arg(quoted(draw.winner)));
        }
        note(place, QStringLiteral("the seed revealed here gives the seal said on %1; %2 of its %3 %4 from "
                                   "the seed and the names drawn from")
                        .arg(sealPlace)
                        .arg(followed)
                        .arg(draws(game.draws.size()))
                        .arg(followed == 1 ? QStringLiteral("follows") : QStringLiteral("follow")));
    }

    void draw(const Place &place, const Fields &record, List from, List to)
    {
        const std::optional<Names> pool = namesOf(record.value(QStringLiteral("pool")));
        const Value index = record.value(QStringLiteral("index"));
        const QString winner = record.value(QStringLiteral("winner")).toString();
        // A draw at fault still counts among its seal's draws, so that the draws after it keep
        // their numbers and are checked as they were made.
        if (!pool || pool->isEmpty() || !index.isDouble()) {
            fault(place, QStringLiteral("a draw without its names or its index"));
            if (open_)
                open_->draws.append({place, {}, 0, -1, winner});
            return;
        }
        const qint64 position = index.toInteger(-1);
        if (position < 0 || position >= pool->size() || !pool->isAt(position, winner)) {
            fault(place, QStringLiteral("the winner %1 is not the name at index %2 of the names drawn from")
                             .arg(quoted(winner))
                             .arg(position));
            if (open_)
                open_->draws.append({place, pool->digest(), pool->size(), position, winner});
            return;
        }
        const bool known = lists_.isKnown(from);
        if (const ListReplay::Fault wrong = lists_.checkPool(from, *pool)) {
            fault(place, *wrong);
        } else if (!known) {
            note(place, QStringLiteral("who was on %1 before this draw is not in the record checked (it begins in the "
                                       "middle of an evening, or the names were loaded without being recorded): the "
                                       "names drawn from are taken as they are")
                            .arg(NameList::ShownName(from)));
            lists_.adopt(from, pool->toStringList());
        }
        beacon_.draw(place, record, from, *pool, position);
        (void)lists_.move(from, to, winner);
        if (open_)
            open_->draws.append({place, pool->digest(), pool->size(), position, winner});
    }

    void registration(const Place &place, const Fields &record)
    {
        const QString name = record.value(QStringLiteral("name")).toString();
        const std::optional<Names> keys = namesOf(record.value(QStringLiteral("lists")));
        if (!keys) {
            fault(place, QStringLiteral("a registration without the lists it went on"));
            return;
        }
        for (const QString &key : keys->toStringList()) {
            if (const std::optional<List> list = ListFile::listOfKey(key))
                lists_.add(*list, name);
            else
                fault(place, QStringLiteral("a registration on %1, which is no list").arg(quoted(key)));
        }
    }

    void change(const Place &place, const Fields &record, const QString &event)
    {
        const QString name = record.value(QStringLiteral("name")).toString();
        const std::optional<List> from = listOf(record.value(QStringLiteral("from")));
        const std::optional<List> to = listOf(record.value(QStringLiteral("to")));
        const bool fits = event == RecordEvents::kAdd ? (!from && to) : event == RecordEvents::kRemove ? (from && !to)
                                                                                                      : (from && to);
        if (!fits) {
            fault(place, QStringLiteral("a change by hand without the lists it names"));
            return;
        }
        QString what;
        ListReplay::Fault wrong;
        if (event == RecordEvents::kAdd) {
            lists_.add(*to, name);
            what = QStringLiteral("%1 added to %2").arg(quoted(name), NameList::ShownName(*to));
        } else if (event == RecordEvents::kRemove) {
            wrong = lists_.remove(*from, name);
            what = QStringLiteral("%1 removed from %2").arg(quoted(name), NameList::ShownName(*from));
        } else {
            wrong = lists_.move(*from, *to, name);
            what = QStringLiteral("%1 moved from %2 to %3")
                       .arg(quoted(name), NameList::ShownName(*from), NameList::ShownName(*to));
        }
        if (wrong)
            fault(place, *wrong);
        byHand(place, what);
    }

    // `lists-sha256` of the line: the digest of each list after the command.
    static std::optional<QByteArray> digestOf(const Fields &record, List list)
    {
        const QString hex =
            record.value(QStringLiteral("lists-sha256")).toObject().value(ListFile::keyOf(list)).toString();
        if (!isLowerHexDigest(hex))
            return std::nullopt;
        return QByteArray::fromHex(hex.toLatin1());
    }

    // The lists as the command recorded them after it, against the lists as replayed.
    static ListReplay::Fault compare(ListReplay &lists, const Fields &record)
    {
        for (const List list : ListFile::kAllLists) {
            const std::optional<QByteArray> digest = digestOf(record, list);
            if (!digest)
                return QStringLiteral("the digest of %1 is missing").arg(NameList::ShownName(list));
            if (!lists.isKnown(list))
                lists.forget(list, digest);
            else if (ListReplay::Fault wrong = lists.checkDigest(list, *digest))
                return wrong;
        }
        return std::nullopt;
    }

    void reset(const Place &place, const Fields &record)
    {
        const std::optional<List> from = listOf(record.value(QStringLiteral("from")));
        const std::optional<List> to = listOf(record.value(QStringLiteral("to")));
        if (from && to) {
            lists_.moveAll(*from, *to);
            if (const ListReplay::Fault wrong = compare(lists_, record))
                fault(place, *wrong);
            return;
        }
        // A record written before resets named their lists: the game's reset or the door
        // prizes', whichever gives the lists recorded.
        ListReplay game = lists_;
        game.moveAll(List::Drawn, List::Players);
        const ListReplay::Fault gameFault = compare(game, record);
        if (!gameFault) {
            lists_ = game;
            return;
        }
        ListReplay doorPrizes = lists_;
        doorPrizes.moveAll(List::DPWinners, List::Draw);
        if (!compare(doorPrizes, record)) {
            lists_ = doorPrizes;
            return;
        }
        fault(place, *gameFault);
        lists_ = game;
    }

    void clear(const Place &place, const Fields &record)
    {
        lists_.empty(List::Draw);
        lists_.empty(List::DPWinners);
        if (const ListReplay::Fault wrong = compare(lists_, record))
            fault(place, *wrong);
    }

    void loaded(const Place &place, const Fields &record, const QString &event)
    {
        const Fields names = record.value(QStringLiteral("names")).toObject();
        for (const List list : ListFile::kAllLists) {
            const std::optional<Names> listed = namesOf(names.value(ListFile::keyOf(list)));
            const std::optional<QByteArray> digest = digestOf(record, list);
            if (!listed) {
                lists_.forget(list, digest);
                continue;
            }
            if (!digest || listed->digest() != *digest)
                fault(place, QStringLiteral("the names of %1 are not those of its digest").arg(NameList::ShownName(list)));
            lists_.set(list, listed->toStringList());
        }
        if (!record.contains(QStringLiteral("names")))
            note(place, QStringLiteral("the names put on the lists here are not recorded, only their digests: a draw "
                                       "from them is checked against the digest until the list changes"));
        byHand(place, event == RecordEvents::kRecover ? QStringLiteral("the game recovered")
                                                      : QStringLiteral("the players lists loaded"));
    }

    Report &report_;
    ListReplay lists_;
    std::optional<OpenSeal> open_;
    BeaconCheck beacon_;
};

} // namespace

bool Report::holds() const
{
    const bool headsFound = std::all_of(heads.cbegin(), heads.cend(), [](const Head &h) { return h.place.has_value(); });
    return !chainBreak && headsFound && !faultLeftOut &&
           std::none_of(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.fault; });
}

QString Report::where(const Place &place) const
{
    if (files.size() > 1 && place.file >= 0 && place.file < files.size())
        return QStringLiteral("%1 line %2").arg(files.at(place.file)).arg(place.line);
    return QStringLiteral("line %1").arg(place.line);
}

QStringList Report::text() const
{
    QStringList out;
    out << QStringLiteral("%1 lines, %2 records, %3 sealed games").arg(lines).arg(records).arg(sealedGames);
    if (chainBreak)
        out << QStringLiteral("%1: the chain breaks here: its prev is not the SHA-256 of the record line before it")
                   .arg(where(*chainBreak));
    else
        out << QStringLiteral("the chain is intact");
    for (const Head &head : heads) {
        if (head.place)
            out << QStringLiteral("the head %1 said in the room is %2 (%3)").arg(head.hex, where(*head.place), head.event);
        else
            out << QStringLiteral("the head %1 said in the room is the SHA-256 of no record line: the record is not "
                                  "the one written then")
                       .arg(head.hex);
    }
    for (const Finding &finding : findings)
        out << QStringLiteral("%1: %2").arg(where(finding.place), finding.text);
    if (findingsLeftOut > 0)
        out << QStringLiteral("and %1 more findings, not listed").arg(findingsLeftOut);
    QString verdict = holds() ? QStringLiteral("verdict: the record holds") : QStringLiteral("verdict: the record does not hold");
    if (changesByHandAfterSeal > 0)
        verdict += QStringLiteral("; %1 changed by hand after a seal")
                       .arg(changesByHandAfterSeal == 1 ? QStringLiteral("1 line")
                                                        : QStringLiteral("%1 lines").arg(changesByHandAfterSeal));
    out << verdict;
    return out;
}

struct Stream::State
{
    State(const State &other)
        : options(other.options), report(other.report), checker(other.checker, report), file(other.file),
          number(other.number), runningHex(other.runningHex), previousLineHex(other.previousLineHex),
          pending(other.pending), wanted(other.wanted)
    {
    }
    State &operator=(const State &) = delete;
    State(const QStringList &fileNames, const Options &given) : options(given), checker(report)
    {
        report.files = fileNames;
        for (const QString &head : options.heads)
            wanted.insert(head.trimmed().toLower(), {});
    }

    // A line that is no record waits for the next: a crash explains it when it is the file's
    // last line, or when the next run marked it as cut.
    struct Pending
    {
        Place place;
        QString digestHex;
        QString problem;
    };

    // The room of the line read is kept for the next, but not the room of a line of millions
    // of values: a record's longest, a draw of a hundred thousand names, needs far less.
    void releaseRoomOfALongLine()
    {
        constexpr std::size_t kKeptNodes = 1 << 18;
        if (read.nodes.capacity() > kKeptNodes)
            read.nodes = {};
    }

    void settle(bool cutByACrash)
    {
        if (!pending)
            return;
        if (cutByACrash)
            checker.note(pending->place, QStringLiteral("not a whole record (cut short, as a crash while writing leaves "
                                                        "it); passed over"));
        else
            checker.fault(pending->place, QStringLiteral("not a record (%1), and no crash cut it: a line put in or "
                                                         "changed")
                                              .arg(pending->problem));
        pending.reset();
    }

    Options options;
    Report report;
    Checker checker;
    int file = -1;
    int number = 0;
    QString runningHex; // of the record line before, the `prev` of the next
    QString previousLineHex; // of the line before, record or not
    std::optional<Pending> pending;
    QHash<QString, std::optional<Head>> wanted;
    // The line being read, its room kept for the next; a copy of the stream starts its own.
    StrictJson::Tree read;
};

Stream::Stream(const QStringList &fileNames, const Options &options)
    : state_(std::make_unique<State>(fileNames, options))
{
}

Stream::Stream(std::unique_ptr<State> state) : state_(std::move(state)) {}

Stream::~Stream() = default;

Report Stream::snapshot(LastSeal lastSeal, const QByteArray &lastLine) const
{
    auto copy = std::make_unique<State>(*state_);
    copy->options.lastSeal = lastSeal;
    Stream going(std::move(copy));
    if (!lastLine.isEmpty())
        going.line(lastLine);
    return going.finish();
}

void Stream::beginFile()
{
    State &s = *state_;
    ++s.file;
    s.number = 0;
    // Each day's file has a chain of its own.
    s.runningHex = QString::fromLatin1(JournalLines::emptyDigest().toHex());
    s.previousLineHex.clear();
}

void Stream::line(const QByteArray &bytes)
{
    State &s = *state_;
    ++s.report.lines;
    const Place place{s.file, ++s.number};
    // The line is read once, strictly, and its fields taken from that reading. Only a line at
    // fault is read again, by Qt's reader: whether it is a record still, and what it says, is
    // what that reader makes of it.
    StrictJson::parse(bytes, s.read);
    std::optional<RecordValue::Record> record;
    std::optional<QString> problem;
    if (!s.read.problem && !s.read.numberOutOfRange) {
        record.emplace(s.read);
    } else {
        JournalLines::Line line = JournalLines::lineOf(place.line, bytes);
        problem = std::move(line.problem);
        if (line.record)
            record.emplace(std::move(*line.record), std::move(line.integers));
    }
    const QString digestHex = RecordHash::sha256Hex(bytes);
    const QString event = record ? record->fields().value(QStringLiteral("event")).toString() : QString();
    s.settle(event == RecordEvents::kCutLine &&
             record->fields().value(QStringLiteral("sha256")).toString() == (s.pending ? s.pending->digestHex : QString()));
    if (!record) {
        s.pending = State::Pending{place, digestHex, problem.value_or(QStringLiteral("not a JSON object"))};
        s.previousLineHex = digestHex;
        s.releaseRoomOfALongLine();
        return;
    }
    ++s.report.records;
    if (problem)
        s.checker.fault(place, QStringLiteral("not a well-formed record: %1").arg(*problem));
    if (!s.report.chainBreak &&
        !record->fields().value(QStringLiteral("prev")).isText(s.runningHex))
        s.report.chainBreak = place;
    s.runningHex = digestHex;
    if (const auto found = s.wanted.find(digestHex); found != s.wanted.end() && !found.value())
        found.value() = Head{digestHex, place, event};
    if (event == RecordEvents::kCutLine &&
        record->fields().value(QStringLiteral("sha256")).toString() != s.previousLineHex)
        s.checker.fault(place, QStringLiteral("a cut line is named here, but the line before it is not that line"));
    s.previousLineHex = digestHex;
    s.checker.record(place, *record);
    s.releaseRoomOfALongLine();
}

void Stream::overlongLine(qint64 length)
{
    State &s = *state_;
    s.settle(false);
    ++s.report.lines;
    const Place place{s.file, ++s.number};
    s.checker.fault(place, QStringLiteral("a line of %1 bytes, longer than any record Brimlow writes (%2 bytes at "
                                          "most): not read")
                               .arg(length)
                               .arg(kMaxLineBytes));
    s.previousLineHex.clear();
}

void Stream::endFile()
{
    state_->settle(true);
}

Report Stream::finish()
{
    State &s = *state_;
    s.settle(true);
    s.checker.end(s.options.lastSeal);
    s.checker.endBeacon();
    for (const QString &given : s.options.heads) {
        const QString hex = given.trimmed().toLower();
        const std::optional<Head> found = s.wanted.value(hex);
        s.report.heads.append(found ? *found : Head{hex, std::nullopt, {}});
    }
    std::stable_sort(s.report.findings.begin(), s.report.findings.end(), [](const Finding &a, const Finding &b) {
        return std::pair(a.place.file, a.place.line) < std::pair(b.place.file, b.place.line);
    });
    return std::move(s.report);
}

Report check(const QList<File> &files, const Options &options)
{
    QStringList names;
    for (const File &file : files)
        names << file.name;
    Stream stream(names, options);
    for (const File &file : files) {
        stream.beginFile();
        const QByteArray &content = file.content;
        qsizetype start = 0;
        while (start < content.size()) {
            qsizetype end = content.indexOf('\n', start);
            if (end < 0)
                end = content.size();
            if (end - start > kMaxLineBytes)
                stream.overlongLine(end - start);
            else
                stream.line(content.mid(start, end - start));
            start = end + 1;
        }
        stream.endFile();
    }
    return stream.finish();
}

Report check(const QByteArray &content, LastSeal lastSeal)
{
    return check(QList<File>{{QString(), content}}, Options{lastSeal, {}});
}

} // namespace JournalCheck
