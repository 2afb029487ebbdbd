// The practice room's own players: their names, what they answer to the host's lines and when,
// on a clock the test steps itself, so a rehearsal's minutes pass in an instant.

#include "PracticeFixture.h"

#include "practice/PracticeLines.h"
#include "practice/PracticeNames.h"
#include "practice/PracticeRandom.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "text/ChatLogLines.h"
#include "text/Codepage.h"
#include "text/FoldedName.h"
#include "text/ListFile.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(PracticeRoom::Shares)

using namespace Qt::StringLiterals;

namespace {

using namespace PracticeFixture;
using Registration = PracticeRoom::Registration;

// Whether a log line was said by the player: in the room or privately to the host.
bool saidBy(const QByteArray &line, const QByteArray &name)
{
    return line.startsWith(name + ": ") || line.startsWith("ESP from " + name + ": ");
}

// A whole evening for the room: New Game, a Get Regs, draws and a door prize.
QByteArrayList playEvening(quint32 seed)
{
    Room room;
    room.practice.add(120, seed);
    room.run(5'000);
    room.newGame();
    room.run(10'000);
    room.getRegs();
    room.run(30'000);
    // The console draws from who registered; the first and the last registration here.
    QByteArrayList registered;
    for (const QByteArray &line : room.lines()) {
        if (line.startsWith("ESP from ") && line.endsWith(": $"))
            registered << line.mid(9, line.size() - 9 - 3);
    }
    if (registered.size() < 2)
        return {};
    room.hostEsps(registered.constFirst(), PracticeLines::kComeOnDown);
    room.run(15'000);
    room.hostEsps(registered.constLast(), PracticeLines::kComeOnDown);
    room.run(15'000);
    room.hostEsps(registered.constFirst(), PracticeLines::kCongratulations);
    room.run(20 * 60'000, 1'000);
    return room.lines();
}

// Players come in, New Game calls for registrations and a Get Regs follows; then the room
// goes on for `afterMs` on its own.
void playToAfterGetRegs(Room &room, int players, quint32 seed, qint64 afterMs)
{
    room.practice.add(players, seed);
    room.run(5'000);
    room.newGame();
    room.run(25'000);
    room.getRegs();
    room.run(afterMs, 1'000);
}

// Players added to a room where the host has made no call, then New Game and a Get Regs: what
// the log holds from the moment they were added, checked at each step.
void playFreshEvening(Room &room, QByteArrayList &lines)
{
    const qsizetype from = room.lines().size();
    room.practice.add(150, 42);
    room.run(60'000, 1'000);
    for (const QByteArray &line : room.lines().mid(from))
        QVERIFY2(!line.endsWith(": " + PracticeLines::kRegistration), line.constData());
    const QByteArrayList late = room.practice.names(Registration::Late);
    QVERIFY(late.size() > 10);

    room.newGame();
    room.run(30'000);
    const QByteArrayList sinceAdd = room.lines().mid(from);
    for (const QByteArray &name : room.practice.names(Registration::Once))
        QCOMPARE(sinceAdd.count(espFrom(name)), 1);
    for (const QByteArray &name : late)
        QVERIFY2(!sinceAdd.contains(entered(name)), name.constData());

    room.getRegs();
    room.run(60'000, 1'000);
    lines = room.lines().mid(from);
    for (const QByteArray &name : late)
        QCOMPARE(lines.count(espFrom(name)), 1);
}

} // namespace

class PracticeTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAreOnesTheRoomAndConsoleTake_data();
    void namesAreOnesTheRoomAndConsoleTake();
    void sameSeedSameEvening();
    void registrationSharesFollowTheShares_data();
    void registrationSharesFollowTheShares();
    void leaversAndTalkersFollowTheShares_data();
    void leaversAndTalkersFollowTheShares();
    void answersToTheHost_data();
    void answersToTheHost();
    void delaysAreWithinTheirBounds_data();
    void delaysAreWithinTheirBounds();
    void oneAnswerToEachGamesCall_data();
    void oneAnswerToEachGamesCall();
    void lateOnesComeAfterTheFirstGetRegs_data();
    void lateOnesComeAfterTheFirstGetRegs();
    void playersWhoLeftSayNothingMore();
    void removeAllSaysEachGoesAndStopsThem();
    void secondAddBringsNewPlayers();
    void closedRoomTakesNoPlayers();
    void freshStartPlaysTheEveningAgain_data();
    void freshStartPlaysTheEveningAgain();
    void aShareOfNoneGivesNobody_data();
    void aShareOfNoneGivesNobody();
    void nameRuleRefusesWhatItNames_data();
    void nameRuleRefusesWhatItNames();
};

void PracticeTest::namesAreOnesTheRoomAndConsoleTake_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 0") << 0u;
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 4294967295") << 4294967295u;
}

void PracticeTest::namesAreOnesTheRoomAndConsoleTake()
{
    QFETCH(quint32, seed);
    Room room;
    QCOMPARE(room.practice.add(PracticeRoom::kMostPlayers, seed), PracticeRoom::kMostPlayers);
    // They are made a few hundred at a time, so that the window is never held long.
    QVERIFY(room.practice.names(Registration::Once).size() < PracticeRoom::kMostPlayers / 2);
    room.catchUp();
    QByteArrayList names;
    for (const Registration r : {Registration::Once, Registration::Twice, Registration::Never,
                                 Registration::InRoom, Registration::Late})
        names += room.practice.names(r);
    QCOMPARE(names.size(), PracticeRoom::kMostPlayers);

    QSet<QByteArray> keys;
    int twoWords = 0, digits = 0, mixedCase = 0, longOnes = 0, accented = 0;
    ListFile::Lists lists;
    for (const QByteArray &name : names) {
        const QString text = Codepage::toText(name);
        QVERIFY2(PracticeNames::acceptable(name), name.constData());
        QVERIFY2(Codepage::canCarry(text), name.constData());
        // Unique as the console's lists compare names, which ignore case; never the host.
        QVERIFY2(!keys.contains(FoldedName::sortKey(text)), name.constData());
        keys.insert(FoldedName::sortKey(text));
        QVERIFY(text.compare(QStringLiteral("Host"), Qt::CaseInsensitive) != 0);
        // The console cuts the name of a registration exactly as the player is called.
        const QString registration = QStringLiteral("ESP from ") + text + QStringLiteral(": $");
        QCOMPARE(RegistrationWalkers::RegistrationName(registration).value_or(QString()), text);
        lists[ListFile::List::Players] << text;

        twoWords += name.contains(' ');
        digits += std::any_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A capital straight after a small letter, inside a word ("TorVeth").
        bool capitalInside = false;
        for (qsizetype i = 1; i < name.size(); ++i)
            capitalInside |= name[i - 1] >= 'a' && name[i - 1] <= 'z' && name[i] >= 'A' && name[i] <= 'Z';
        mixedCase += capitalInside;
        longOnes += name.size() >= 20;
        accented += std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    // Written to a players-list file and read back, every name comes back as it is spelt.
    QCOMPARE(ListFile::decode(ListFile::encode(lists)), lists);
    // Of every kind some, and plain names the most.
    const int n = PracticeRoom::kMostPlayers;
    QVERIFY2(twoWords > n / 50 && twoWords < n / 4, qPrintable(QString::number(twoWords)));
    QVERIFY2(digits > n / 50 && digits < n / 4, qPrintable(QString::number(digits)));
    QVERIFY2(mixedCase > n / 50 && mixedCase < n / 3, qPrintable(QString::number(mixedCase)));
    QVERIFY2(longOnes > 0 && longOnes < n / 10, qPrintable(QString::number(longOnes)));
    QVERIFY2(accented > 0 && accented < n / 10, qPrintable(QString::number(accented)));
}

void PracticeTest::sameSeedSameEvening()
{
    const QByteArrayList first = playEvening(42);
    const QByteArrayList again = playEvening(42);
    QVERIFY(first.size() > 200);
    QCOMPARE(again, first);
    // The evening had every kind of line in it.
    const auto has = [&](const QByteArray &part) {
        return std::any_of(first.begin(), first.end(), [&](const QByteArray &line) { return line.contains(part); });
    };
    QVERIFY(has(PracticeLines::kEntered));
    QVERIFY(has(PracticeLines::kLeft));
    QVERIFY(has(": " + PracticeLines::kRolled));
    QVERIFY(has(": " + PracticeLines::kThanks[0]) || has(": " + PracticeLines::kThanks[1]) ||
            has(": " + PracticeLines::kThanks[2]) || has(": " + PracticeLines::kThanks[3]) ||
            has(": " + PracticeLines::kThanks[4]));

    // Another seed is another room.
    const QByteArrayList other = playEvening(43);
    QVERIFY(!other.isEmpty());
    QVERIFY(other.mid(0, 20) != first.mid(0, 20));
}

void PracticeTest::registrationSharesFollowTheShares_data()
{
    QTest::addColumn<int>("once");
    QTest::addColumn<int>("twice");
    QTest::addColumn<int>("never");
    QTest::addColumn<int>("inRoom");
    QTest::addColumn<int>("late");
    const PracticeRoom::Shares shares;
    QTest::newRow("the room's own shares") << shares.once << shares.twice << shares.never << shares.inRoom << shares.late;
    QTest::newRow("even shares") << 20 << 20 << 20 << 20 << 20;
    QTest::newRow("all once") << 100 << 0 << 0 << 0 << 0;
}

void PracticeTest::registrationSharesFollowTheShares()
{
    QFETCH(int, once);
    QFETCH(int, twice);
    QFETCH(int, never);
    QFETCH(int, inRoom);
    QFETCH(int, late);
    // No one leaves, so what each did in the log is all it meant to do.
    PracticeRoom::Shares shares{once, twice, never, inRoom, late, 0, 25};
    Room room(shares);
    constexpr int kPlayers = 5'000;
    playToAfterGetRegs(room, kPlayers, 2024, 60'000);

    // What each did, read from the log alone.
    QHash<QByteArray, int> privately, inTheRoom, enteredAt;
    const QByteArrayList lines = room.lines();
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.startsWith("ESP from ") && line.endsWith(": $"))
            ++privately[line.mid(9, line.size() - 12)];
        else if (line.endsWith(": $"))
            ++inTheRoom[line.left(line.size() - 3)];
        else if (line.startsWith("<system>: ") && line.endsWith(PracticeLines::kEntered))
            enteredAt[line.mid(10, line.size() - 10 - PracticeLines::kEntered.size())] = i;
    }
    QCOMPARE(enteredAt.size(), kPlayers);
    int sawOnce = 0, sawTwice = 0, sawNever = 0, sawInRoom = 0;
    for (auto it = enteredAt.cbegin(); it != enteredAt.cend(); ++it) {
        const int sent = privately.value(it.key());
        const int said = inTheRoom.value(it.key());
        QVERIFY2(sent <= 2 && said <= 1 && !(sent && said), it.key().constData());
        sawOnce += sent == 1;
        sawTwice += sent == 2;
        sawInRoom += said == 1;
        sawNever += sent == 0 && said == 0;
    }
    // The late ones register once too, after the others.
    const auto share = [&](int count) { return 100.0 * count / kPlayers; };
    const auto near = [](double seen, int set) { return std::abs(seen - set) < 3.0; };
    QVERIFY2(near(share(sawOnce), once + late), qPrintable(QString::number(share(sawOnce))));
    QVERIFY2(near(share(sawTwice), twice), qPrintable(QString::number(share(sawTwice))));
    QVERIFY2(near(share(sawNever), never), qPrintable(QString::number(share(sawNever))));
    QVERIFY2(near(share(sawInRoom), inRoom), qPrintable(QString::number(share(sawInRoom))));
    QVERIFY2(near(share(room.practice.names(Registration::Late).size()), late), "late");
    // And each did what it was drawn to do.
    for (const QByteArray &name : room.practice.names(Registration::Twice))
        QCOMPARE(privately.value(name), 2);
    for (const QByteArray &name : room.practice.names(Registration::InRoom))
        QCOMPARE(inTheRoom.value(name), 1);
    for (const QByteArray &name : room.practice.names(Registration::Never))
        QCOMPARE(privately.value(name) + inTheRoom.value(name), 0);
}

void PracticeTest::leaversAndTalkersFollowTheShares_data()
{
    QTest::addColumn<int>("leaves");
    QTest::addColumn<int>("chatty");
    const PracticeRoom::Shares shares;
    QTest::newRow("the room's own shares") << shares.leaves << shares.chatty;
    QTest::newRow("half leave, all chat") << 50 << 100;
    QTest::newRow("none leave, none chat") << 0 << 0;
}

void PracticeTest::leaversAndTalkersFollowTheShares()
{
    QFETCH(int, leaves);
    QFETCH(int, chatty);
    PracticeRoom::Shares shares;
    shares.leaves = leaves;
    shares.chatty = chatty;
    Room room(shares);
    constexpr int kPlayers = 2'000;
    room.practice.add(kPlayers, 606);
    // Long enough for every leaver to go (at most 5 minutes after coming in) and for every
    // talker to have spoken once (at most 3 minutes after); the host says nothing.
    room.run(8 * 60'000, 1'000);

    const QByteArrayList drawnToLeave = room.practice.leavers();
    const QSet<QByteArray> leavers(drawnToLeave.begin(), drawnToLeave.end());
    QSet<QByteArray> gone, talkers;
    for (const QByteArray &line : room.lines()) {
        if (line.startsWith("<system>: ")) {
            if (line.endsWith(PracticeLines::kLeft))
                gone.insert(line.mid(10, line.size() - 10 - PracticeLines::kLeft.size()));
            continue;
        }
        const qsizetype colon = line.indexOf(": ");
        QVERIFY2(colon > 0, line.constData());
        // Without a word from the host, all a player says is chatter.
        const QByteArray text = line.mid(colon + 2);
        QVERIFY2(std::find(PracticeLines::kChatter.begin(), PracticeLines::kChatter.end(), text) !=
                     PracticeLines::kChatter.end(),
                 line.constData());
        talkers.insert(line.left(colon));
    }
    // Those drawn to leave have left, and no one else; the late ones wait outside for a Get
    // Regs that never comes, so they neither come in nor leave.
    const QByteArrayList lateList = room.practice.names(Registration::Late);
    const QSet<QByteArray> late(lateList.begin(), lateList.end());
    QCOMPARE(gone, leavers - late);
    const auto near = [](double seen, int set) { return std::abs(seen - set) < 3.0; };
    const double leftShare = 100.0 * gone.size() / (kPlayers - late.size());
    QVERIFY2(near(leftShare, leaves), qPrintable(QString::number(leftShare)));
    // A leaver may go before its first word: the talkers are counted among those who stay.
    const qsizetype stayers = kPlayers - (leavers | late).size();
    QVERIFY((talkers & late).isEmpty());
    const qsizetype stayingTalkers = (talkers - leavers).size();
    const double talkShare = 100.0 * stayingTalkers / stayers;
    QVERIFY2(near(talkShare, chatty), qPrintable(QString::number(talkShare)));
}

void PracticeTest::answersToTheHost_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QList<QByteArray>>("answers"); // the starts of the player's lines, in order
    QTest::newRow("Come on down!") << PracticeLines::kComeOnDown
                                   << QList<QByteArray>{QByteArray(), PracticeLines::kRolled};
    QTest::newRow("Congratulations!") << PracticeLines::kCongratulations << QList<QByteArray>{QByteArray()};
    QTest::newRow("anything else") << QByteArrayLiteral("Gotcha!") << QList<QByteArray>{};
}

void PracticeTest::answersToTheHost()
{
    QFETCH(QByteArray, message);
    QFETCH(QList<QByteArray>, answers);
    // No chatter and no leaving, so every line of the player's is an answer.
    Room room(PracticeRoom::Shares{100, 0, 0, 0, 0, 0, 0});
    room.practice.add(3, 5);
    room.run(5'000);
    const QByteArray name = room.practice.names(Registration::Once).at(1);
    const qsizetype before = room.lines().size();
    room.hostEsps(name, message);
    room.run(60'000);

    QByteArrayList said;
    for (const QByteArray &line : room.lines().mid(before)) {
        if (saidBy(line, name))
            said << line.mid(name.size() + 2);
    }
    QCOMPARE(said.size(), answers.size());
    for (int i = 0; i < answers.size(); ++i)
        QVERIFY2(said[i].startsWith(answers[i]), said[i].constData());
    if (!answers.isEmpty() && answers.constLast() == PracticeLines::kRolled) {
        const int pips = said.constLast().mid(PracticeLines::kRolled.size()).toInt();
        QVERIFY2(pips >= 1 && pips <= 6, said.constLast().constData());
    }
    // The others did not answer what was not theirs.
    for (const QByteArray &line : room.lines().mid(before))
        QVERIFY2(line.startsWith("ESP to ") || saidBy(line, name), line.constData());
}

void PracticeTest::delaysAreWithinTheirBounds_data()
{
    // What is measured, from what, and the bounds in clock milliseconds.
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("soonest");
    QTest::addColumn<qint64>("latest");
    QTest::newRow("coming in after Add") << QStringLiteral("in") << qint64(0) << qint64(3'000);
    QTest::newRow("first $ after the call") << QStringLiteral("first $") << qint64(1'000) << qint64(20'000);
    QTest::newRow("second $ after the first") << QStringLiteral("second $") << qint64(2'000) << qint64(15'000);
    QTest::newRow("$ in the room after the call") << QStringLiteral("room $") << qint64(1'000) << qint64(20'000);
    QTest::newRow("late one in after the Get Regs") << QStringLiteral("late in") << qint64(1'000) << qint64(20'000);
    QTest::newRow("late one's $ after it came in") << QStringLiteral("late $") << qint64(1'000) << qint64(20'000);
    QTest::newRow("there after Come on down!") << QStringLiteral("here") << qint64(1'000) << qint64(4'000);
    QTest::newRow("roll after saying it is there") << QStringLiteral("roll") << qint64(2'000) << qint64(6'000);
    QTest::newRow("thanks after Congratulations!") << QStringLiteral("thanks") << qint64(1'000) << qint64(5'000);
}

void PracticeTest::delaysAreWithinTheirBounds()
{
    QFETCH(QString, what);
    QFETCH(qint64, soonest);
    QFETCH(qint64, latest);
    // Every way of registering but never, and no chatter or leaving to mix in: the only
    // notices are of players coming in.
    Room room(PracticeRoom::Shares{40, 20, 0, 20, 20, 0, 0});
    QHash<QByteArray, QList<qint64>> saidAt; // a player's lines, or a notice about one, by clock time
    const auto who = [](const QByteArray &line) {
        if (line.startsWith("<system>: "))
            return line.mid(10, line.size() - 10 - PracticeLines::kEntered.size());
        if (line.startsWith("ESP from "))
            return line.mid(9, line.indexOf(": ") - 9);
        return line.left(line.indexOf(": "));
    };
    // Lines stamped as the clock stood when they came: a line due between two steps shows
    // at the later, one step late at most.
    constexpr qint64 kStepMs = 100;
    QHash<QByteArray, QList<QByteArray>> lines;
    connect(&room.room, &ChatRoom::lineAdded, this, [&](const QByteArray &line) {
        if (line.startsWith("Host: ") || line.startsWith("ESP to "))
            return;
        saidAt[who(line)] << room.clock.nowMs();
        lines[who(line)] << line;
    });

    room.practice.add(200, 31);
    room.run(5'000, kStepMs);
    const qint64 callAt = room.clock.nowMs();
    room.newGame();
    room.run(25'000, kStepMs);
    const qint64 getRegsAt = room.clock.nowMs();
    room.getRegs();
    room.run(45'000, kStepMs);
    // Twenty players are called down and twenty others win a door prize.
    const QByteArrayList once = room.practice.names(Registration::Once);
    QVERIFY(once.size() >= 40);
    QHash<QByteArray, qint64> calledAt;
    QHash<QByteArray, qsizetype> answersFrom; // the first of a player's lines after the host's
    for (int i = 0; i < 40; ++i) {
        calledAt[once[i]] = room.clock.nowMs();
        answersFrom[once[i]] = lines[once[i]].size();
        room.hostEsps(once[i], i < 20 ? PracticeLines::kComeOnDown : PracticeLines::kCongratulations);
    }
    room.run(15'000, kStepMs);

    QList<qint64> delays;
    const auto byKind = [&](Registration r) { return room.practice.names(r); };
    if (what == QStringLiteral("in")) {
        for (const Registration r : {Registration::Once, Registration::Twice, Registration::InRoom})
            for (const QByteArray &name : byKind(r))
                delays << saidAt[name].value(0, -1);
    } else if (what == QStringLiteral("first $")) {
        for (const Registration r : {Registration::Once, Registration::Twice})
            for (const QByteArray &name : byKind(r))
                delays << saidAt[name].value(1, -1) - callAt;
    } else if (what == QStringLiteral("second $")) {
        for (const QByteArray &name : byKind(Registration::Twice)) {
            QCOMPARE(lines[name].size(), 3);
            delays << saidAt[name][2] - saidAt[name][1];
        }
    } else if (what == QStringLiteral("room $")) {
        for (const QByteArray &name : byKind(Registration::InRoom)) {
            QCOMPARE(lines[name].value(1), name + ": $");
            delays << saidAt[name][1] - callAt;
        }
    } else if (what == QStringLiteral("late in")) {
        for (const QByteArray &name : byKind(Registration::Late))
            delays << saidAt[name].value(0, -1) - getRegsAt;
    } else if (what == QStringLiteral("late $")) {
        for (const QByteArray &name : byKind(Registration::Late)) {
            QCOMPARE(lines[name].value(1), espFrom(name));
            delays << saidAt[name][1] - saidAt[name][0];
        }
    } else {
        for (int i = what == QStringLiteral("thanks") ? 20 : 0, end = i + 20; i < end; ++i) {
            const QByteArray &name = once[i];
            const qsizetype first = answersFrom[name];
            QCOMPARE(lines[name].size() - first, what == QStringLiteral("thanks") ? 1 : 2);
            if (what == QStringLiteral("roll"))
                delays << saidAt[name][first + 1] - saidAt[name][first];
            else
                delays << saidAt[name][first] - calledAt[name];
        }
    }
    QVERIFY(delays.size() >= 20);
    for (const qint64 delay : delays)
        QVERIFY2(delay > soonest - kStepMs && delay < latest + kStepMs, qPrintable(QString::number(delay)));
    // Drawn across the bounds, not all at one moment, so the room feels alive.
    const auto [shortest, longest] = std::minmax_element(delays.begin(), delays.end());
    QVERIFY2(*longest - *shortest >= (latest - soonest) / 2,
             qPrintable(QStringLiteral("%1 to %2").arg(*shortest).arg(*longest)));
}

void PracticeTest::oneAnswerToEachGamesCall_data()
{
    QTest::addColumn<bool>("newGame"); // a new game between the two calls, or Ask for Regs
    QTest::newRow("Ask for Regs in the same game") << false;
    QTest::newRow("a new game") << true;
}

void PracticeTest::oneAnswerToEachGamesCall()
{
    QFETCH(bool, newGame);
    Room room(PracticeRoom::Shares{100, 0, 0, 0, 0, 0, 0});
    room.practice.add(30, 12);
    room.run(5'000);
    room.newGame();
    room.run(30'000);
    const QByteArrayList players = room.practice.names(Registration::Once);
    for (const QByteArray &name : players)
        QCOMPARE(room.lines().count(espFrom(name)), 1);

    if (newGame)
        room.newGame();
    else
        room.hostSays(PracticeLines::kAskForRegistrations);
    room.run(30'000);
    // Those who registered for this game do not again; for a new one, each once more.
    for (const QByteArray &name : players)
        QCOMPARE(room.lines().count(espFrom(name)), newGame ? 2 : 1);
}

void PracticeTest::lateOnesComeAfterTheFirstGetRegs_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("log as texts") << false;
    QTest::newRow("log as a file") << true;
}

void PracticeTest::lateOnesComeAfterTheFirstGetRegs()
{
    QFETCH(bool, asFile);
    Room room(PracticeRoom::Shares{50, 0, 0, 0, 50, 0, 0});
    room.practice.add(200, 9);
    room.run(5'000);
    const QByteArrayList late = room.practice.names(Registration::Late);
    QVERIFY(late.size() > 50);
    // New Game's own looks at the log come before its call and let no one in; one not in
    // the room does not hear the host either.
    room.newGame();
    room.hostEsps(late.constFirst(), PracticeLines::kComeOnDown);
    room.run(60'000);
    for (const QByteArray &name : late)
        QVERIFY2(!room.lines().contains(entered(name)), name.constData());
    for (const QByteArray &line : room.lines())
        QVERIFY2(!saidBy(line, late.constFirst()), line.constData());
    QCOMPARE(room.practice.counts().outside, late.size());

    const qsizetype getRegsAt = room.lines().size();
    room.getRegs(asFile);
    room.run(60'000);
    const QByteArrayList after = room.lines().mid(getRegsAt);
    for (const QByteArray &name : late) {
        const qsizetype in = after.indexOf(entered(name));
        QVERIFY2(in >= 0, name.constData());
        QVERIFY2(after.indexOf(espFrom(name)) > in, name.constData());
    }
    QCOMPARE(room.practice.counts().present, 200);
}

void PracticeTest::playersWhoLeftSayNothingMore()
{
    // Everyone chats and half leave; every one drawn is called down, also those gone.
    Room room(PracticeRoom::Shares{70, 10, 10, 10, 0, 50, 100});
    room.practice.add(300, 77);
    room.run(5'000);
    room.newGame();
    room.run(2 * 60'000);
    const QByteArrayList leavers = room.practice.leavers();
    for (const QByteArray &name : leavers) {
        room.hostEsps(name, PracticeLines::kComeOnDown);
        room.hostEsps(name, PracticeLines::kCongratulations);
    }
    room.hostSays(PracticeLines::kAskForRegistrations);
    room.run(30 * 60'000, 1'000);

    const QByteArrayList lines = room.lines();
    QVERIFY(leavers.size() > 100);
    for (const QByteArray &name : leavers) {
        const qsizetype gone = lines.indexOf(left(name));
        QVERIFY2(gone >= 0, name.constData());
        QCOMPARE(lines.count(left(name)), 1);
        for (qsizetype i = gone + 1; i < lines.size(); ++i)
            QVERIFY2(!saidBy(lines[i], name), lines[i].constData());
    }
    QCOMPARE(room.practice.counts().gone, leavers.size());
}

void PracticeTest::removeAllSaysEachGoesAndStopsThem()
{
    Room room;
    room.practice.add(50, 3);
    room.run(2'000);
    const int present = room.practice.counts().present;
    const int coming = room.practice.counts().coming;
    QVERIFY(present > 0 && coming > 0);
    room.newGame();
    room.practice.removeAll();
    QCOMPARE(room.practice.counts().total(), 0);
    const qsizetype removedAt = room.lines().size();
    room.run(10 * 60'000, 1'000);

    // Those in the room leave it; those still on their way never come; no one says more.
    const QByteArrayList after = room.lines().mid(removedAt);
    QCOMPARE(after.size(), present);
    for (const QByteArray &line : after)
        QVERIFY2(line.startsWith("<system>: ") && line.endsWith(PracticeLines::kLeft), line.constData());
    QVERIFY(room.practice.idle());
}

void PracticeTest::secondAddBringsNewPlayers()
{
    Room room;
    QCOMPARE(room.practice.add(40, 8), 40);
    const QByteArrayList first = room.practice.names(Registration::Once);
    QCOMPARE(room.practice.add(40, 8), 40);
    QCOMPARE(room.practice.counts().total(), 80);
    // Removed and added again, the seed brings the first ones back.
    room.practice.removeAll();
    room.practice.add(40, 8);
    QCOMPARE(room.practice.names(Registration::Once), first);
    // The room holds as many as it takes, and no more.
    room.practice.removeAll();
    QCOMPARE(room.practice.add(PracticeRoom::kMostPlayers - 5, 1), PracticeRoom::kMostPlayers - 5);
    QCOMPARE(room.practice.add(30, 2), 5);
    QCOMPARE(room.practice.add(1, 3), 0);
}

void PracticeTest::closedRoomTakesNoPlayers()
{
    Room room;
    room.practice.add(20, 1);
    room.run(5'000);
    const qsizetype before = room.lines().size();
    room.practice.setClosed(true);
    QCOMPARE(room.practice.counts().total(), 0);
    QCOMPARE(room.practice.add(20, 1), 0);
    room.hostSays(PracticeLines::kAskForRegistrations);
    room.run(60'000);
    // Dismissed without a word, and silent from then on.
    QCOMPARE(room.lines().size(), before + 1);
    room.practice.setClosed(false);
    QCOMPARE(room.practice.add(20, 1), 20);
}

void PracticeTest::freshStartPlaysTheEveningAgain_data()
{
    QTest::addColumn<bool>("reset"); // the chat client's Reset, or Remove All
    QTest::newRow("Remove All") << false;
    QTest::newRow("Reset") << true;
}

void PracticeTest::freshStartPlaysTheEveningAgain()
{
    QFETCH(bool, reset);
    // No one leaves, so every player is there for each step of the evening.
    Room room(PracticeRoom::Shares{50, 15, 5, 10, 20, 0, 25});
    QByteArrayList first;
    playFreshEvening(room, first);
    if (QTest::currentTestFailed())
        return;
    if (reset) {
        room.room.clear();
        room.practice.dismiss();
    } else {
        room.practice.removeAll();
        room.run(1'000);
    }
    QCOMPARE(room.practice.counts().total(), 0);
    QByteArrayList again;
    playFreshEvening(room, again);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(again, first);
}

void PracticeTest::aShareOfNoneGivesNobody_data()
{
    QTest::addColumn<PracticeRoom::Shares>("shares");
    QTest::addColumn<QStringList>("none"); // the kinds that have no player
    QTest::addColumn<bool>("anyoneRegisters");
    QTest::newRow("no once") << PracticeRoom::Shares{0, 25, 25, 25, 25, 20, 20} << QStringList{u"once"_s} << true;
    QTest::newRow("no twice") << PracticeRoom::Shares{25, 0, 25, 25, 25, 20, 20} << QStringList{u"twice"_s} << true;
    QTest::newRow("no never") << PracticeRoom::Shares{25, 25, 0, 25, 25, 20, 20} << QStringList{u"never"_s} << true;
    QTest::newRow("no in room") << PracticeRoom::Shares{25, 25, 25, 0, 25, 20, 20} << QStringList{u"in room"_s}
                                << true;
    QTest::newRow("no late") << PracticeRoom::Shares{25, 25, 25, 25, 0, 20, 20} << QStringList{u"late"_s} << true;
    QTest::newRow("no leaver") << PracticeRoom::Shares{20, 20, 20, 20, 20, 0, 20} << QStringList{u"leaves"_s} << true;
    QTest::newRow("no talker") << PracticeRoom::Shares{20, 20, 20, 20, 20, 20, 0} << QStringList{u"chatty"_s} << true;
    // With every way of answering at 0, nobody answers.
    QTest::newRow("no way of answering") << PracticeRoom::Shares{0, 0, 0, 0, 0, 20, 20}
                                         << QStringList{u"once"_s, u"twice"_s, u"in room"_s, u"late"_s} << false;
}

void PracticeTest::aShareOfNoneGivesNobody()
{
    QFETCH(PracticeRoom::Shares, shares);
    QFETCH(QStringList, none);
    QFETCH(bool, anyoneRegisters);
    Room room(shares);
    constexpr int kPlayers = 2'000;
    // Long enough after the call for every leaver to go and most talkers to speak.
    playToAfterGetRegs(room, kPlayers, 11, 10 * 60'000);

    int registrations = 0;
    int chatter = 0;
    for (const QByteArray &line : room.lines()) {
        registrations += line.endsWith(": " + PracticeLines::kRegistration);
        const QByteArray text = line.mid(line.indexOf(": ") + 2);
        chatter += !line.startsWith("ESP ") && std::find(PracticeLines::kChatter.begin(), PracticeLines::kChatter.end(),
                                                         text) != PracticeLines::kChatter.end();
    }
    qsizetype drawn = 0;
    for (const QString &kind : {u"once"_s, u"twice"_s, u"never"_s, u"in room"_s, u"late"_s}) {
        const QByteArrayList names = room.practice.names(*PracticeRoom::registrationFor(kind));
        drawn += names.size();
        QVERIFY2(names.isEmpty() == none.contains(kind), qPrintable(kind));
    }
    QCOMPARE(drawn, kPlayers);
    QCOMPARE(room.practice.leavers().isEmpty(), none.contains(u"leaves"_s));
    QCOMPARE(chatter == 0, none.contains(u"chatty"_s));
    QCOMPARE(registrations > 0, anyoneRegisters);
}

void PracticeTest::nameRuleRefusesWhatItNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("a plain name") << QByteArray("Bob") << true;
    QTest::newRow("two words") << QByteArray("Lady Jane") << true;
    QTest::newRow("a Windows-1252 letter") << QByteArray("\xD0" "ana") << true;
    QTest::newRow("the longest") << QByteArray(PracticeNames::kLongest, 'a') << true;
    QTest::newRow("ESP in a word") << QByteArray("ESPen") << true;
    QTest::newRow("a colon") << QByteArray("Bo:b") << false;
    QTest::newRow("a comma") << QByteArray("Bo,b") << false;
    QTest::newRow("a double quote") << QByteArray("Bo\"b") << false;
    QTest::newRow("a dollar sign") << QByteArray("Bo$b") << false;
    QTest::newRow("a leading blank") << QByteArray(" Bob") << false;
    QTest::newRow("a trailing blank") << QByteArray("Bob ") << false;
    QTest::newRow("two blanks") << QByteArray("Bo  b") << false;
    QTest::newRow("the chat client's own name") << QByteArray("<system>") << false;
    QTest::newRow("the start of an ESP line") << QByteArray("ESP Bob") << false;
    QTest::newRow("a control byte") << QByteArray("Bo\x01" "b") << false;
    QTest::newRow("a line break") << QByteArray("Bo\r\nb") << false;
    QTest::newRow("a byte Windows-1252 leaves undefined") << QByteArray("Bo\x81" "b") << false;
    QTest::newRow("33 characters") << QByteArray(PracticeNames::kLongest + 1, 'a') << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void PracticeTest::nameRuleRefusesWhatItNames()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, acceptable);
    QCOMPARE(PracticeNames::acceptable(name), acceptable);
}

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"
