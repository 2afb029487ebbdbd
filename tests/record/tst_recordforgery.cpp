// What the record check catches when the file's own keeper rewrites it: one honest sealed
// game, and forgeries of it that each fail for their own reason, with the chain made anew so
// that only the replayed lists, the strict reading of each line or the heads said in the room
// can tell. Then the honest evenings that must hold: past midnight over two files, changes by
// hand after a seal (named, not failed), and `brimlow --verify` over several files with heads.

#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/RecordEvening.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Game records are written through GameRecord into a temporary folder, read back as bytes, and
// handed, honest or altered, to JournalCheck or to the brimlow program. The heads are taken from
// the honest bytes before any forgery, so they still tell of the evening as it was when a forged
// chain is sound again. Within an evening the order of calls matters: the seal is opened before a
// sealed index is asked for, and revealed after the last sealed draw. The order of these five
// names matters too: the drawn indexes and the pools count on Players keeping the order of
// registration.
const QStringList kPlayers{u"Ann"_s, u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s};

QString hexOf(const QByteArray &line)
{
    return RecordHash::sha256Hex(line);
}

// Gives every record line the `prev` of the record line before it, editing the bytes in place
// (a JSON library would drop a member written twice): what a forger who knows the format does.
QList<QByteArray> rechained(QList<QByteArray> lines)
{
    // Matches a digest of exactly 64 lowercase hex digits, the form RecordHash::sha256Hex must
    // give here for a second pass to find it again.
    static const QRegularExpression prev(u"\"prev\":\"[0-9a-f]{64}\""_s);
    QByteArray previous;
    for (QByteArray &line : lines) {
        QString text = QString::fromUtf8(line);
        // A line without a `prev` keeps its bytes, which a trip through QString would spoil where
        // they are not UTF-8. `previous` stays as it was, so the next record line links over the
        // inserted one to the record line before it.
        if (!text.contains(prev))
            continue;
        // The first record line has nothing before it and links to the SHA-256 of no bytes.
        text.replace(prev, u"\"prev\":\"%1\""_s.arg(previous.isEmpty() ? RecordHash::sha256Hex({}) : hexOf(previous)));
        line = text.toUtf8();
        previous = line;
    }
    return lines;
}

// The winner is looked up by the index, so the two agree by construction; the index must lie
// within the pool. With kPlayers, index 1 gives Bob.
RecordFields drawFields(const QStringList &pool, int index)
{
    return RecordFields().names(u"pool"_s, pool).number(u"index"_s, index).text(u"winner"_s, pool.at(index));
}

// A registration puts the name on two lists at once: lstAvatars, which the check's report calls
// Players, and lstDraw.
RecordFields registrationFields(const QString &name)
{
    return RecordFields()
        .text(u"name"_s, name)
        .names(u"lists"_s, {u"lstAvatars"_s, u"lstDraw"_s})
        .text(u"kind"_s, u"game"_s);
}

// The lists after the game's reset, with everyone back on Players and on the Draw List.
RecordFields resetFields()
{
    ListFile::Lists lists;
    lists[ListFile::List::Players] = kPlayers;
    lists[ListFile::List::Draw] = kPlayers;
    // `from` and `to` say which reset this was. The "dpreset" history further down leaves them out
    // to stand for an older line.
    return RecordFields(RecordEvents::listsFields(lists)).text(u"from"_s, u"lstDrawn"_s).text(u"to"_s, u"lstAvatars"_s);
}

// One evening as the commands record it:
//  1 new-game, 2-6 five registrations, 7 an unsealed draw (Bob), 8 the game's reset,
//  9 the seal, 10 a sealed game draw, 11 a sealed door-prize draw, 12 the reveal.
// The heads said in the room are the SHA-256 of lines 9 and 12.
struct Evening
{
    QList<QByteArray> lines;
    QStringList heads;
};

