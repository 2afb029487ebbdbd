// The chat link as the rest of Brimlow sees it: how a delivered chat log is trimmed, how a
// request is repeated until the chat client has taken it (and given up on when it never is),
// which bytes reach the chat client, and what SayLine and EspLine send.

#include "text/Codepage.h"
#include "support/InProcessChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "chat/wadapi.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>

using Op = InProcessChatClient::Op;

// Makes the type of the "script" column known to Qt's meta-type system, which addColumn and QFETCH
// go through. It stands at global scope, ahead of the tests that use it, because the macro cannot
// be used inside a namespace.
Q_DECLARE_METATYPE(QList<QByteArrayList>)

namespace {

// Given to Connect by the fixture and expected back from the chat client in
// sayAndEspSendKindAvatarAndText.
const QString kAppName = QStringLiteral("brimlow");

// The six characters of the built-in lines that lie outside ASCII, and their bytes.
const QString kSpecialCharacters = QStringLiteral(u"\u00B4\u00D0\u00B8\u00B1\u00B0\u00B6");
// Same order as kSpecialCharacters, so the two can be compared as whole strings: U+00B4 is byte
// B4, U+00D0 is byte D0, and so on.
const QByteArray kSpecialBytes = QByteArrayLiteral("\xB4\xD0\xB8\xB1\xB0\xB6");

// A fresh program connected to an in-process chat client; it notes every line not taken.
struct LinkFixture
{
    // Members are built before this body runs, so chat already exists when Connect receives it. A
    // failed connection ends the whole test program, since no later check would mean anything.
    LinkFixture()
    {
        // The link is reached through modDAPI::link() and outlives a single test, so limits,
        // callbacks and the last status left by an earlier test must be dropped before connecting.
        modDAPI::Reset();
        if (modDAPI::Connect(chat, kAppName) != 0)
            qFatal("the in-process chat client did not connect");
        modDAPI::link().onNotTaken = [this](const QString &request) { notTaken << request; };
        // Whatever connecting itself sent is dropped from the record, so steps(), count() and
        // requests() show only what the test causes.
        chat.clearRequests();
    }
    // This body runs before chat and notTaken are destroyed, so the link is reset while the chat
    // client and the list its callback writes to still exist.
    ~LinkFixture() { modDAPI::Reset(); }

    // The requests so far, as "send" (Communicate or GetAllText) and "register".
    QStringList steps() const
    {
        // Both ways of sending become the same word, so one expected list serves SayLine and
        // FetchChatLog alike. Requests of other kinds are left out.
        QStringList steps;
        for (const InProcessChatClient::Request &request : chat.requests()) {
            if (request.op == Op::Communicate || request.op == Op::GetAllText)
                steps << QStringLiteral("send");
            else if (request.op == Op::Register)
                steps << QStringLiteral("register");
        }
        return steps;
    }

