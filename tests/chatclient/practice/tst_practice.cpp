// The practice room's own players: their names, what they answer to the host's lines and when,
// on a clock the test steps itself, so a rehearsal's minutes pass in an instant.

#include "chatwindow/ChatClientWindow.h"
#include "network/CommandLine.h"
#include "practice/PracticeClock.h"
#include "practice/PracticeLines.h"
#include "practice/PracticeNames.h"
#include "practice/PracticeRandom.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "text/BusInterface.h"
#include "text/ChatLogLines.h"
#include "text/Codepage.h"
#include "text/FoldedName.h"
#include "text/ListFile.h"

#include <QCommandLineParser>
#include <QHash>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kApp = QStringLiteral("brimlow");
using Registration = PracticeRoom::Registration;

// A clock that moves only when the test moves it.
class SteppedClock : public PracticeClock
{
public:
    qint64 nowMs() const override { return nowMs_; }
    int realMsUntil(qint64 clockMs) const override { return clockMs <= nowMs_ ? 0 : -1; }
    void advance(qint64 ms)
    {
        nowMs_ += ms;
        emit moved();
    }

private:
    qint64 nowMs_ = 0;
};

// The practice room with the host's console played by the test through the chat client's
// service, as the console's requests reach it.
struct Room
{
    explicit Room(const PracticeRoom::Shares &shares = {})
    {
        practice.setShares(shares);
        service.connectProgram(kApp);
    }

    void hostSays(const QByteArray &text) { service.communicate(kApp, BusInterface::kSayInRoom, {}, text); }
    void hostEsps(const QByteArray &avatar, const QByteArray &text)
    {
        service.communicate(kApp, BusInterface::kPrivateMessage, avatar, text);
    }
    // New Game's lines and its two looks at the log, then its call for registrations.
    void newGame()
    {
        hostSays(PracticeLines::kStartMarker);
        hostSays(PracticeLines::kStartMarker);
        getRegs();
        getRegs();
        hostSays(PracticeLines::kAskForRegistrations);
    }
    // A look at the log as the console takes it: as texts, or as a file the bus hands out.
    void getRegs(bool asFile = false)
    {
        if (asFile) {
            service.getAllTextFd(kApp);
            return;
        }
        QByteArrayList texts;
        service.getAllText(kApp, texts);
    }
    // Moves the clock in steps of `stepMs`, letting the players catch up after each.
    void run(qint64 ms, qint64 stepMs = 250)
    {
        for (qint64 done = 0; done < ms; done += stepMs) {
            clock.advance(std::min(stepMs, ms - done));
            catchUp();
        }
    }
    void catchUp()
    {
        while (practice.catchingUp())
            QCoreApplication::processEvents();
    }
    QByteArrayList lines() const { return room.lines(); }

    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    SteppedClock clock;
    PracticeRoom practice{room, service, clock};
};

QByteArray entered(const QByteArray &name)
{
    return ChatRoom::kSystemName + ": " + name + PracticeLines::kEntered;
}

QByteArray left(const QByteArray &name)
{
    return ChatRoom::kSystemName + ": " + name + PracticeLines::kLeft;
}

QByteArray espFrom(const QByteArray &name)
{
    return "ESP from " + name + ": " + PracticeLines::kRegistration;
}