// The bytes are read back from the day's file rather than put together here, so the forgeries
// start from what the journal really writes.
Evening honestEvening(const QString &folder)
{
    GameRecord record(folder);
    record.write(RecordEvents::kNewGame, RecordFields().text(u"host"_s, u"Orvick"_s).text(u"theme"_s, u"Scorvane"_s));
    for (const QString &name : kPlayers)
        record.write(RecordEvents::kRegistration, registrationFields(name));
    record.write(RecordEvents::kDraw, drawFields(kPlayers, 1));
    record.write(RecordEvents::kReset, resetFields());
    record.openSeal();
    const int game = *record.sealedIndex(kPlayers);
    record.write(RecordEvents::kDraw, drawFields(kPlayers, game));
    const int doorPrize = *record.sealedIndex(kPlayers);
    record.write(RecordEvents::kDoorPrizeDraw, drawFields(kPlayers, doorPrize)
                                                   .text(u"mode"_s, u"players-choice"_s)
                                                   .null(u"slot"_s)
                                                   .text(u"prize"_s, u"Pick one"_s));
    record.revealSeal();
    Evening evening{linesOf(contentsOf(record.journal().todaysPath())), {}};
    evening.heads << hexOf(evening.lines.at(8)) << hexOf(evening.lines.at(11));
    return evening;
}

// One string for both uses: searching for a finding's words, and showing the whole report when a
// test fails.
QString textOf(const JournalCheck::Report &report)
{
    return report.text().join(u'\n');
}

} // namespace

// A slot ending in `_data` supplies the rows for the slot of the same name. The tests that write
// records take a new temporary folder each time, so line numbers start at 1 and no row sees
// another's record.
class TestRecordForgery : public QObject
{
    Q_OBJECT

private slots:
    void honestEveningHolds()
    {
        QTemporaryDir folder;
        const Evening evening = honestEvening(folder.path());
        // 1 new game, 5 registrations, 1 unsealed draw, 1 reset, 1 seal, 2 sealed draws and 1
        // reveal make 12.
        QCOMPARE(evening.lines.size(), 12);
        const JournalCheck::Report report = JournalCheck::check({{u"day.jsonl"_s, joinedLines(evening.lines)}}, {{}, evening.heads});
        QVERIFY2(report.holds(), qPrintable(textOf(report)));
        QCOMPARE(report.heads.size(), 2);
        QCOMPARE(report.heads.at(0).place->line, 9);
        QCOMPARE(report.heads.at(0).event, u"seal"_s);
        QCOMPARE(report.heads.at(1).place->line, 12);
        QVERIFY2(textOf(report).contains(u"2 of its 2 draws follow"_s), qPrintable(textOf(report)));
        QCOMPARE(report.changesByHandAfterSeal, 0);
    }