    InProcessChatClient chat;
    // Lines in the order they were reported through onNotTaken. A chat log that could not be
    // fetched adds nothing here.
    QStringList notTaken;
};

// The two callers of the repeat logic: a line said in the room and a request for the chat log.
// Most retry rows run once for each.
enum class RequestKind { Say, Fetch };

// The spoken text is fixed because repeatsUntilTaken and givesUpOnStatusThatNeverClears compare
// sent and reported lines with exactly this string.
void makeRequest(RequestKind kind)
{
    if (kind == RequestKind::Say)
        modUtil::SayLine(QStringLiteral("Roll the dice!"));
    else
        modDAPI::FetchChatLog();
}

QString nameOf(RequestKind kind)
{
    return kind == RequestKind::Say ? QStringLiteral("say") : QStringLiteral("fetch");
}

// Builds what the chat client reports for one request. An empty list means it reports nothing at
// all, while {""} means it reports one status that is empty; the rows keep these two cases apart.
QByteArrayList statuses(std::initializer_list<const char *> texts)
{
    QByteArrayList list;
    for (const char *text : texts)
        list << QByteArray(text);
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot with the same name plus
// _data exists. Each test that uses the link makes its own LinkFixture, so the slots do not depend
// on their order.
class TestChatLink : public QObject
{
    Q_OBJECT

private slots:
    void trimsDeliveredChatLog_data();
    void trimsDeliveredChatLog();
    void laterDeliveryReplacesChatLog();
    void inProcessDeliveryTrimsToItsLines_data();
    void inProcessDeliveryTrimsToItsLines();

    void repeatsUntilTaken_data();
    void repeatsUntilTaken();
    void givesUpOnStatusThatNeverClears_data();
    void givesUpOnStatusThatNeverClears();
    void givesUpAfterRetryTime();
    void goesOnNormallyAfterGivingUp();
    void stuckChatClientHoldsEachLaterLineBriefly();
    void goneChatClientFailsAtOnceUntilBack();
    void sendsNothingOnceChatClientIsLetGo();

    void sayAndEspSendKindAvatarAndText_data();
    void sayAndEspSendKindAvatarAndText();
    void specialCharactersCrossAsTheirBytes();
    void everyByteIsOneCharacterBothWays();
    void characterOutsideCodePageIsOneSubstituteByte_data();
    void characterOutsideCodePageIsOneSubstituteByte();
    void eachTextEncodesOnItsOwn();
};

// ---- AllTextCallback ---------------------------------------------------------------------

void TestChatLink::trimsDeliveredChatLog_data()
{
    QTest::addColumn<QByteArray>("delivered");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two lines, two CR LF pairs, no NUL")
        << QByteArrayLiteral("Bob: hi\r\nAnn: yo\r\n\r\n") << QStringLiteral("Bob: hi\r\nAnn: yo");
    // Positions in these row names count from 1. A first NUL beyond position 5 cuts the log to its
    // position less 5, which drops the NUL, the four characters before it and everything after:
    // here 10 - 5 = 5 leaves "abcde".
    QTest::newRow("NUL at 10 keeps 5")
        << QByteArrayLiteral("abcdefghi\0xyz") << QStringLiteral("abcde");
    QTest::newRow("NUL at 6 keeps 1") << QByteArrayLiteral("abcde\0") << QStringLiteral("a");
    // The boundary of the cut: 5 - 5 would leave nothing, so the log is kept whole instead, NUL
    // and following text included. The explicit NUL in the literals survives because both macros
    // take their length from the array, not from a terminator.
    QTest::newRow("NUL at 5 keeps all") << QByteArrayLiteral("abcd\0ef") << QStringLiteral(u"abcd\0ef");
    QTest::newRow("NUL at 3 keeps all, then loses trailing CR LF pairs")
        << QByteArrayLiteral("ab\0cd\r\n\r\n") << QStringLiteral(u"ab\0cd");
    QTest::newRow("NUL at 1 keeps all") << QByteArrayLiteral("\0abc") << QStringLiteral(u"\0abc");
    // The first NUL is at 8, so 8 - 5 = 3 characters stay. Counting from the last one, at 10,
    // would leave five.
    QTest::newRow("only the first NUL counts")
        << QByteArrayLiteral("abcdefg\0\0\0") << QStringLiteral("abc");
    // Shows the order of the two steps. The NUL is at 13, so the cut keeps 8 characters, "line"
    // and two CR LF pairs, and only then are the pairs removed. Trimming first would find no pair
    // at the end and leave both in the result.
    QTest::newRow("CR LF pairs left by the cut go too")
        << QByteArrayLiteral("line\r\n\r\nWXYZ\0") << QStringLiteral("line");
    // Removal goes on until no pair is left, down to an empty text. QString() compares equal to
    // any empty string, so null and empty both pass.
    QTest::newRow("only CR LF pairs") << QByteArrayLiteral("\r\n\r\n\r\n") << QString();
    QTest::newRow("nothing") << QByteArray() << QString();
    // Only a complete CR LF at the very end is removed. The lone CR also shields the pair before
    // it, which therefore stays as well.
    QTest::newRow("lone trailing CR stays") << QByteArrayLiteral("a\r\n\r") << QStringLiteral("a\r\n\r");
    QTest::newRow("lone trailing LF stays") << QByteArrayLiteral("a\r\n\n") << QStringLiteral("a\r\n\n");
    QTest::newRow("LF CR is no pair") << QByteArrayLiteral("a\n\r") << QStringLiteral("a\n\r");
    QTest::newRow("LF before a pair stays") << QByteArrayLiteral("a\n\r\n") << QStringLiteral("a\n");
    QTest::newRow("leading and inner CR LF stay")
        << QByteArrayLiteral("\r\nBob: hi\r\n\r\nAnn: yo") << QStringLiteral("\r\nBob: hi\r\n\r\nAnn: yo");
    QTest::newRow("Windows-1252 bytes become their characters")
        << QByteArrayLiteral("\xD0\xB8n: \xB1\xB0\r\n") << QStringLiteral(u"\u00D0\u00B8n: \u00B1\u00B0");
}

void TestChatLink::trimsDeliveredChatLog()
{
    QFETCH(QByteArray, delivered);
    QFETCH(QString, expected);
    LinkFixture fixture;

    // Calls the callback directly with raw bytes, so the trimming is tested without any request or
    // the chat client's own layout of a log.
    modDAPI::AllTextCallback(delivered);

    QCOMPARE(modDAPI::link().ChatLogText, expected);
}

// The second log is shorter than the first on purpose: text appended to the old log, or a tail
// left over from it, would show in the comparison.
void TestChatLink::laterDeliveryReplacesChatLog()
{
    LinkFixture fixture;
    modDAPI::AllTextCallback(QByteArrayLiteral("Bob: a long first log\r\n\r\n"));
    modDAPI::AllTextCallback(QByteArrayLiteral("Ann: short\r\n\r\n"));
    QCOMPARE(modDAPI::link().ChatLogText, QStringLiteral("Ann: short"));
}

void TestChatLink::inProcessDeliveryTrimsToItsLines_data()
{
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << QStringList{QStringLiteral("Bob: hi")};
    // The empty line puts two CR LF pairs side by side inside the log. They must survive, since
    // only pairs at the end are trimmed.
    QTest::newRow("four lines, empty one inside")
        << QStringList{QStringLiteral("Ann: *** Starting Brimlow ***"), QString(), QStringLiteral("ESP from Bob: $"),
                       QStringLiteral("<system>: Bob has entered")};
    // A short log lies near the boundary of the cut. Followed directly by a NUL, these four
    // characters would put it at position 5, where the trimming keeps it, and the result would not
    // equal the line.
    QTest::newRow("line of four characters") << QStringList{QStringLiteral("Bob:")};
    QTest::newRow("special characters") << QStringList{QStringLiteral("Ann: ") + kSpecialCharacters};
}

// The in-process chat client must lay out its log so that the trimming leaves exactly the
// lines it was given, as any chat client on the bus must.
void TestChatLink::inProcessDeliveryTrimsToItsLines()
{
    QFETCH(QStringList, lines);
    LinkFixture fixture;
    // deliveryOf turns the lines into the bytes of a delivery; FetchChatLog then brings them
    // through the request and the callback, unlike the direct calls above.
    fixture.chat.setDeliveredLog(InProcessChatClient::deliveryOf(lines));

    modDAPI::FetchChatLog();

    QCOMPARE(modDAPI::link().ChatLogText, lines.join(QStringLiteral("\r\n")));
}

// ---- CommunicateWithRetry and FetchChatLog -----------------------------------------------

void TestChatLink::repeatsUntilTaken_data()
{
    QTest::addColumn<RequestKind>("kind");
    QTest::addColumn<QString>("previousStatus"); // what the last request left in DapiStatus
    QTest::addColumn<QList<QByteArrayList>>("script"); // statuses per request, Register included
    QTest::addColumn<QStringList>("expectedSteps");
    QTest::addColumn<bool>("refused"); // the host is told the line was not heard

    // Left empty, it makes repeatsUntilTaken skip StatusCallback, so the link keeps the state it
    // has after Reset and Connect.
    const QString fresh; // right after start-up nothing has been reported yet
    const QStringList once{QStringLiteral("send")};
    const QStringList three{QStringLiteral("send"), QStringLiteral("send"), QStringLiteral("send")};
    const QStringList twice{QStringLiteral("send"), QStringLiteral("send")};
    const QStringList registerBetween{QStringLiteral("send"), QStringLiteral("register"), QStringLiteral("send")};

    for (const RequestKind kind : {RequestKind::Say, RequestKind::Fetch}) {
        const QString prefix = nameOf(kind) + QStringLiteral(": ");
        // The kind goes in front of the name so that the rows for saying and fetching can be told
        // apart in the test output and picked out singly.
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(prefix + QString::fromLatin1(name))); };

        row("6, 6, 0 sends three times")
            << kind << fresh << QList<QByteArrayList>{statuses({"6"}), statuses({"6"}), statuses({"0"})} << three << false;
        // The script has three entries because the registration uses one up: the first send gets
        // "10", Register gets no status, and the second send gets "0".
        row("10, 0 registers once between two sends")
            << kind << fresh << QList<QByteArrayList>{statuses({"10"}), statuses({}), statuses({"0"})}
            << registerBetween << false;
        // The registration answers "6", yet exactly one more send follows and its "0" ends the
        // request. The "6" changes nothing.
        row("status of the registration is not read")
            << kind << fresh << QList<QByteArrayList>{statuses({"10"}), statuses({"6"}), statuses({"0"})}
            << registerBetween << false;
        // A refusal is final, so there is one send only. The host is told only for a spoken line;
        // a refused fetch leaves notTaken empty.
        row("-1 ends, the line told as not heard")
            << kind << fresh << QList<QByteArrayList>{statuses({"-1"})} << once << (kind == RequestKind::Say);
        row("empty status ends") << kind << fresh << QList<QByteArrayList>{statuses({""})} << once << false;
        row("any other status repeats")
            << kind << fresh << QList<QByteArrayList>{statuses({"7"}), statuses({"0"})} << twice << false;
        // The status is compared as it stands, without trimming, so "0 " does not count as taken
        // and the request is repeated.
        row("0 with a blank is another status")
            << kind << fresh << QList<QByteArrayList>{statuses({"0 "}), statuses({"0"})} << twice << false;
        // One request may report more than once before it returns. The link reads the status after
        // the call, so "6" followed by "0" counts as taken; the next row turns the order round.
        row("last of several statuses decides")
            << kind << fresh << QList<QByteArrayList>{statuses({"6", "0"})} << once << false;
        row("last of several statuses decides, busy")
            << kind << fresh << QList<QByteArrayList>{statuses({"0", "6"}), statuses({"0"})} << twice << false;
        row("no status right after start-up ends after one call")
            << kind << fresh << QList<QByteArrayList>{statuses({})} << once << false;
        row("no status after a taken request") << kind << QStringLiteral("0")
                                               << QList<QByteArrayList>{statuses({})} << once << false;
        // The old "-1" must not be read as the answer to the new request: if it were, the line
        // would be reported as not heard, and the row expects no report.
        row("no status after a refused request") << kind << QStringLiteral("-1")
                                                 << QList<QByteArrayList>{statuses({})} << once << false;
        // A chat client that carried the request out without a word is not asked again:
        // the line would be said twice.
        row("no status after busy is not repeated")
            << kind << QStringLiteral("6") << QList<QByteArrayList>{statuses({}), statuses({"0"})} << once << false;
        // Were the earlier "10" still read after the silent send, the link would register, using
        // up the second entry, and send again for the "0". Expecting a single send rules that out.
        row("no status after 10 is not repeated")
            << kind << QStringLiteral("10") << QList<QByteArrayList>{statuses({}), statuses({}), statuses({"0"})}
            << once << false;
    }
}

