// The time bounds the host can see, each stated here as its figure: a request the chat client
// keeps refusing to take holds the window 5 seconds, a later one 250 ms while the chat client
// stays stuck, and a command waits 5 seconds for the chat log. (The bus time-out, 5 seconds,
// is pinned in bus_chatclient, where a real bus answers late.)

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "support/ConsoleFixture.h"
#include "support/InProcessChatClient.h"

#include <QPushButton>
#include <QTest>

#include <deque>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;

namespace {

// A fresh chat link with its own bounds on a clock the test moves: each request takes as long
// as the test says, and nothing else moves the clock.
struct BoundsFixture
{
    BoundsFixture()
    {
        modDAPI::Reset();
        if (modDAPI::Connect(chat, u"brimlow"_s) != 0)
            qFatal("the in-process chat client did not connect");
        modDAPI::link().onNotTaken = [this](const QString &request) { notTaken << request; };
        modDAPI::link().requestClockMs = [this] { return nowMs; };
        chat.setDuringRequest([this](const InProcessChatClient::Request &request) {
            if ((request.op == Op::Communicate || request.op == Op::GetAllText) && !takes.empty()) {
                nowMs += takes.front();
                takes.pop_front();
            }
        });
        chat.clearRequests();
    }
    ~BoundsFixture() { modDAPI::Reset(); }

    // The waits between attempts take their time on the test's clock too, and are noted in
    // the steps with the requests: "send", "register", "wait 5".
    void noteWaits()
    {
        modDAPI::link().retryWait = [this](std::chrono::milliseconds wait) {
            waits << wait.count();
            nowMs += wait.count();
        };
    }
    QStringList steps() const
    {
        QStringList steps;
        qsizetype nextWait = 0;
        for (const InProcessChatClient::Request &request : chat.requests()) {
            if (request.op == Op::Register) {
                steps << u"register"_s;
                continue;
            }
            if (request.op != Op::Communicate && request.op != Op::GetAllText)
                continue;
            // Every attempt but the first comes after a wait.
            if (!steps.isEmpty() && nextWait < waits.size())
                steps << u"wait %1"_s.arg(waits.at(nextWait++));
            steps << u"send"_s;
        }
        return steps;
    }

    // Makes one request of the kind named: "say", "esp" or "fetch".
    static void request(const QString &what)
    {
        if (what == u"say")
            modUtil::SayLine(u"Roll the dice!"_s);
        else if (what == u"esp")
            modUtil::EspLine(u"Bob"_s, u"Gotcha!"_s);
        else
            modDAPI::FetchChatLog();
    }
    int attempts() const { return chat.count(Op::Communicate) + chat.count(Op::GetAllText); }

    InProcessChatClient chat;
    qint64 nowMs = 0;
    std::deque<qint64> takes; // clock ms each coming request takes, in order
    QStringList notTaken; // the lines the host is told did not reach the room
    QList<qint64> waits; // the waits between attempts, in clock ms, once noteWaits is called
};

QByteArrayList status(const char *text)
{
    return {QByteArray(text)};
}

} // namespace

class BoundsTest : public QObject
{
    Q_OBJECT

private slots:
    // The first attempt takes the given time and is not taken; the next one would be. Within
    // 5 seconds the request is repeated and reaches the room; at 5 seconds it is given up on,
    // and a line or private message is told to the host as not taken.
    void stuckRequestIsHeldFiveSeconds_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("firstTakesMs");
        QTest::addColumn<bool>("givenUp");