    // Each forgery, made with the chain anew, fails for its own reason.
    void forgeriesFail_data()
    {
        QTest::addColumn<QString>("forgery");
        QTest::addColumn<int>("line");     // where the fault is found; 0: by a head
        QTest::addColumn<QString>("found");
        // Whether the forgery passes once the heads are not given.
        QTest::addColumn<bool>("holdsWithoutHeads");
        QTest::newRow("winner and index changed") << u"winner"_s << 0 << u"is the SHA-256 of no record line"_s << true;
        QTest::newRow("a name that never registered")
            << u"stranger"_s << 10 << u"\"Mal\" is among the names drawn from, but is not on Players"_s << false;
        QTest::newRow("a registered name left out")
            << u"leftout"_s << 10 << u"is on Players as the record builds it, but not among the names drawn from"_s << false;
        QTest::newRow("the names reordered") << u"reordered"_s << 10 << u"not in the order of Players"_s << false;
        QTest::newRow("a name twice") << u"twice"_s << 10 << u"\"Ann\" is twice in the names drawn from"_s << false;
        QTest::newRow("random bytes in the middle") << u"garbage"_s << 6 << u"no crash cut it"_s << false;
        QTest::newRow("an empty line in the middle") << u"empty"_s << 6 << u"no crash cut it"_s << false;
        QTest::newRow("an array in the middle") << u"array"_s << 6 << u"no crash cut it"_s << false;
        QTest::newRow("a member written twice") << u"duplicate"_s << 7 << u"the member \"winner\" is written twice"_s << false;
        QTest::newRow("index with a fraction") << u"fraction"_s << 7 << u"index is not written as a whole number"_s << false;
        QTest::newRow("index with an exponent") << u"exponent"_s << 7 << u"index is not written as a whole number"_s << false;
        QTest::newRow("a seal carrying its seed") << u"sealseed"_s << 9 << u"the seal carries a seed"_s << false;
        QTest::newRow("the reveal naming another seal")
            << u"otherseal"_s << 12 << u"the seal named here is not the one said on line 9"_s << false;
    }
    void forgeriesFail()
    {
        QFETCH(QString, forgery);
        QFETCH(int, line);
        QFETCH(QString, found);
        QFETCH(bool, holdsWithoutHeads);
        QTemporaryDir folder;
        const Evening evening = honestEvening(folder.path());
        QList<QByteArray> lines = evening.lines;
        // `number` counts from 1 as the report does. The bytes looked for must be there: if the
        // journal's way of writing changed, the forgery would otherwise change nothing.
        const auto replaceIn = [&lines](int number, const QByteArray &from, const QByteArray &to) {
            QVERIFY2(lines.at(number - 1).contains(from), lines.at(number - 1).constData());
            lines[number - 1].replace(from, to);
        };
        // The sealed game draw's names changed, its index still naming its winner: only the
        // lists the record builds can tell.
        const auto changePool = [&lines](const std::function<void(QStringList &, const QString &)> &change) {
            QJsonObject draw = QJsonDocument::fromJson(lines.at(9)).object();
            QStringList pool = draw.value(u"pool"_s).toVariant().toStringList();
            const QString winner = draw.value(u"winner"_s).toString();
            // The winner is passed along so that a change can spare it; without it in the pool,
            // indexOf would give -1 and the line would fail for another reason.
            change(pool, winner);
            draw.insert(u"pool"_s, QJsonArray::fromStringList(pool));
            // Looked up anew because the change may have moved the winner: with the names
            // reversed, index 1 becomes 3. A name added at the end leaves it as it was.
            draw.insert(u"index"_s, pool.indexOf(winner));
            // The compact form puts no space after the colon, which the pattern in rechained()
            // needs to find `prev` in this line.
            lines[9] = QJsonDocument(draw).toJson(QJsonDocument::Compact);
        };
        if (forgery == u"winner") {
            // Index and winner change together, so that the line does not contradict itself.
            replaceIn(7, "\"index\":1,\"winner\":\"Bob\"", "\"index\":2,\"winner\":\"Cyd\"");
        } else if (forgery == u"stranger") {
            changePool([](QStringList &pool, const QString &) { pool << u"Mal"_s; });
        } else if (forgery == u"leftout") {
            // Leaves out Eve, or Dee when Eve is the winner.
            changePool([](QStringList &pool, const QString &winner) { pool.removeOne(winner == u"Eve"_s ? u"Dee"_s : u"Eve"_s); });
        } else if (forgery == u"reordered") {
            changePool([](QStringList &pool, const QString &) { std::reverse(pool.begin(), pool.end()); });
        } else if (forgery == u"twice") {
            changePool([](QStringList &pool, const QString &) { pool << u"Ann"_s; });
        } else if (forgery == u"garbage") {
            // The length is given because the bytes are no text: 0x8f cannot begin a UTF-8
            // character. The 14 bytes take in the zero that ends the literal.
            lines.insert(5, QByteArray("\x8f\x01 not json \xff", 14));
        } else if (forgery == u"empty") {
            lines.insert(5, QByteArray());
        } else if (forgery == u"array") {
            // Valid JSON, but no object and so no record line.
            lines.insert(5, "[1,2,3]");
        } else if (forgery == u"duplicate") {
            // Done on the bytes, since a QJsonObject holds a member once and could not write this
            // line.
            replaceIn(7, "\"winner\":\"Bob\"", "\"winner\":\"Bob\",\"winner\":\"Cyd\"");
        } else if (forgery == u"fraction") {
            // 1.0, like 1e0 below, has the same value as 1, so the check must look at how the
            // number is written, not at what it comes to.
            replaceIn(7, "\"index\":1,", "\"index\":1.0,");
        } else if (forgery == u"exponent") {
            replaceIn(7, "\"index\":1,", "\"index\":1e0,");
        } else if (forgery == u"sealseed") {
            const QByteArray seed = QJsonDocument::fromJson(lines.at(11)).object().value(u"seed"_s).toString().toUtf8();
            replaceIn(9, "\"seed\":null", "\"seed\":\"" + seed + '"');
        } else if (forgery == u"otherseal") {
            // The seed still gives line 9's seal; the reveal names another by its first digit.
            const qsizetype at = lines.at(11).indexOf("\"seal\":\"") + 8;
            // The 8 added above is the length of `"seal":"`, which puts `at` on the first digit. A
            // 0 becomes 1 and any other digit 0, so the digit always changes and stays a hex
            // digit.
            lines[11][at] = lines.at(11).at(at) == '0' ? '1' : '0';
        }
        // Made after the forgery and over all lines, so that the chain has no break left to give
        // it away.
        lines = rechained(lines);
        const QByteArray content = joinedLines(lines);

        const JournalCheck::Report withHeads = JournalCheck::check({{u"day.jsonl"_s, content}}, {{}, evening.heads});
        QVERIFY2(!withHeads.holds(), qPrintable(textOf(withHeads)));
        // Shows that the chain was made anew as meant; otherwise a broken link could be what fails
        // the record.
        QVERIFY2(!withHeads.chainBreak, qPrintable(textOf(withHeads)));
        QVERIFY2(textOf(withHeads).contains(found), qPrintable(textOf(withHeads)));
        if (line > 0) {
            const auto at = std::find_if(withHeads.findings.cbegin(), withHeads.findings.cend(),
                                         [&](const JournalCheck::Finding &f) { return f.fault && f.text.contains(found); });
            QVERIFY(at != withHeads.findings.cend());
            QCOMPARE(at->place.line, line);
        }
        const JournalCheck::Report alone = JournalCheck::check(content);
        QCOMPARE(alone.holds(), holdsWithoutHeads);
    }