void TestChatLink::repeatsUntilTaken()
{
    QFETCH(RequestKind, kind);
    QFETCH(QString, previousStatus);
    QFETCH(QList<QByteArrayList>, script);
    QFETCH(QStringList, expectedSteps);
    QFETCH(bool, refused);
    LinkFixture fixture;
    // Stands in for an earlier request by handing its status to the link directly. It comes before
    // the script is set and adds no request to the record.
    if (!previousStatus.isEmpty())
        modDAPI::StatusCallback(previousStatus.toLatin1());
    fixture.chat.scriptStatuses(script);
    // Once the script is used up the chat client stays busy: a request that goes on too long shows.
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    // Bounds the damage when a row fails: with the chat client staying busy, the loop stops after
    // twenty attempts instead of running until the time limit.
    modDAPI::link().maxAttempts = 20;

    makeRequest(kind);

    QCOMPARE(fixture.steps(), expectedSteps);
    // Only the spoken line can be reported, so the expected list holds either that line once or
    // nothing.
    QCOMPARE(fixture.notTaken, refused ? QStringList{QStringLiteral("Roll the dice!")} : QStringList{});
    // Every repetition is the same request.
    for (const InProcessChatClient::Request &request : fixture.chat.requests()) {
        if (request.op == Op::Communicate)
            QCOMPARE(request.textText(), QStringLiteral("Roll the dice!"));
    }
}