// How often each line occurs.
QHash<QByteArray, int> tally(const QByteArrayList &lines)
{
    QHash<QByteArray, int> counts;
    for (const QByteArray &line : lines)
        ++counts[line];
    return counts;
}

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
    void answersToTheHost_data();
    void answersToTheHost();
    void oneAnswerToEachGamesCall_data();
    void oneAnswerToEachGamesCall();
    void lateOnesComeAfterTheFirstGetRegs_data();
    void lateOnesComeAfterTheFirstGetRegs();
    void playersWhoLeftSayNothingMore();
    void removeAllSaysEachGoesAndStopsThem();
    void secondAddBringsNewPlayers();
    void closedRoomTakesNoPlayers();
    void tenThousandAtOnce();
    void commandLine_data();
    void commandLine();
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
    room.practice.add(kPlayers, 2024);
    room.run(5'000);
    room.newGame();
    room.run(25'000);
    room.getRegs();
    room.run(60'000, 1'000);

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

void PracticeTest::tenThousandAtOnce()
{
    // As in the window: the log view takes every line.
    PracticeRoom::Shares shares;
    shares.leaves = 0;
    Room room(shares);
    ChatClientWindow window(room.room, room.service, room.faults);
    window.addPracticeRoom(room.practice);
    window.show();

    QCOMPARE(room.practice.add(PracticeRoom::kMostPlayers, 10'000), PracticeRoom::kMostPlayers);
    room.hostSays(PracticeLines::kAskForRegistrations);
    room.clock.advance(1'000);
    room.getRegs();

    // All of their arrivals (within 3 s) and first registrations (1 to 20 s after coming in)
    // fall due in one jump of the clock. The schedule works through them in slices: a timer
    // set at the first line they say runs while there is still work to do.
    room.clock.advance(22'000);
    bool ranBetween = false;
    bool workLeft = false;
    const auto probe = connect(&room.room, &ChatRoom::lineAdded, &window, [&] {
        if (!ranBetween) {
            QTimer::singleShot(0, &window, [&] { workLeft = room.practice.catchingUp(); });
            ranBetween = true;
        }
    });
    room.catchUp();
    disconnect(probe);
    QVERIFY(ranBetween);
    QVERIFY(workLeft);

    // By then every first registration is in the log, of all but the late ones.
    const QHash<QByteArray, int> counts = tally(room.lines());
    for (const Registration r : {Registration::Once, Registration::Twice}) {
        for (const QByteArray &name : room.practice.names(r))
            QVERIFY2(counts.value(espFrom(name)) >= 1, name.constData());
    }
    for (const QByteArray &name : room.practice.names(Registration::InRoom))
        QCOMPARE(counts.value(name + ": $"), 1);

    // The late ones come within 20 s of the Get Regs and register within 20 s of coming, and
    // the second "$" follows the first within 15 s.
    room.clock.advance(20'000);
    room.catchUp();
    const QHash<QByteArray, int> later = tally(room.lines());
    for (const QByteArray &name : room.practice.names(Registration::Late))
        QCOMPARE(later.value(espFrom(name)), 1);
    for (const QByteArray &name : room.practice.names(Registration::Twice))
        QCOMPARE(later.value(espFrom(name)), 2);
    QCOMPARE(room.practice.counts().present, PracticeRoom::kMostPlayers);
    QCOMPARE(window.logView->blockCount(), room.lines().size());
}

void PracticeTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<int>("players");   // -1: no practice players asked for
    QTest::addColumn<quint32>("seed");

    const QString none;
    const QString players = QStringLiteral("--practice-players");
    const QString seed = QStringLiteral("--practice-seed");
    QTest::newRow("none") << QStringList{} << none << -1 << 0u;
    QTest::newRow("players, the seed's default") << QStringList{players, QStringLiteral("30")} << none << 30 << 1u;
    QTest::newRow("players and seed") << QStringList{players, QStringLiteral("0"), seed, QStringLiteral("4294967295")}
                                      << none << 0 << 4294967295u;
    QTest::newRow("the most") << QStringList{players, QStringLiteral("10000")} << none << 10000 << 1u;
    QTest::newRow("one too many") << QStringList{players, QStringLiteral("10001")}
                                  << QStringLiteral("--practice-players wants a number from 0 to 10000") << -1 << 0u;
    QTest::newRow("negative") << QStringList{players, QStringLiteral("-1")}
                              << QStringLiteral("--practice-players wants") << -1 << 0u;
    QTest::newRow("not a number") << QStringList{players, QStringLiteral("many")}
                                  << QStringLiteral("--practice-players wants") << -1 << 0u;
    QTest::newRow("seed past 32 bits") << QStringList{players, QStringLiteral("5"), seed, QStringLiteral("4294967296")}
                                       << QStringLiteral("--practice-seed wants") << -1 << 0u;
    QTest::newRow("seed alone") << QStringList{seed, QStringLiteral("3")}
                                << QStringLiteral("--practice-seed is used with --practice-players") << -1 << 0u;
    QTest::newRow("in a channel")
        << QStringList{QStringLiteral("--irc"), QStringLiteral("h:1"), QStringLiteral("--nick"), QStringLiteral("H"),
                       QStringLiteral("--channel"), QStringLiteral("#r"), players, QStringLiteral("5")}
        << QStringLiteral("--practice-players is used without --irc") << -1 << 0u;
}

void PracticeTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(int, players);
    QCommandLineParser parser;
    const CommandLine::Result result = CommandLine::read(parser, QStringList{QStringLiteral("chatclient")} + arguments);
    if (!error.isEmpty()) {
        QVERIFY2(result.error && result.error->contains(error), qPrintable(result.error.value_or(QStringLiteral("accepted"))));
        return;
    }
    QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
    QCOMPARE(result.options.practice.has_value(), players >= 0);
    if (players < 0)
        return;
    QCOMPARE(result.options.practice->players, players);
    QTEST(result.options.practice->seed, "seed");
}

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"
