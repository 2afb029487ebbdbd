// The beacon draws' arithmetic against the public quicknet chain's own parameters, the
// checks of a round's answer and of the chain's info, the position a round gives, and the
// check of a record's beacon draws: a record as Brimlow writes it holds, and each thing a
// host could change after the round came is found.

#include "record/BeaconDraw.h"
#include "record/GameRecord.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"
#include "record/RecordTable.h"
#include "record/SealedDraw.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cmath>
#include <vector>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// The public chain's rounds, as its operators give them: round r at genesis + (r - 1) * 3.
constexpr qint64 kGenesis = 1692803367;

// A signature of the public chain's length and the randomness it hashes to.
QByteArray signatureFor(int round)
{
    // SHA-512 gives 64 bytes, cut here to 48. The round number is part of the hashed text, so the
    // same round gives the same bytes on each run and two rounds give different ones. Nothing here
    // is signed with a key: the tests rest only on the hash relation between signature and
    // randomness.
    return QCryptographicHash::hash("signature " + QByteArray::number(round), QCryptographicHash::Sha512).left(48);
}

// Hashing signatureFor of the same round makes the two a matching pair. Tests get a mismatch by
// taking the randomness of one round with the signature of another.
QByteArray randomnessFor(int round)
{
    return QCryptographicHash::hash(signatureFor(round), QCryptographicHash::Sha256);
}

// The position as the README tells a player to compute it, written here from that text alone.
int positionByHand(const QByteArray &randomness, quint64 draw, const QStringList &pool)
{
    QByteArray names;
    // The zero byte after each name marks where it ends. Without it the pools {"ab", "c"} and
    // {"a", "bc"} would hash alike.
    for (const QString &name : pool)
        names += name.toUtf8() + '\0';
    const QByteArray digest = QCryptographicHash::hash(names, QCryptographicHash::Sha256);
    const quint64 count = static_cast<quint64>(pool.size());
    // The last candidate accepted, so that the accepted range is a whole multiple of count. 2^64
    // does not fit in a quint64, so its remainder is taken as (max % count + 1) % count. For 3
    // names that is 1, and only the topmost value is refused; for 2 names it is 0, and nothing is.
    // The pool must not be empty, since count is a divisor.
    const quint64 keep = ~quint64{0} - ((~quint64{0} % count + 1) % count);
    // The attempt number goes into the message, so a refused candidate is followed by a different
    // one; with the same message the loop would never end.
    for (quint32 attempt = 0;; ++attempt) {
        // Both numbers are laid out big-endian in one buffer, the draw in bytes 0 to 7 and the
        // attempt in bytes 8 to 11, but the pool's digest stands between them in the message.
        std::array<uchar, 12> numbers{};
        qToBigEndian<quint64>(draw, numbers.data());
        qToBigEndian<quint32>(attempt, numbers.data() + 8);
        // The zero byte after the label is added as a character, since a QByteArray made from a
        // plain string stops at the first zero. The numbers need explicit lengths for the same
        // reason: a small draw number starts with zero bytes.
        const QByteArray message = QByteArray("brimlow beacon draw v1") + '\0' +
                                   QByteArray(reinterpret_cast<const char *>(numbers.data()), 8) + digest +
                                   QByteArray(reinterpret_cast<const char *>(numbers.data() + 8), 4);
        const QByteArray mac = QMessageAuthenticationCode::hash(message, randomness, QCryptographicHash::Sha256);
        // Only the first 8 of the MAC's 32 bytes make the candidate, read big-endian.
        const quint64 candidate = qFromBigEndian<quint64>(mac.constData());
        if (candidate <= keep)
            return static_cast<int>(candidate % count);
    }
}