void TestChatLink::givesUpOnStatusThatNeverClears_data()
{
    QTest::addColumn<RequestKind>("kind");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("expectedRegisters");
    // Empty means that no report is expected. The test turns it into an empty list, not into a
    // list holding an empty string.
    QTest::addColumn<QString>("expectedReport");

    const QString line = QStringLiteral("Roll the dice!");
    const QString log; // a chat log that does not come is told by the command waiting for it
    // Five attempts; after "10" every attempt but the last is followed by a registration.
    QTest::newRow("say: busy") << RequestKind::Say << QByteArrayLiteral("6") << 0 << line;
    // The sequence is send, register, send, register and so on, ending with the fifth send: five
    // sends and four registrations. Registering after the last one would be pointless, as nothing
    // would follow it.
    QTest::newRow("say: register again") << RequestKind::Say << QByteArrayLiteral("10") << 4 << line;
    QTest::newRow("say: unknown status") << RequestKind::Say << QByteArrayLiteral("42") << 0 << line;
    QTest::newRow("fetch: busy") << RequestKind::Fetch << QByteArrayLiteral("6") << 0 << log;
    QTest::newRow("fetch: register again") << RequestKind::Fetch << QByteArrayLiteral("10") << 4 << log;
}

void TestChatLink::givesUpOnStatusThatNeverClears()
{
    QFETCH(RequestKind, kind);
    QFETCH(QByteArray, status);
    QFETCH(int, expectedRegisters);
    QFETCH(QString, expectedReport);
    LinkFixture fixture;
    fixture.chat.setDefaultStatuses({status});
    modDAPI::link().maxAttempts = 5;

    makeRequest(kind);

    const Op send = kind == RequestKind::Say ? Op::Communicate : Op::GetAllText;
    QCOMPARE(fixture.chat.count(send), 5);
    QCOMPARE(fixture.chat.count(Op::Register), expectedRegisters);
    QCOMPARE(fixture.notTaken, expectedReport.isEmpty() ? QStringList{} : QStringList{expectedReport});
    // Nothing is said in the room about it: the only room lines are the repeated request.
    const QStringList said = fixture.chat.transcript();
    // Transcript entries read kind, avatar and text with bars between. Any line announcing the
    // failure in the room would differ from the repeated one and fail here.
    for (const QString &line : said)
        QCOMPARE(line, QStringLiteral("say|Orvick|Roll the dice!"));
}