    // A seal opened before midnight and revealed after it: the two days' files hold as one
    // evening, and neither alone.
    void sealedGameAcrossMidnight()
    {
        QTemporaryDir folder;
        const QDate day(2026, 12, 31);
        // Given in local time and turned into UTC for the clock. The day's file is expected under
        // the local date, 2026-12-31, in whatever time zone the test runs.
        QDateTime now = QDateTime(day, QTime(23, 58)).toUTC();
        QString firstDay;
        QString secondDay;
        {
            GameRecord record(folder.path());
            record.journal().setClock([&now] { return now; });
            record.write(RecordEvents::kNewGame, RecordFields().text(u"host"_s, u"Orvick"_s).text(u"theme"_s, u"Combat"_s));
            for (const QString &name : kPlayers)
                record.write(RecordEvents::kRegistration, registrationFields(name));
            record.openSeal();
            // Must be asked before the clock moves on, as the path follows the journal's day.
            firstDay = record.journal().todaysPath();
            now = QDateTime(day.addDays(1), QTime(0, 2)).toUTC();
            const int index = *record.sealedIndex(kPlayers);
            record.write(RecordEvents::kDraw, drawFields(kPlayers, index));
            QStringList left = kPlayers;
            // The winner of a game draw leaves Players, so the second draw is made from the four
            // names left, in their old order.
            left.removeAt(index);
            const int second = *record.sealedIndex(left);
            record.write(RecordEvents::kDraw, drawFields(left, second));
            record.revealSeal();
            secondDay = record.journal().todaysPath();
        }
        QVERIFY(firstDay != secondDay);
        const JournalCheck::File first{QFileInfo(firstDay).fileName(), contentsOf(firstDay)};
        const JournalCheck::File second{QFileInfo(secondDay).fileName(), contentsOf(secondDay)};
        const JournalCheck::Report both = JournalCheck::check({first, second});
        QVERIFY2(both.holds(), qPrintable(textOf(both)));
        QVERIFY2(textOf(both).contains(u"2 of its 2 draws follow"_s), qPrintable(textOf(both)));
        QVERIFY2(textOf(both).contains(u"2026-12-31.jsonl line 7"_s), qPrintable(textOf(both)));
        // The first file alone has a seal without its reveal; the second has draws and a reveal
        // without their seal. In the wrong order the reveal comes before the seal.
        QVERIFY(!JournalCheck::check({first}).holds());
        QVERIFY(!JournalCheck::check({second}).holds());
        QVERIFY(!JournalCheck::check({second, first}).holds());
    }

