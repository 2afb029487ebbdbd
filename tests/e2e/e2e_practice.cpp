// A game hosted by the real Brimlow in a practice room of the chat client's own players, their
// clock twenty times the real pace: the chat client started with players from its command
// line, New Game with AutoReg, a draw, a door prize and Remove All. Whoever sent the host "$"
// is answered "Gotcha!" once, whatever way the player registers; the cases run in order on
// one session, as one evening.

#include "practice/PracticeLines.h"
#include "support/AtSpiTree.h"
#include "support/E2eSession.h"
#include "support/WaitLimits.h"
#include "text/Codepage.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlayers = 60;
constexpr uint kSeed = 5;
constexpr double kSpeed = 20.0;

QString entered(const QString &name)
{
    return u"<system>: "_s + name + u" has entered the region."_s;
}

QString left(const QString &name)
{
    return u"<system>: "_s + name + u" has left the region."_s;
}

QString espFrom(const QString &name)
{
    return u"ESP from "_s + name + u": $"_s;
}

QString gotcha(const QString &name)
{
    return u"ESP to "_s + name + u": Gotcha!"_s;
}

// Every practice player's name, whatever way it registers, as the control surface tells them.
QStringList everyName(ChatClientControl &chat)
{
    QStringList names;
    for (const QString &kind : {u"once"_s, u"twice"_s, u"never"_s, u"in room"_s, u"late"_s})
        names += chat.practicePlayers(kind);
    return names;
}

bool saidBy(const QString &line, const QString &name)
{
    return line.startsWith(name + u": "_s) || line.startsWith(u"ESP from "_s + name + u": "_s);
}

// The names of those who sent the host "$".
QSet<QString> registered(const QStringList &log)
{
    QSet<QString> names;
    for (const QString &line : log) {
        if (line.startsWith(u"ESP from "_s) && line.endsWith(u": $"_s))
            names.insert(line.mid(9, line.size() - 12));
    }
    return names;
}

} // namespace

class EndToEndPractice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theBoxShowsTheCommandLinesPlayers_data();
    void theBoxShowsTheCommandLinesPlayers();
    void playersRegisterUnderAutoReg();
    void eachWayOfRegistering_data();
    void eachWayOfRegistering();
    void playersWhoLeftSayNothingMore();
    void theDrawnPlayerRolls();
    void theDoorPrizeWinnerThanks();
    void removeAllSendsEveryoneOut();

private:
    // Waits for the one drawn (the line after `announce`) and for what it then says (a roll
    // after `answerStart`, or thanks), unless it has left: a player who is gone says nothing.
    void drawnAnswers(const QString &announce, const QString &message, const QString &answerStart);

    // Read over the accessibility bus, as a screen reader reads the chat client's window.
    std::unique_ptr<AtSpiTree> tree_;
    std::unique_ptr<E2eSession> session_;
    QStringList leavers_;
};

void EndToEndPractice::initTestCase()
{
    tree_ = std::make_unique<AtSpiTree>();
    QVERIFY2(tree_->connect(), qPrintable(tree_->error()));
    session_ = std::make_unique<E2eSession>(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    session_->setProgramVariable(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    session_->setChatClientArguments(
        {u"--practice-players"_s, QString::number(kPlayers), u"--practice-seed"_s, QString::number(kSeed)});
    QVERIFY2(session_->start(), qPrintable(session_->error()));
    ChatClientControl &chat = session_->chat();
    QVERIFY2(chat.setPracticeSpeed(kSpeed), qPrintable(session_->error()));
    leavers_ = chat.practicePlayers(u"leaves"_s);
    QVERIFY(!leavers_.isEmpty());
}

void EndToEndPractice::theBoxShowsTheCommandLinesPlayers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("players") << u"Practice players to add"_s << QString::number(kPlayers);
    QTest::newRow("seed") << u"Practice players' seed"_s << QString::number(kSeed);
}

void EndToEndPractice::theBoxShowsTheCommandLinesPlayers()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QVERIFY2(tree_->waitForApplication(u"brimlow-chatclient"_s, u"Chat client"_s), qPrintable(tree_->error()));
    const auto &nodes = tree_->nodes();
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const AtSpiTree::Node &node) {
        return node.role == u"spin box"_s && node.name == field;
    });
    QVERIFY2(found != nodes.end(), "no such field in the chat client's window");
    QCOMPARE(found->value, value);
}