void TestChatLink::givesUpAfterRetryTime()
{
    LinkFixture fixture;
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    // Only the time limit is set here, so time has to end the loop. EspLine is used to show that
    // it shares the retry behaviour of SayLine.
    modDAPI::link().maxRetryTime = std::chrono::milliseconds(100);
    QElapsedTimer clock;
    clock.start();

    modUtil::EspLine(QStringLiteral("Bob"), QStringLiteral("Gotcha!"));

    // The upper bound is far above the 100 ms limit so that a slow machine does not fail the test.
    // The lower bound shows the link did not give up early, and the count shows that it kept
    // trying meanwhile.
    QVERIFY2(clock.elapsed() < 3000, "the time bound holds without any bound on the attempts");
    QVERIFY(clock.elapsed() >= 100);
    QVERIFY(fixture.chat.count(Op::Communicate) > 1);
    // A private line is reported with its receiver in front, so the host can tell it from a room
    // line, which is reported as its bare text.
    QCOMPARE(fixture.notTaken, QStringList{QStringLiteral("ESP to Bob: Gotcha!")});
}

void TestChatLink::goesOnNormallyAfterGivingUp()
{
    LinkFixture fixture;
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    modDAPI::link().maxAttempts = 3;
    modUtil::SayLine(QStringLiteral("first"));
    QCOMPARE(fixture.notTaken.size(), 1);

    fixture.chat.clearRequests();
    // Needs two attempts out of the three allowed. If the attempts used up by "first" still
    // counted, "second" would not get its repetition. The default stays busy, so a third send
    // would show in the transcript.
    fixture.chat.scriptStatuses({statuses({"6"}), statuses({"0"})});
    modUtil::SayLine(QStringLiteral("second"));

    QCOMPARE(fixture.chat.transcript(),
             (QStringList{QStringLiteral("say|Orvick|second"), QStringLiteral("say|Orvick|second")}));
    QCOMPARE(fixture.notTaken.size(), 1);
}