    // Changes by hand between a seal and its draws are how a host who knows the seed steers a
    // draw: each is named with its line and counted in the verdict, and the record still holds.
    void changesByHandAfterTheSealAreNamed()
    {
        QTemporaryDir folder;
        QString path;
        {
            GameRecord record(folder.path());
            record.write(RecordEvents::kNewGame, RecordFields().text(u"host"_s, u"Orvick"_s).text(u"theme"_s, u"Combat"_s));
            for (const QString &name : kPlayers)
                record.write(RecordEvents::kRegistration, registrationFields(name));
            // Before the seal: not named.
            record.write(RecordEvents::kRemove, RecordEvents::changeFields(u"Eve"_s, u"lstDraw"_s, {}));
            record.openSeal();
            // changeFields() takes the name, the list it leaves and the list it joins; an empty
            // one stands for no list, so this is an addition.
            record.write(RecordEvents::kAdd, RecordEvents::changeFields(u"Zed"_s, {}, u"lstAvatars"_s));
            record.write(RecordEvents::kMove, RecordEvents::changeFields(u"Ann"_s, u"lstAvatars"_s, u"lstWinners"_s));
            const QStringList pool{u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s, u"Zed"_s};
            record.write(RecordEvents::kDraw, drawFields(pool, *record.sealedIndex(pool)));
            record.revealSeal();
            // After the reveal: not named.
            record.write(RecordEvents::kAdd, RecordEvents::changeFields(u"Yan"_s, {}, u"lstAvatars"_s));
            path = record.journal().todaysPath();
        }
        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QVERIFY2(report.holds(), qPrintable(textOf(report)));
        QCOMPARE(report.changesByHandAfterSeal, 2);
        QStringList named;
        for (const JournalCheck::Finding &finding : report.findings) {
            if (finding.byHand)
                named << u"%1: %2"_s.arg(finding.place.line).arg(finding.text);
        }
        QCOMPARE(named, (QStringList{u"9: changed by hand after the seal of line 8: \"Zed\" added to Players"_s,
                                     u"10: changed by hand after the seal of line 8: \"Ann\" moved from Players to Winners"_s}));
        QCOMPARE(report.text().constLast(), u"verdict: the record holds; 2 lines changed by hand after a seal"_s);
    }