        for (const QString &request : {u"say"_s, u"esp"_s, u"fetch"_s}) {
            for (const char *answer : {"6", "10"}) {
                const QString row = request + u", answered "_s + QLatin1StringView(answer);
                QTest::newRow(qPrintable(row + u", 4999 ms"_s)) << request << QByteArray(answer) << qint64(4999) << false;
                QTest::newRow(qPrintable(row + u", 5000 ms"_s)) << request << QByteArray(answer) << qint64(5000) << true;
            }
        }
    }
    void stuckRequestIsHeldFiveSeconds()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, firstTakesMs);
        QFETCH(bool, givenUp);
        BoundsFixture fixture;
        fixture.takes = {firstTakesMs};
        // A "10" is followed by a registration, which is a request of its own in the script.
        if (answer == "10")
            fixture.chat.scriptStatuses({status("10"), status("0"), status("0")});
        else
            fixture.chat.scriptStatuses({status("6"), status("0")});

        BoundsFixture::request(request);

        QCOMPARE(fixture.attempts(), givenUp ? 1 : 2);
        QCOMPARE(fixture.notTaken.size(), givenUp && request != u"fetch" ? 1 : 0);
        QCOMPARE(modDAPI::link().givenUp, givenUp);
    }

    // Once a request has been given up on, each later one that is not taken either holds the
    // window 250 ms.
    void laterRequestIsHeldAQuarterSecond_data()
    {
        QTest::addColumn<qint64>("firstTakesMs");
        QTest::addColumn<bool>("givenUp");

        QTest::newRow("249 ms: repeated") << qint64(249) << false;
        QTest::newRow("250 ms: given up") << qint64(250) << true;
    }
    void laterRequestIsHeldAQuarterSecond()
    {
        QFETCH(qint64, firstTakesMs);
        QFETCH(bool, givenUp);
        BoundsFixture fixture;
        fixture.takes = {5000, firstTakesMs};
        fixture.chat.scriptStatuses({status("6"), status("6"), status("0")});
        modUtil::SayLine(u"first"_s);
        QCOMPARE(fixture.notTaken, QStringList{u"first"_s});
        fixture.chat.clearRequests();

        modUtil::SayLine(u"second"_s);

        QCOMPARE(fixture.attempts(), givenUp ? 1 : 2);
        QCOMPARE(fixture.notTaken, givenUp ? (QStringList{u"first"_s, u"second"_s}) : QStringList{u"first"_s});
        QCOMPARE(modDAPI::link().givenUp, givenUp);
    }

    // Before each new attempt the link waits, 5 ms first and twice as long each time up to
    // 100 ms; after "10" the registration comes before the wait. No wait reaches past the
    // bound: the last attempt is made as the bound is reached, and then the request is given
    // up on without a registration nobody would use.
    void waitsGrowUpToTheBound_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("alreadyStuck"); // a request was given up on before: 250 ms
        QTest::addColumn<QList<qint64>>("firstWaits");
        QTest::addColumn<qint64>("lastWait");
        QTest::addColumn<int>("waitCount");

        // 5 + 10 + 20 + 40 + 80 = 155 ms, then 100 ms waits: 48 of them reach 4955, and 45 more
        // reach 5000. At 250 ms: 155, then 95.
        const QList<qint64> growing{5, 10, 20, 40, 80, 100};
        for (const QString &request : {u"say"_s, u"esp"_s, u"fetch"_s}) {
            for (const char *answer : {"6", "10"}) {
                const QString row = request + u", answered "_s + QLatin1StringView(answer);
                QTest::newRow(qPrintable(row + u", 5 s"_s)) << request << QByteArray(answer) << false << growing
                                                          << qint64(45) << 54;
                QTest::newRow(qPrintable(row + u", 250 ms"_s))
                    << request << QByteArray(answer) << true << QList<qint64>{5, 10, 20, 40, 80} << qint64(95) << 6;
            }
        }
    }
    void waitsGrowUpToTheBound()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, answer);
        QFETCH(bool, alreadyStuck);
        QFETCH(QList<qint64>, firstWaits);
        QFETCH(qint64, lastWait);
        QFETCH(int, waitCount);
        BoundsFixture fixture;
        fixture.chat.setDefaultStatuses({answer});
        if (alreadyStuck) {
            fixture.takes = {5000};
            BoundsFixture::request(request);
            QVERIFY(modDAPI::link().givenUp);
            fixture.chat.clearRequests();
            fixture.notTaken.clear();
        }
        fixture.noteWaits();
        const qint64 started = fixture.nowMs;

        BoundsFixture::request(request);

        QCOMPARE(fixture.waits.size(), waitCount);
        QCOMPARE(fixture.waits.first(firstWaits.size()), firstWaits);
        QCOMPARE(fixture.waits.constLast(), lastWait);
        for (qsizetype i = firstWaits.size(); i + 1 < fixture.waits.size(); ++i)
            QCOMPARE(fixture.waits.at(i), qint64(100));
        QCOMPARE(fixture.nowMs - started, alreadyStuck ? 250 : 5000);
        // One attempt more than waits, each wait after the registration a "10" asks for, and
        // none after the last attempt.
        QStringList expected{u"send"_s};
        for (const qint64 wait : std::as_const(fixture.waits)) {
            if (answer == "10")
                expected << u"register"_s;
            expected << u"wait %1"_s.arg(wait) << u"send"_s;
        }
        QCOMPARE(fixture.steps(), expected);
        QCOMPARE(fixture.notTaken.size(), request == u"fetch" ? 0 : 1);
    }

    // A request taken after a few waits starts its successor's waits from the shortest again.
    void nextRequestStartsWithTheShortestWait()
    {
        BoundsFixture fixture;
        fixture.noteWaits();
        fixture.chat.scriptStatuses({status("6"), status("6"), status("6"), status("0"), status("6"), status("0")});
        modUtil::SayLine(u"first"_s);
        modUtil::SayLine(u"second"_s);
        QCOMPARE(fixture.waits, (QList<qint64>{5, 10, 20, 5}));
        QCOMPARE(fixture.notTaken, QStringList{});
    }

    // A chat client that never sends its log: Get Regs waits 5 seconds of the clock for it and
    // then tells the host so, with the figure.
    void chatLogIsWaitedForFiveSeconds()
    {
        ConsoleFixture fixture;
        fixture.chat.setDeliversLog(false);
        fixture.ui().Command1->setEnabled(true);
        const qint64 started = modUtil::ClockMs();

        ConsoleFixture::click(fixture.ui().Command1);

        QVERIFY(modUtil::ClockMs() - started >= 5000);
        QCOMPARE(fixture.boxes.count(RecordingMessageBoxes::Kind::Notice), 1);
        QVERIFY2(fixture.boxes.shown.constLast().text.contains(u"within 5 seconds"_s),
                 qPrintable(fixture.boxes.shown.constLast().text));
    }
};

QTEST_MAIN(BoundsTest)
#include "tst_bounds.moc"