void TestChatLink::stuckChatClientHoldsEachLaterLineBriefly()
{
    LinkFixture fixture;
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    modDAPI::link().maxRetryTime = std::chrono::milliseconds(400);
    modDAPI::link().stuckRetryTime = std::chrono::milliseconds(20);
    QElapsedTimer clock;
    clock.start();
    modUtil::SayLine(QStringLiteral("first"));
    QVERIFY(clock.elapsed() >= 400);

    // The rest of a long announcement: each line gives up after the short bound.
    clock.restart();
    // Held for the long bound, the five would take 2 s; with the short one, a tenth of that.
    // The line between them is drawn far from both, so a busy machine does not cross it.
    for (int line = 0; line < 5; ++line)
        modUtil::SayLine(QStringLiteral("more %1").arg(line));
    QVERIFY2(clock.elapsed() < 5 * 400 / 2, "later lines are not each held for the long bound");
    QCOMPARE(fixture.notTaken, (QStringList{QStringLiteral("first"), QStringLiteral("more 0"), QStringLiteral("more 1"),
                                            QStringLiteral("more 2"), QStringLiteral("more 3"),
                                            QStringLiteral("more 4")}));
    fixture.notTaken.clear();

    // Once a request is taken again, the next stuck spell gets the long bound.
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("0")});
    modUtil::SayLine(QStringLiteral("taken"));
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    clock.restart();
    modUtil::SayLine(QStringLiteral("stuck again"));
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(fixture.notTaken, QStringList{QStringLiteral("stuck again")});
}

void TestChatLink::goneChatClientFailsAtOnceUntilBack()
{
    LinkFixture fixture;
    QList<bool> presence;
    // Set after the fixture has connected, so the list holds only changes that happen during the
    // test.
    modDAPI::link().onPresence = [&](bool present) { presence << present; };
    // Busy would hold each request for the long bound: gone, none is even tried.
    fixture.chat.setDefaultStatuses({QByteArrayLiteral("6")});
    modDAPI::link().maxRetryTime = std::chrono::hours(1);

    fixture.chat.leave();
    modUtil::SayLine(QStringLiteral("unheard"));
    modUtil::EspLine(QStringLiteral("Bob"), QStringLiteral("Gotcha!"));
    modDAPI::FetchChatLog();

    // Three requests fail, but the absence is reported once, since it is the change that is told
    // and not each failure. The fetch that failed adds nothing to notTaken.
    QCOMPARE(presence, QList<bool>{false});
    QCOMPARE(fixture.steps(), QStringList{});
    QCOMPARE(fixture.notTaken, (QStringList{QStringLiteral("unheard"), QStringLiteral("ESP to Bob: Gotcha!")}));

    fixture.chat.setDefaultStatuses({QByteArrayLiteral("0")});
    // The chat client returns without the test calling Connect again; the next line must reach it
    // and the return must be reported as one further change.
    fixture.chat.comeBack();
    modUtil::SayLine(QStringLiteral("heard"));

    QCOMPARE(presence, (QList<bool>{false, true}));
    QCOMPARE(fixture.chat.transcript(), QStringList{QStringLiteral("say|Orvick|heard")});
    // Still the two lines from the absence: "heard" was taken, and the lost lines were not sent
    // again, as the transcript shows.
    QCOMPARE(fixture.notTaken.size(), 2);
}