    // Records written before resets named their lists and loads their names are still checked
    // as far as they can be: the reset is the one whose lists agree, and a loaded list's digest
    // stands in for its names until it changes.
    void olderLinesAreCheckedAsFarAsTheyCanBe_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QString>("found");
        QTest::newRow("a door prizes' reset without its lists") << u"dpreset"_s << true << QString();
        // The record holds, but the report must still say what it could not know: the names
        // themselves.
        QTest::newRow("lists loaded by digest, drawn as loaded") << u"loaded"_s << true << u"are not recorded"_s;
        QTest::newRow("lists loaded by digest, drawn from others")
            << u"loadedother"_s << false << u"not those recorded of Players before"_s;
    }
    void olderLinesAreCheckedAsFarAsTheyCanBe()
    {
        QFETCH(QString, history);
        QFETCH(bool, holds);
        QFETCH(QString, found);
        QTemporaryDir folder;
        QString path;
        {
            GameRecord record(folder.path());
            ListFile::Lists lists;
            if (history == u"dpreset") {
                record.write(RecordEvents::kNewGame, RecordFields().text(u"host"_s, u"Orvick"_s));
                for (const QString &name : kPlayers)
                    record.write(RecordEvents::kRegistration, registrationFields(name));
                record.write(RecordEvents::kDoorPrizeDraw, drawFields(kPlayers, 0));
                lists[ListFile::List::Players] = kPlayers;
                lists[ListFile::List::Draw] = kPlayers;
                // Without `from` and `to`, unlike resetFields(), so the check has only the lists
                // to tell which reset it was.
                record.write(RecordEvents::kReset, RecordEvents::listsFields(lists));
                record.write(RecordEvents::kDoorPrizeDraw, drawFields(kPlayers, 4));
            } else {
                lists[ListFile::List::Players] = kPlayers;
                record.write(RecordEvents::kLoadLists, RecordEvents::listsFields(lists));
                // Both histories draw index 0, which is Ann either way, so only the rest of the
                // pool can make the second one fail.
                const QStringList pool = history == u"loaded" ? kPlayers : QStringList{u"Ann"_s, u"Mal"_s};
                record.write(RecordEvents::kDraw, drawFields(pool, 0));
            }
            path = record.journal().todaysPath();
        }
        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QCOMPARE(report.holds(), holds);
        if (!found.isEmpty())
            QVERIFY2(textOf(report).contains(found), qPrintable(textOf(report)));
    }

    // The evening the Game Record window shows: the day before's file joins today's when the
    // evening began there and went on past midnight.
    void theEveningGoingOn_data()
    {
        QTest::addColumn<QString>("yesterday"); // the events of the day before, "" for no file
        QTest::addColumn<QString>("yesterdayEnds");
        QTest::addColumn<QString>("today");
        // Empty when no file is to be shown.
        QTest::addColumn<QString>("files"); // y: the day before's, t: today's
        QTest::newRow("a game past midnight") << u"new-game draw"_s << u"23:50"_s << u"draw reveal"_s << u"y t"_s;
        QTest::newRow("nothing written yet after midnight") << u"new-game draw"_s << u"23:50"_s << QString() << u"y"_s;
        QTest::newRow("a new game today") << u"new-game draw"_s << u"23:50"_s << u"new-game draw"_s << u"t"_s;
        QTest::newRow("the door prizes started today") << u"new-game"_s << u"23:50"_s << u"start-draw"_s << u"t"_s;
        QTest::newRow("yesterday ended long before") << u"new-game"_s << u"09:00"_s << u"roll"_s << u"t"_s;
        QTest::newRow("no file yesterday") << QString() << QString() << u"roll"_s << u"t"_s;
        QTest::newRow("no file at all") << QString() << QString() << QString() << QString();
    }
    void theEveningGoingOn()
    {
        QFETCH(QString, yesterday);
        QFETCH(QString, yesterdayEnds);
        QFETCH(QString, today);
        QFETCH(QString, files);
        const QDate day(2027, 1, 2);
        // Lines with no more than a time and an event, one minute apart and without a chain:
        // enough to decide which days belong together.
        const auto fileOf = [](const QString &events, const QDateTime &from) {
            QByteArray content;
            QDateTime at = from;
            for (const QString &event : events.split(u' ', Qt::SkipEmptyParts)) {
                content += "{\"t\":\"" + at.toString(Qt::ISODateWithMs).toUtf8() + "\",\"event\":\"" + event.toUtf8() + "\"}\n";
                at = at.addSecs(60);
            }
            return content;
        };
        const QTime ends = yesterdayEnds.isEmpty() ? QTime(23, 0) : QTime::fromString(yesterdayEnds, u"HH:mm"_s);
        // Starts a minute before the given end, so that the second of two events falls on it:
        // "new-game draw" with 23:50 gives 23:49 and 23:50. A single event falls a minute before
        // the end, such as 08:59 for 09:00.
        const QByteArray before = fileOf(yesterday, QDateTime(day.addDays(-1), ends.addSecs(-60), Qt::UTC));
        const QByteArray now = fileOf(today, QDateTime(day, QTime(0, 20), Qt::UTC));
        QStringList paths;
        // Asked as of 00:30, 40 minutes after a last line of 23:50 but more than 15 hours after
        // one of 08:59. It decides on yesterday's file alone; today's is added whenever it has
        // lines.
        if (RecordEvening::includesYesterday(before, now, QDateTime(day, QTime(0, 30), Qt::UTC)))
            paths << u"y"_s;
        if (!now.isEmpty())
            paths << u"t"_s;
        QCOMPARE(paths.join(u' '), files);
    }

    // `brimlow --verify` takes the files of an evening in order and the heads said in the room.
    void verifyCommandWithFilesAndHeads_data()
    {
        QTest::addColumn<QString>("arguments");
        // The exit status: 0 when the record holds, 1 when it does not, 2 when the arguments are
        // wrong.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("the evening and both heads") << u"FILE --head SEAL --head REVEAL"_s << 0
                                                    << u"the head REVEAL said in the room is line 12 (reveal)"_s;
        QTest::newRow("a head said in capitals") << u"FILE --head SEALUPPER"_s << 0 << u"is line 9 (seal)"_s;
        QTest::newRow("a head of another evening") << u"FILE --head OTHER"_s << 1 << u"is the SHA-256 of no record line"_s;
        QTest::newRow("a head without its digest") << u"FILE --head"_s << 2 << QString();
        // The second file comes from a record of its own and does not link to the first, yet the
        // evening must still hold, and the seal is now named with its file.
        QTest::newRow("a second file of the day after") << u"FILE NEXT"_s << 0 << u"seal said on FILENAME line 9"_s;
    }
    void verifyCommandWithFilesAndHeads()
    {
        QFETCH(QString, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const Evening evening = honestEvening(folder.path());
        const QString file = folder.filePath(u"2027-01-02.jsonl"_s);
        writeBytes(file, joinedLines(evening.lines));
        const QString next = folder.filePath(u"2027-01-03.jsonl"_s);
        {
            // A folder of its own, so that this roll begins a new record instead of going on from
            // the evening's last line.
            GameRecord record(folder.filePath(u"other"_s));
            record.write(RecordEvents::kRoll, RecordFields().text(u"side"_s, u"attack"_s).number(u"value"_s, 4));
            QVERIFY(QFile::copy(record.journal().todaysPath(), next));
        }
        QStringList words;
        // Split before the paths are put in, so that a path with a space in it stays one argument.
        for (QString word : arguments.split(u' ')) {
            // Before SEAL, which is also the start of this word: the other way round, the digest
            // would be followed by a stray UPPER.
            word.replace(u"SEALUPPER"_s, evening.heads.at(0).toUpper());
            word.replace(u"SEAL"_s, evening.heads.at(0));
            word.replace(u"REVEAL"_s, evening.heads.at(1));
            word.replace(u"OTHER"_s, RecordHash::sha256Hex("another evening"));
            word.replace(u"FILE"_s, file);
            word.replace(u"NEXT"_s, next);
            words << word;
        }
        said.replace(u"REVEAL"_s, evening.heads.at(1));
        said.replace(u"FILENAME"_s, QFileInfo(file).fileName());
        QProcess brimlow;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With both displays blank, the command has to do its work without a window system, as on
        // a server.
        environment.insert(u"DISPLAY"_s, QString());
        environment.insert(u"WAYLAND_DISPLAY"_s, QString());
        brimlow.setProcessEnvironment(environment);
        brimlow.start(QStringLiteral(BRIMLOW_BINARY), QStringList{u"--verify"_s} + words);
        QVERIFY(brimlow.waitForFinished(60'000));
        const QString out = QString::fromUtf8(brimlow.readAllStandardOutput());
        // Checked before the exit code, which means something only when the program ended by
        // itself.
        QCOMPARE(brimlow.exitStatus(), QProcess::NormalExit);
        QVERIFY2(brimlow.exitCode() == status, qPrintable(out));
        if (!said.isEmpty())
            QVERIFY2(out.contains(said), qPrintable(out));
    }
};

// Runs the tests with a QCoreApplication, so they need no display either. The class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestRecordForgery)
#include "tst_recordforgery.moc"