void EndToEndPractice::playersRegisterUnderAutoReg()
{
    ChatClientControl &chat = session_->chat();
    const QStringList once = chat.practicePlayers(u"once"_s);
    QVERIFY(!once.isEmpty());
    QVERIFY2(chat.waitForLogLine(entered(once.constFirst())), qPrintable(session_->error()));

    QVERIFY2(session_->clickButton(u"Command2"_s), qPrintable(session_->error()));
    QVERIFY2(chat.waitForLogLine(u"Host: Please ESP me a $ to get on the list!"_s), qPrintable(session_->error()));
    QVERIFY2(session_->chooseMenu(u"Settings"_s, u"AutoReg"_s), qPrintable(session_->error()));

    // The late ones come in after the first Get Regs; everyone who registers is answered by a
    // later one, ten seconds on. Waited for until every player has done what its kind does
    // (or has left): under load the last "$" can come well after the first answers.
    struct Expected
    {
        QStringList names;
        int sent;    // "$" private messages each sends
        bool inRoom; // says "$" in the room instead
    };
    const Expected kinds[] = {{chat.practicePlayers(u"once"_s), 1, false},
                              {chat.practicePlayers(u"twice"_s), 2, false},
                              {chat.practicePlayers(u"late"_s), 1, false},
                              {chat.practicePlayers(u"in room"_s), 0, true}};
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QStringList log = chat.log();
        const QSet<QString> names = registered(log);
        bool allDone = true;
        for (const Expected &kind : kinds) {
            for (const QString &name : kind.names) {
                const bool done = kind.inRoom ? log.contains(name + u": $"_s) : log.count(espFrom(name)) >= kind.sent;
                allDone &= done || log.contains(left(name));
            }
        }
        bool answered = true;
        for (const QString &name : names)
            answered &= log.contains(gotcha(name));
        if (allDone && answered && !names.isEmpty())
            break;
        QVERIFY2(waited.elapsed() < 2 * kPatientMs, "not every registration was answered within two minutes");
        QTest::qWait(500);
    }
    QVERIFY2(session_->chooseMenu(u"Settings"_s, u"AutoReg"_s), qPrintable(session_->error()));
}

void EndToEndPractice::eachWayOfRegistering_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sent");    // "$" private messages each sends
    QTest::addColumn<bool>("inRoom"); // says "$" in the room instead
    QTest::addColumn<int>("answers"); // "Gotcha!" each gets
    QTest::newRow("once") << u"once"_s << 1 << false << 1;
    QTest::newRow("twice") << u"twice"_s << 2 << false << 1;
    QTest::newRow("in the room") << u"in room"_s << 0 << true << 0;
    QTest::newRow("late") << u"late"_s << 1 << false << 1;
    QTest::newRow("never") << u"never"_s << 0 << false << 0;
}

void EndToEndPractice::eachWayOfRegistering()
{
    QFETCH(QString, kind);
    QFETCH(int, sent);
    QFETCH(bool, inRoom);
    QFETCH(int, answers);
    const QStringList log = session_->chat().log();
    const qsizetype call = log.indexOf(u"Host: Please ESP me a $ to get on the list!"_s);
    QVERIFY(call >= 0);
    // Those who leave may go before they register: the others of each kind.
    QStringList staying;
    for (const QString &name : session_->chat().practicePlayers(kind)) {
        if (!leavers_.contains(name))
            staying << name;
    }
    QVERIFY2(!staying.isEmpty(), "the seed gave no player of this kind who stays");
    for (const QString &name : staying) {
        QCOMPARE(log.count(espFrom(name)), sent);
        QCOMPARE(log.count(name + u": $"_s), inRoom ? 1 : 0);
        QCOMPARE(log.count(gotcha(name)), answers);
        if (kind == u"late"_s)
            QVERIFY2(log.indexOf(entered(name)) > call, qPrintable(name));
    }
}

void EndToEndPractice::playersWhoLeftSayNothingMore()
{
    // Every name that sent "$" is answered once, those who left since among them, and no
    // one else is.
    const QStringList log = session_->chat().log();
    const QSet<QString> names = registered(log);
    for (const QString &name : names)
        QCOMPARE(log.count(gotcha(name)), 1);
    const qsizetype answered =
        std::count_if(log.begin(), log.end(), [](const QString &line) { return line.endsWith(u": Gotcha!"_s); });
    QCOMPARE(answered, names.size());

    for (const QString &name : leavers_) {
        const qsizetype gone = log.indexOf(left(name));
        if (gone < 0)
            continue;
        for (qsizetype i = gone + 1; i < log.size(); ++i)
            QVERIFY2(!saidBy(log[i], name), qPrintable(log[i]));
    }
}