void TestChatLink::sendsNothingOnceChatClientIsLetGo()
{
    LinkFixture fixture;
    modDAPI::Disconnect();
    modDAPI::Disconnect(); // Exit lets go twice; the second does no harm
    // Checked before the record is cleared. Both calls reach the chat client, so letting go twice
    // counts as two.
    QCOMPARE(fixture.chat.killCount(), 2);
    fixture.chat.clearRequests();

    modUtil::SayLine(QStringLiteral("too late"));
    modUtil::EspLine(QStringLiteral("Bob"), QStringLiteral("Gotcha!"));
    // Goes straight to the function that repeats requests, so the check covers callers that do not
    // pass through SayLine or EspLine.
    modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, QString(), QStringLiteral("macro"));
    modDAPI::FetchChatLog();

    QVERIFY(fixture.chat.requests().isEmpty());
}

// ---- SayLine, EspLine and the code page --------------------------------------------------

void TestChatLink::sayAndEspSendKindAvatarAndText_data()
{
    // Selects the function under test: "say" for SayLine, "esp" for EspLine, anything else for
    // CommunicateWithRetry with the room kind.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("text");
    // Written as plain numbers, not as the wadapi constants, so that a changed constant fails the
    // test: 0 for a room line, 2 for a private one.
    QTest::addColumn<int>("expectedKind");
    QTest::addColumn<QByteArray>("expectedAvatar");

    QTest::newRow("SayLine names Orvick") << QStringLiteral("say") << QString() << QStringLiteral("Draw!") << 0
                                          << QByteArrayLiteral("Orvick");
    QTest::newRow("EspLine, avatar first") << QStringLiteral("esp") << QStringLiteral("Bob")
                                           << QStringLiteral("Gotcha!") << 2 << QByteArrayLiteral("Bob");
    // The byte literal is split after D0 because a hex escape takes in every hex digit that
    // follows, and the "a" of "ana" is one.
    QTest::newRow("EspLine to a name with special characters")
        << QStringLiteral("esp") << QStringLiteral(u"\u00D0ana") << QStringLiteral("Come on down!") << 2
        << QByteArrayLiteral("\xD0" "ana");
    // An empty avatar goes out empty. The name Orvick comes from SayLine, not from the shared
    // sending function.
    QTest::newRow("room line with an empty avatar") << QStringLiteral("room") << QString()
                                                    << QStringLiteral("macro line") << 0 << QByteArray();
}

void TestChatLink::sayAndEspSendKindAvatarAndText()
{
    QFETCH(QString, call);
    QFETCH(QString, avatar);
    QFETCH(QString, text);
    QFETCH(int, expectedKind);
    QFETCH(QByteArray, expectedAvatar);
    LinkFixture fixture;

    if (call == QStringLiteral("say"))
        modUtil::SayLine(text);
    else if (call == QStringLiteral("esp"))
        modUtil::EspLine(avatar, text);
    else
        modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, avatar, text);

    // Exactly one request: neither a repetition nor a registration, so the first entry is the line
    // itself.
    QCOMPARE(fixture.chat.requests().size(), 1);
    const InProcessChatClient::Request &sent = fixture.chat.requests().constFirst();
    QCOMPARE(sent.op, Op::Communicate);
    QCOMPARE(int(sent.kind), expectedKind);
    QCOMPARE(sent.avatar, expectedAvatar);
    QCOMPARE(sent.textText(), text);
    QCOMPARE(fixture.chat.appName(), kAppName);
}