QByteArray answer(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The round is a JSON number and both hex strings are lower-case, as toHex writes them.
// roundAnswers_data starts from this answer and spoils one thing at a time.
QJsonObject goodAnswer(int round)
{
    return {{u"round"_s, round},
            {u"randomness"_s, QString::fromLatin1(randomnessFor(round).toHex())},
            {u"signature"_s, QString::fromLatin1(signatureFor(round).toHex())}};
}

// Period and genesis are written as this test's own numbers, while key, hash and scheme come from
// BeaconDraw::quicknet(). The "quicknet" row therefore fails if the code's constants drift from 3
// and kGenesis.
QJsonObject quicknetInfo()
{
    const BeaconDraw::Chain chain = BeaconDraw::quicknet();
    return {{u"public_key"_s, chain.publicKey}, {u"period"_s, 3},           {u"genesis_time"_s, kGenesis},
            {u"hash"_s, chain.hash},            {u"schemeID"_s, chain.scheme}};
}

// What a beacon draw's lines hold, for a test to change one thing of.
enum class Change { Nothing, Pool, Round, Randomness, Signature, Index, LateClose, NoClose, Winner };

// The order counts: the pool's digest and the index both depend on it, and the registrations are
// written in the same order as the pool.
const QStringList kNames{u"Ann"_s, u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s};

// A record of five registrations and one beacon draw by quicknet's round at 2027-01-01, from
// the game's players or the door prizes' draw list, written through the game record as
// Brimlow writes it: its chain intact, so only the change is at fault.
QByteArray beaconRecord(const QString &folder, Change change, bool doorPrize = false)
{
    GameRecord record(folder);
    // Twenty seconds before the round at 12:00:00, which is more than the 10000 ms margin, so a
    // close written now is in time.
    QDateTime now = QDateTime(QDate(2027, 1, 1), QTime(11, 59, 40), Qt::UTC);
    // The clock reads `now` by reference, so each later assignment to `now` moves the time of the
    // lines written after it.
    record.journal().setClock([&now] { return now; });
    record.write(RecordEvents::kNewGame, QJsonObject{{u"host"_s, u"Orvick"_s}});
    for (const QString &name : kNames)
        record.write(RecordEvents::kRegistration,
                     QJsonObject{{u"name"_s, name}, {u"lists"_s, QJsonArray{u"lstAvatars"_s, u"lstDraw"_s}}});
    const BeaconDraw::Chain chain = BeaconDraw::quicknet();
    // Worked out from the chain's parameters: 1692803367 + 35333811 * 3 = 1798804800, which is
    // noon UTC on that day.
    const qint64 round = 35333812; // published at 2027-01-01T12:00:00Z
    const QByteArray digest = RecordHash::listDigest(kNames);
    // Five seconds before the round, half the margin. The registrations already stand at 11:59:40,
    // so only the close is late.
    if (change == Change::LateClose)
        now = QDateTime(QDate(2027, 1, 1), QTime(11, 59, 55), Qt::UTC);
    const quint64 number = 1;
    const QString listKey = doorPrize ? u"lstDraw"_s : u"lstAvatars"_s;
    // Without this line the draw still names draw 1, for which the record then has no closed pool.
    if (change != Change::NoClose)
        record.write(RecordEvents::kBeaconClose,
                     RecordFields()
                         .number(u"draw"_s, number)
                         .text(u"list"_s, listKey)
                         .number(u"count"_s, kNames.size())
                         .text(u"pool-sha256"_s,
                               QString::fromLatin1((change == Change::Pool ? RecordHash::listDigest({u"Ann"_s}) : digest)
                                                       .toHex()))
                         .text(u"chain"_s, chain.hash)
                         .number(u"genesis"_s, chain.genesis)
                         .number(u"period"_s, chain.period)
                         .number(u"round"_s, round)
                         .number(u"margin-ms"_s, BeaconDraw::kMarginMs));
    // One second after the round is out, so the draw comes after both its close and its round.
    now = QDateTime(QDate(2027, 1, 1), QTime(12, 0, 1), Qt::UTC);
    // The pair is that of round 1 in this file's made-up series, though the record names round
    // 35333812. The record still holds, because the check compares the randomness with its
    // signature and does not ask the chain; its report gives the address where the round can be
    // looked up.
    const QByteArray randomness = randomnessFor(1);
    QByteArray signature = signatureFor(1);
    int index = BeaconDraw::indexFor(randomness, number, digest, static_cast<quint64>(kNames.size()));
    QString winner = kNames.at(index);
    QString randomnessHex = QString::fromLatin1(randomness.toHex());
    // Index and winner move on together, so the line agrees with itself and the fault shows only
    // when the index is computed again from the randomness.
    if (change == Change::Index) {
        index = (index + 1) % kNames.size();
        winner = kNames.at(index);
    }
    // Here the index stays right and only the name is wrong, the reverse of Change::Index.
    if (change == Change::Winner)
        winner = kNames.at((index + 1) % kNames.size());
    // Replaced after the index was computed, and the signature stays that of round 1, so the two
    // no longer match.
    if (change == Change::Randomness)
        randomnessHex = QString::fromLatin1(randomnessFor(2).toHex());
    // XOR with one bit is sure to change the byte, and the length stays 48, so the signature is
    // still well formed and only its hash gives it away.
    if (change == Change::Signature)
        signature[3] = static_cast<char>(signature[3] ^ 0x40);
    // The pool written here is the five names in each case. Under Change::Pool it is the close
    // line that carries the digest of Ann alone, and under Change::Round this line names 35333813
    // against the close's 35333812.
    record.write(doorPrize ? RecordEvents::kDoorPrizeDraw : RecordEvents::kDraw,
                 RecordFields()
                     .names(u"pool"_s, kNames)
                     .number(u"index"_s, index)
                     .text(u"winner"_s, winner)
                     .number(u"draw"_s, number)
                     .text(u"chain"_s, chain.hash)
                     .number(u"round"_s, change == Change::Round ? round + 1 : round)
                     .text(u"randomness"_s, randomnessHex)
                     .text(u"signature"_s, QString::fromLatin1(signature.toHex())));
    // todaysPath follows the clock set above, so this is the file of 2027 and not of the day the
    // test runs. A file that cannot be opened gives empty bytes, which recordChecks refuses before
    // it checks anything.
    QFile file(record.journal().todaysPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Notes are left out, so that an expected fault text cannot be matched by a mere remark in the
// report.
QString faultsOf(const JournalCheck::Report &report)
{
    QStringList faults;
    for (const JournalCheck::Finding &finding : report.findings) {
        if (finding.fault)
            faults << finding.text;
    }
    return faults.join(u'\n');
}

} // namespace

// Qt Test runs each private slot as a test and calls it once for each row of the slot of the same
// name ending in _data. The answers, chain info and records are built by the helpers above, so a
// row differs from a good one just by what it changes.
class TestBeaconDraw : public QObject
{
    Q_OBJECT

private slots:
    void quicknetRounds_data()
    {
        QTest::addColumn<qint64>("round");
        QTest::addColumn<qint64>("published");
        QTest::newRow("the first") << qint64{1} << kGenesis;
        QTest::newRow("the second, a period on") << qint64{2} << kGenesis + 3;
        QTest::newRow("a thousandth") << qint64{1000} << kGenesis + 999 * 3;
        // 1692803367 + 35319411 * 3 = 1798761600, midnight UTC at the start of 2027.
        QTest::newRow("new year 2027") << qint64{35319412} << qint64{1798761600};
    }

    // Each round is published at its time and is the last one out until a period later; the
    // first round a close may take is the first one out at or after the time it names.
    void quicknetRounds()
    {
        QFETCH(qint64, round);
        QFETCH(qint64, published);
        const BeaconDraw::Chain chain = BeaconDraw::quicknet();
        QCOMPARE(BeaconDraw::timeOfRound(chain, round), published);
        // latestRoundAt takes seconds and firstRoundFrom milliseconds, hence the factor of 1000 in
        // the later lines.
        QCOMPARE(BeaconDraw::latestRoundAt(chain, published), round);
        QCOMPARE(BeaconDraw::latestRoundAt(chain, published + 2), round);
        // For the first round this expects 0, which stands for no round being out yet.
        QCOMPARE(BeaconDraw::latestRoundAt(chain, published - 1), round - 1);
        QCOMPARE(BeaconDraw::firstRoundFrom(chain, published * 1000), round);
        // A millisecond past the publication is already too late for this round, so the next one
        // is due.
        QCOMPARE(BeaconDraw::firstRoundFrom(chain, published * 1000 + 1), round + 1);
        // With a period of 3000 ms, 2999 ms early still falls after the round before; 3000 ms
        // early would land exactly on it.
        QCOMPARE(BeaconDraw::firstRoundFrom(chain, published * 1000 - 2999), round);
    }

    // Rounds count from 1. An hour before the start there is no latest round, while the first one
    // to come is round 1 and not a negative number.
    void beforeTheChainBegan()
    {
        const BeaconDraw::Chain chain = BeaconDraw::quicknet();
        QCOMPARE(BeaconDraw::latestRoundAt(chain, kGenesis - 1), qint64{0});
        QCOMPARE(BeaconDraw::firstRoundFrom(chain, (kGenesis - 3600) * 1000), qint64{1});
    }

    // Each row is read as the answer to a request for round 7.
    void roundAnswers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason"); // empty: the round is taken
        // Sound in itself, with matching randomness and signature, so only the comparison with the
        // round asked for can refuse it.
        QJsonObject otherRound = goodAnswer(8);
        QJsonObject badSignature = goodAnswer(7);
        badSignature[u"signature"_s] = QString::fromLatin1(signatureFor(6).toHex());
        QJsonObject upperHex = goodAnswer(7);
        upperHex[u"randomness"_s] = upperHex[u"randomness"_s].toString().toUpper();
        QJsonObject shortRandomness = goodAnswer(7);
        // Good hex, but 2 bytes where a SHA-256 has 32.
        shortRandomness[u"randomness"_s] = u"abcd"_s;
        QJsonObject roundAsText = goodAnswer(7);
        roundAsText[u"round"_s] = u"7"_s;
        QTest::newRow("good") << answer(goodAnswer(7)) << QString();
        QTest::newRow("another round") << answer(otherRound) << u"answered round 8, not round 7"_s;
        QTest::newRow("signature not hashing to the randomness") << answer(badSignature)
                                                                 << u"not the SHA-256 of its signature"_s;
        QTest::newRow("upper-case hex") << answer(upperHex) << u"randomness or signature in hex"_s;
        QTest::newRow("short randomness") << answer(shortRandomness) << u"randomness or signature in hex"_s;
        QTest::newRow("round as text") << answer(roundAsText) << u"names no round"_s;
        // QJsonObject writes its keys sorted, so the text opens with {"randomness":" (15
        // characters) and the cut falls after 25 hex digits, inside a string.
        QTest::newRow("cut short") << answer(goodAnswer(7)).left(40) << u"not a JSON object"_s;
        QTest::newRow("an error page") << QByteArray("<html>500</html>") << u"not a JSON object"_s;
    }

    void roundAnswers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        const auto read = BeaconDraw::roundFromAnswer(json, 7);
        if (reason.isEmpty()) {
            // The result holds either a round or the reason it was refused. QFAIL leaves the
            // function with that reason, so std::get below is not reached with the wrong type,
            // where it would throw.
            if (const auto *wrong = std::get_if<QString>(&read))
                QFAIL(qPrintable(*wrong));
            QCOMPARE(std::get<BeaconDraw::Round>(read).randomness, randomnessFor(7));
            QCOMPARE(std::get<BeaconDraw::Round>(read).signature, signatureFor(7));
        } else {
            QVERIFY(std::holds_alternative<QString>(read));
            QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(std::get<QString>(read)));
        }
    }

    void chainInfo_data()
    {
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<QString>("reason");
        QJsonObject otherPeriod = quicknetInfo();
        // The hash stays quicknet's own, so this shows that a matching hash alone is not enough
        // and the parameters are compared too.
        otherPeriod[u"period"_s] = 30;
        QJsonObject otherKey = quicknetInfo();
        otherKey[u"public_key"_s] = u"00"_s;
        QJsonObject otherChain = quicknetInfo();
        // Sixty-four zeros have the length of a chain hash, so the row is refused for being
        // another chain and not for its form.
        otherChain[u"hash"_s] = QString(64, u'0');
        QJsonObject noGenesis = quicknetInfo();
        noGenesis.remove(u"genesis_time"_s);
        QTest::newRow("quicknet") << quicknetInfo() << QString();
        QTest::newRow("quicknet's hash with another period") << otherPeriod << u"public chain's parameters"_s;
        QTest::newRow("quicknet's hash with another key") << otherKey << u"public chain's parameters"_s;
        QTest::newRow("another chain") << otherChain << u"not 52db"_s;
        QTest::newRow("no genesis") << noGenesis << u"no genesis time or period"_s;
    }

    void chainInfo()
    {
        QFETCH(QJsonObject, info);
        QFETCH(QString, reason);
        const auto read = BeaconDraw::chainFromInfo(answer(info), BeaconDraw::kQuicknetHash);
        if (reason.isEmpty()) {
            QVERIFY(std::holds_alternative<BeaconDraw::Chain>(read));
            QCOMPARE(std::get<BeaconDraw::Chain>(read).genesis, kGenesis);
            QCOMPARE(std::get<BeaconDraw::Chain>(read).period, qint64{3});
        } else {
            QVERIFY(std::holds_alternative<QString>(read));
            QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(std::get<QString>(read)));
        }
    }

    // The position follows the published formula, rejection and all, for every round of a
    // fixed series and pools of several sizes.
    void positionFromTheRound()
    {
        for (const int size : {1, 2, 3, 7, 28}) {
            QStringList pool;
            for (int i = 0; i < size; ++i)
                pool << u"Player %1"_s.arg(i);
            for (int round = 1; round <= 200; ++round) {
                // The round serves as draw number too, so both inputs change from one comparison
                // to the next. positionByHand hashes the names itself while indexFor gets
                // listDigest, so agreement also confirms how listDigest joins them.
                const int expected = positionByHand(randomnessFor(round), static_cast<quint64>(round), pool);
                QCOMPARE(BeaconDraw::indexFor(randomnessFor(round), static_cast<quint64>(round),
                                              RecordHash::listDigest(pool), static_cast<quint64>(size)),
                         expected);
            }
        }
    }

    // Over a fixed series of rounds every position comes up about equally often: each within
    // six standard deviations of 1/n of the draws (a fault that favours one position by a few
    // percent, such as a plain modulo over a narrow candidate, shows far beyond that).
    void everyPositionAboutEquallyOften()
    {
        constexpr int kRounds = 30000;
        for (const int size : {3, 7, 10}) {
            std::vector<int> seen(static_cast<std::size_t>(size), 0);
            // The digest need not belong to a pool of this size, since indexFor is given only the
            // digest and the count. Draw number and digest stay fixed, so the randomness alone
            // moves the position.
            const QByteArray digest = RecordHash::sha256("a pool");
            for (int round = 1; round <= kRounds; ++round)
                ++seen[static_cast<std::size_t>(
                    BeaconDraw::indexFor(randomnessFor(round), 1, digest, static_cast<quint64>(size)))];
            const double expected = double(kRounds) / size;
            // The standard deviation of a binomial count. For 10 positions, 3000 are expected with
            // a spread of about 52, so up to about 312 off is allowed. The rounds are fixed, so
            // the outcome is the same on each run.
            const double spread = std::sqrt(expected * (1.0 - 1.0 / size));
            for (int position = 0; position < size; ++position)
                QVERIFY2(std::abs(seen[static_cast<std::size_t>(position)] - expected) < 6 * spread,
                         qPrintable(u"position %1 of %2 drawn %3 times"_s.arg(position).arg(size).arg(
                             seen[static_cast<std::size_t>(position)])));
        }
    }

    // The label keeps a beacon draw's positions apart from a sealed draw's with the same key.
    void notTheSealedDrawsPositions()
    {
        const QByteArray key = randomnessFor(5);
        const QByteArray digest = RecordHash::sha256("a pool");
        int differ = 0;
        // Each comparison adds 0 or 1. Among 1000 positions two unrelated formulas agree about
        // once in a thousand draws, so nearly all 20 should differ and asking for more than 10
        // leaves ample room.
        for (quint64 draw = 1; draw <= 20; ++draw)
            differ += SealedDraw::indexForDigest(key, draw, digest, 1000) != BeaconDraw::indexFor(key, draw, digest, 1000);
        QVERIFY(differ > 10);
    }

    void recordChecks_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("doorPrize");
        QTest::addColumn<QString>("fault"); // empty: the record holds
        QTest::newRow("as written") << Change::Nothing << false << QString();
        QTest::newRow("a door prize as written") << Change::Nothing << true << QString();
        QTest::newRow("another pool closed") << Change::Pool << false << u"is not Players as the record has it"_s;
        QTest::newRow("another round") << Change::Round << false << u"is not the beacon draw 1 closed on line"_s;
        QTest::newRow("another randomness") << Change::Randomness << false
                                            << u"randomness is not the SHA-256 of its signature"_s;
        QTest::newRow("a changed signature") << Change::Signature << true
                                             << u"randomness is not the SHA-256 of its signature"_s;
        QTest::newRow("another index") << Change::Index << false << u"round 35333812 gives index"_s;
        QTest::newRow("a door prize's other index") << Change::Index << true << u"round 35333812 gives index"_s;
        QTest::newRow("closed too late") << Change::LateClose << false << u"less than 10000 ms before round 35333812"_s;
        QTest::newRow("never closed") << Change::NoClose << false << u"with no pool closed for it"_s;
        QTest::newRow("another winner") << Change::Winner << false << u"is not the name at index"_s;
    }

    void recordChecks()
    {
        QFETCH(Change, change);
        QFETCH(bool, doorPrize);
        QFETCH(QString, fault);
        QTemporaryDir folder;
        const QByteArray content = beaconRecord(folder.path(), change, doorPrize);
        QVERIFY(!content.isEmpty());
        const JournalCheck::Report report = JournalCheck::check(content);
        const QString said = report.text().join(u'\n');
        // Asked of each row, so that the faults below come from the beacon checks and not from a
        // broken chain of digests.
        QVERIFY2(!report.chainBreak, qPrintable(said));
        if (fault.isEmpty()) {
            QVERIFY2(report.holds(), qPrintable(said));
            QCOMPARE(report.beaconRounds.size(), 1);
            QCOMPARE(report.beaconRounds.first().round, qint64{35333812});
            QVERIFY2(said.contains(u"beacon draw 1 follows from round 35333812"_s), qPrintable(said));
            QVERIFY2(said.contains(u"https://api.drand.sh/"_s + BeaconDraw::kQuicknetHash + u"/public/35333812"_s),
                     qPrintable(said));
        } else {
            QVERIFY2(!report.holds(), qPrintable(said));
            QVERIFY2(faultsOf(report).contains(fault), qPrintable(said));
        }
    }


    // The record window names the beacon's lines as the host knows them.
    void tableRows()
    {
        QTemporaryDir folder;
        QList<JournalLines::Line> lines = JournalLines::split(beaconRecord(folder.path(), Change::Nothing));
        // A folder of its own keeps this line out of the first record's file. Its clock is the
        // real one, so it also lies under another date.
        GameRecord record(folder.path() + u"/off"_s);
        record.write(RecordEvents::kBeaconOff, RecordFields()
                                                   .number(u"draw"_s, 2)
                                                   .number(u"round"_s, 99)
                                                   .text(u"reason"_s, u"no valid round 99 came"_s));
        QFile off(record.journal().todaysPath());
        QVERIFY(off.open(QIODevice::ReadOnly));
        lines << JournalLines::split(off.readAll());
        QStringList shown;
        for (const RecordTable::Row &row : RecordTable::rowsOf(lines)) {
            // The draw's own row does not name the beacon and is filtered out, which is why two
            // rows are expected from all these lines.
            if (row.event.contains(u"beacon"_s, Qt::CaseInsensitive))
                shown << row.event + u": "_s + row.details;
        }
        QCOMPARE(shown, (QStringList{u"Pool closed for a beacon round: draw 1, 5 names, round 35333812"_s,
                                     u"Beacon draw called off: draw 2: no valid round 99 came"_s}));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBeaconDraw)
#include "tst_beacondraw.moc"