void EndToEndPractice::theDrawnPlayerRolls()
{
    QVERIFY2(session_->clickButton(u"Command5"_s), qPrintable(session_->error()));
    drawnAnswers(u"Host: The Next Player is..."_s, u"Come on down!"_s, u"I rolled a "_s);
}

void EndToEndPractice::theDoorPrizeWinnerThanks()
{
    QVERIFY2(session_->chooseMenu(u"DP Draw"_s), qPrintable(session_->error()));
    QVERIFY2(session_->clickButton(u"Command9"_s), qPrintable(session_->error()));
    drawnAnswers(u"Host: The Winner is..."_s, u"Congratulations!"_s, u"thanks"_s);
}

void EndToEndPractice::removeAllSendsEveryoneOut()
{
    ChatClientControl &chat = session_->chat();
    const QStringList names = everyName(chat);
    QVERIFY2(chat.removePracticePlayers(), qPrintable(session_->error()));
    // Every one who came in has left, once: now, or before for those who went of themselves.
    QStringList log;
    QElapsedTimer waited;
    waited.start();
    const auto allOut = [&] {
        log = chat.log();
        return std::all_of(names.begin(), names.end(), [&](const QString &name) {
            return !log.contains(entered(name)) || log.contains(left(name));
        });
    };
    while (!allOut()) {
        QVERIFY2(waited.elapsed() < kPatientMs, "not every practice player left the region");
        QTest::qWait(200);
    }
    for (const QString &name : names)
        QCOMPARE(log.count(left(name)), log.count(entered(name)));
    // And none of them says anything more, also to the host's call.
    const qsizetype removedAt = log.size();
    QVERIFY2(session_->clickButton(u"Command3"_s), qPrintable(session_->error()));
    QVERIFY2(chat.waitForLogLine(u"Host: Please ESP me a $ to get on the list!"_s, kPatientMs, 2), qPrintable(session_->error()));
    QTest::qWait(2'000);
    log = chat.log();
    for (qsizetype i = removedAt; i < log.size(); ++i) {
        for (const QString &name : names)
            QVERIFY2(!saidBy(log[i], name), qPrintable(log[i]));
    }

    // Added again with the seed of the command line, the same players come back.
    QVERIFY2(chat.addPracticePlayers(kPlayers, kSeed), qPrintable(session_->error()));
    QCOMPARE(everyName(chat), names);
}

void EndToEndPractice::drawnAnswers(const QString &announce, const QString &message, const QString &answerStart)
{
    ChatClientControl &chat = session_->chat();
    QVERIFY2(chat.waitForLogLine(announce), qPrintable(session_->error()));
    QStringList log = chat.log();
    const qsizetype at = log.lastIndexOf(announce);
    QVERIFY(at >= 0 && at + 1 < log.size());
    const QString name = log[at + 1].mid(u"Host: "_s.size());
    QVERIFY2(chat.waitForLogLine(u"ESP to "_s + name + u": "_s + message), qPrintable(session_->error()));
    if (log.contains(left(name))) {
        QTest::qWait(1'000);
        log = chat.log();
        for (qsizetype i = at; i < log.size(); ++i)
            QVERIFY2(!saidBy(log[i], name), qPrintable(log[i]));
        return;
    }
    // It answers within a few of its seconds, unless it leaves first.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        log = chat.log();
        const auto answer = std::find_if(log.begin() + at, log.end(), [&](const QString &line) {
            if (answerStart != u"thanks"_s)
                return line.startsWith(name + u": "_s + answerStart);
            return std::any_of(PracticeLines::kThanks.begin(), PracticeLines::kThanks.end(), [&](const QByteArray &thanks) {
                return line == name + u": "_s + Codepage::toText(thanks);
            });
        });
        if (answer != log.end()) {
            if (answerStart != u"thanks"_s) {
                const int pips = answer->mid(name.size() + 2 + answerStart.size()).toInt();
                QVERIFY2(pips >= 1 && pips <= 6, qPrintable(*answer));
            }
            return;
        }
        if (log.contains(left(name)))
            return;
        QVERIFY2(waited.elapsed() < kPatientMs, qPrintable(name + u" did not answer"_s));
        QTest::qWait(200);
    }
}

QTEST_GUILESS_MAIN(EndToEndPractice)
#include "e2e_practice.moc"