void TestChatLink::specialCharactersCrossAsTheirBytes()
{
    LinkFixture fixture;
    modUtil::SayLine(QStringLiteral("Hit ") + kSpecialCharacters);
    // Compares the raw bytes, not the decoded text, because a wrong encoding on the way out could
    // be hidden by the matching decoding.
    QCOMPARE(fixture.chat.requests().constLast().text, QByteArrayLiteral("Hit ") + kSpecialBytes);

    fixture.chat.setDeliveredLog(QByteArrayLiteral("Ann: ") + kSpecialBytes + QByteArrayLiteral("\r\n\r\n"));
    modDAPI::FetchChatLog();
    QCOMPARE(modDAPI::link().ChatLogText, QStringLiteral("Ann: ") + kSpecialCharacters);
}

// The walkers count positions in the log as bytes: every byte must be one character, and a
// text must come back to the very bytes it came from.
void TestChatLink::everyByteIsOneCharacterBothWays()
{
    QByteArray every;
    // The counter is an int because a char could not count up to 256. The run includes NUL and the
    // five byte values that Windows-1252 leaves unassigned, which must come back unchanged too.
    for (int byte = 0; byte < 256; ++byte)
        every.append(char(byte));

    const QString text = Codepage::toText(every);

    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC)); // the euro sign, where Latin-1 has a control character
    QCOMPARE(Codepage::toBytes(text), every);
}

void TestChatLink::characterOutsideCodePageIsOneSubstituteByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a letter Windows-1252 lacks") << QStringLiteral(u"a\u0100b") << QByteArrayLiteral("a\x1A" "b");
    // Dropped, these would make "Bob" with a zero-width space say and save as plain "Bob".
    QTest::newRow("zero-width space") << QStringLiteral(u"Bob\u200B") << QByteArrayLiteral("Bob\x1A");
    QTest::newRow("zero-width joiner and BOM")
        << QStringLiteral(u"\u200DA\uFEFF") << QByteArrayLiteral("\x1A" "A\x1A");
    // U+1F600 takes two UTF-16 units, so the text has a size of 4 but becomes 3 bytes.
    // Substituting per unit would give two 1A bytes.
    QTest::newRow("beyond U+FFFF is one character") << QStringLiteral(u"x\U0001F600y") << QByteArrayLiteral("x\x1Ay");
    QTest::newRow("soft hyphen is Windows-1252's own") << QStringLiteral(u"a\u00ADb") << QByteArrayLiteral("a\xAD" "b");
    // The explicit QString fixes the type of the cell to that of the column, whatever type the
    // concatenation yields.
    QTest::newRow("half a pair at the end") << QString(QStringLiteral(u"ab") + QChar(0xD83D)) << QByteArrayLiteral("ab\x1A");
    QTest::newRow("half a pair at the start") << QString(QChar(0xDE00) + QStringLiteral(u"z")) << QByteArrayLiteral("\x1Az");
}

void TestChatLink::characterOutsideCodePageIsOneSubstituteByte()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Codepage::toBytes(text), bytes);
    // canCarry must be true exactly when nothing was substituted. This check works because no row
    // has U+001A in its own text, which would encode to the same byte.
    QCOMPARE(Codepage::canCarry(text), !bytes.contains('\x1A'));
}

// Texts are encoded one after another by one kept encoder: a text ending in half of a
// surrogate pair leaves nothing behind for the next one.
void TestChatLink::eachTextEncodesOnItsOwn()
{
    const QString unpaired = QStringLiteral(u"ab") + QChar(0xD83D);
    QCOMPARE(Codepage::toBytes(unpaired), QByteArrayLiteral("ab\x1A"));
    // If the encoder still held the high surrogate from the text before, this would start with an
    // extra 1A byte.
    QCOMPARE(Codepage::toBytes(QStringLiteral(u"z")), QByteArrayLiteral("z"));
    // Within one text the half pair is settled by the next character: it gives one 1A, and the
    // euro sign after it is still encoded as 80, not swallowed.
    QCOMPARE(Codepage::toBytes(unpaired + QStringLiteral(u"\u20AC")), QByteArrayLiteral("ab\x1A\x80"));
    QCOMPARE(Codepage::toBytes(QStringLiteral(u"Gotcha!")), QByteArrayLiteral("Gotcha!"));
}

// Supplies main() with an application object and runs the slots. The moc output has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestChatLink)
#include "tst_chatlink.moc"
