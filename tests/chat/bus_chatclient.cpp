// The chat client's stand-in on a private session bus, called as Brimlow calls it: through
// BusChatClient and the chat link's retry, with players and faults set on the control surface.

#include "bus/ControlInterface.h"
#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "support/ChatClientProcess.h"
#include "support/WaitLimits.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

namespace {

const QString kApp = QStringLiteral("brimlow");
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

bool chatClientOnBus()
{
    return ChatClientProcess::onBus();
}

// Brimlow's bus client with a note of everything that crosses it, in order: the requests made
// ("Communicate", "Register", "GetAllText"), the statuses reported ("status 6"), the logs
// delivered and the messages told unasked.
class RecordingClient : public wadapi::ChatClient
{
public:
    explicit RecordingClient(int timeoutMs = BusChatClient::kDefaultTimeoutMs)
        : bus_(QDBusConnection::sessionBus(), timeoutMs)
    {
    }

    qint16 InitDDE(const QString &appName, wadapi::StatusCallback onStatus, wadapi::MessageCallback onMessage,
                   wadapi::AllTextCallback onAllText) override
    {
        return bus_.InitDDE(
            appName,
            [this, onStatus](const QByteArray &status) {
                events << QStringLiteral("status ") + QString::fromLatin1(status);
                onStatus(status);
            },
            [this, onMessage](const QByteArray &text, qint16 number, const QByteArray &text2) {
                messages << QStringLiteral("%1|%2|%3").arg(Codepage::toText(text)).arg(number).arg(Codepage::toText(text2));
                onMessage(text, number, text2);
            },
            [this, onAllText](const wadapi::LogDelivery &log) {
                events << QStringLiteral("log");
                deliveries << log.bytes.toByteArray();
                onAllText(log);
            });
    }
    void KillDDE() override { bus_.KillDDE(); }
    void SetPresenceCallback(wadapi::PresenceCallback onPresence) override
    {
        bus_.SetPresenceCallback([this, onPresence](bool present) {
            events << (present ? QStringLiteral("back") : QStringLiteral("gone"));
            onPresence(present);
        });
    }
    void DapiRegister(const QString &appName) override
    {
        events << QStringLiteral("Register");
        bus_.DapiRegister(appName);
    }
    void DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                         const QByteArray &text) override
    {
        events << QStringLiteral("Communicate");
        bus_.DapiCommunicate(appName, kind, avatar, text);
    }
    void DapiGetAllText(const QString &appName) override
    {
        events << QStringLiteral("GetAllText");
        bus_.DapiGetAllText(appName);
    }

    QStringList events;
    QStringList messages;
    QByteArrayList deliveries;

private:
    BusChatClient bus_;
};

QString crLfJoined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class BusChatClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void logHoldsWhatWasSaid_data();
    void logHoldsWhatWasSaid();
    void deliveryTrimsToExactlyTheLog_data();
    void deliveryTrimsToExactlyTheLog();
    void faults_data();
    void faults();
    void busyCountsDownOnlyOnBusyAnswers();
    void busyChatClientIsWaitedForWithEventsFlowing();
    void busyChatClientIsGivenUpOnAfterAFewAttempts();
    void windows1252BytesBothWays();
    void messageSignalReachesMessageCallback();
    void disconnectLetsTheProgramGo();
    void restartedChatClientIsConnectedAgain();
    void lateAnswersHoldOnlyTheFirstRequestLong();
    void connectRefusedFailsInit();
    void initFailsWithoutChatClient();
    void secondChatClientExitsWithPlainMessage();

private:
    QDBusInterface &control();
    QByteArrayList controlLog();
    // Connects a recording client through the chat link, as Brimlow's start-up does.
    std::unique_ptr<RecordingClient> connectBrimlow(int timeoutMs = BusChatClient::kDefaultTimeoutMs);
    void applyFault(const QString &fault);

    ChatClientProcess chatClient_{QStringLiteral(CHATCLIENT_BINARY)};
    std::unique_ptr<QDBusInterface> control_;
};

void BusChatClientTest::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "these tests need a session bus (dbus-run-session)");
    qDBusRegisterMetaType<QByteArrayList>();
    QVERIFY2(chatClient_.start(), "the chat client did not come up on the bus");
}

void BusChatClientTest::init()
{
    if (!chatClientOnBus())
        QVERIFY(chatClient_.start());
    modDAPI::Reset();
    modUtil::ResetPauses();
    QDBusReply<void> reset = control().call(QStringLiteral("Reset"));
    QVERIFY2(reset.isValid(), qPrintable(reset.error().message()));
}

void BusChatClientTest::cleanup()
{
    modDAPI::Reset();
}

QDBusInterface &BusChatClientTest::control()
{
    if (!control_)
        control_ = std::make_unique<QDBusInterface>(BusInterface::kService, ControlInterface::kPath,
                                                    ControlInterface::kInterface, QDBusConnection::sessionBus());
    return *control_;
}

QByteArrayList BusChatClientTest::controlLog()
{
    const QDBusReply<QByteArrayList> reply = control().call(QStringLiteral("Log"));
    if (!reply.isValid())
        qWarning("Log: %s", qPrintable(reply.error().message()));
    return reply.value();
}

std::unique_ptr<RecordingClient> BusChatClientTest::connectBrimlow(int timeoutMs)
{
    auto client = std::make_unique<RecordingClient>(timeoutMs);
    if (modDAPI::Connect(*client, kApp) != 0)
        return nullptr;
    return client;
}

// "busy 2", "register", "refuse", "silent", "delay 150".
void BusChatClientTest::applyFault(const QString &fault)
{
    const QStringList words = fault.split(QLatin1Char(' '));
    const QString &what = words.constFirst();
    QDBusMessage reply;
    if (what == u"busy")
        reply = control().call(QStringLiteral("SetBusy"), words.at(1).toInt());
    else if (what == u"register")
        reply = control().call(QStringLiteral("SetRegisterAgain"), true);
    else if (what == u"refuse")
        reply = control().call(QStringLiteral("SetRefuse"), true);
    else if (what == u"silent")
        reply = control().call(QStringLiteral("SetSilent"), true);
    else if (what == u"delay")
        reply = control().call(QStringLiteral("SetDelay"), words.at(1).toInt());
    else
        QFAIL(qPrintable(QStringLiteral("unknown fault ") + fault));
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void BusChatClientTest::logHoldsWhatWasSaid_data()
{
    // Steps: "say|avatar|text" is a room line of the host (SayLine passes "Orvick", macro lines
    // an empty avatar), "esp|avatar|text" a private message of the host, "room|avatar|text" and
    // "toHost|avatar|text" a player's room line and private message, "notice|text" a notice,
    // "host|name" the host's avatar name set at the chat client.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("host's room line: the avatar argument is not the speaker")
        << QStringList{QStringLiteral("say|Orvick|*** Starting Brimlow ***")}
        << QStringList{QStringLiteral("Host: *** Starting Brimlow ***")};
    QTest::newRow("host's room line with an empty avatar")
        << QStringList{QStringLiteral("say||Welcome to the game")}
        << QStringList{QStringLiteral("Host: Welcome to the game")};
    QTest::newRow("host's private message")
        << QStringList{QStringLiteral("esp|Bob|Gotcha!")} << QStringList{QStringLiteral("ESP to Bob: Gotcha!")};
    QTest::newRow("player's room line")
        << QStringList{QStringLiteral("room|Bob|hi all")} << QStringList{QStringLiteral("Bob: hi all")};
    QTest::newRow("player's private message to the host")
        << QStringList{QStringLiteral("toHost|Bob|$")} << QStringList{QStringLiteral("ESP from Bob: $")};
    QTest::newRow("notice")
        << QStringList{QStringLiteral("notice|Bob has entered the region.")}
        << QStringList{QStringLiteral("<system>: Bob has entered the region.")};
    QTest::newRow("host's name as set at the chat client")
        << QStringList{QStringLiteral("host|Zed Orvick"), QStringLiteral("say|Orvick|Hello")}
        << QStringList{QStringLiteral("Zed Orvick: Hello")};
    QTest::newRow("a registration, oldest line first")
        << QStringList{QStringLiteral("say|Orvick|*** Starting Brimlow ***"),
                       QStringLiteral("say|Orvick|*** Starting Brimlow ***"), QStringLiteral("room|Ann|hello"),
                       QStringLiteral("toHost|Bob|$"), QStringLiteral("esp|Bob|Gotcha!"),
                       QStringLiteral("notice|Cy has left the region.")}
        << QStringList{QStringLiteral("Host: *** Starting Brimlow ***"), QStringLiteral("Host: *** Starting Brimlow ***"),
                       QStringLiteral("Ann: hello"), QStringLiteral("ESP from Bob: $"),
                       QStringLiteral("ESP to Bob: Gotcha!"), QStringLiteral("<system>: Cy has left the region.")};
    QTest::newRow("a line break in a text does not start a line of its own")
        << QStringList{QStringLiteral("room|Bob|one\r\ntwo")} << QStringList{QStringLiteral("Bob: one  two")};
}

void BusChatClientTest::logHoldsWhatWasSaid()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);

    const auto client = connectBrimlow();
    QVERIFY(client);
    for (const QString &step : std::as_const(steps)) {
        const QStringList part = step.split(QLatin1Char('|'));
        const QString &what = part.at(0);
        if (what == u"say")
            modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, part.at(1), part.at(2));
        else if (what == u"esp")
            modUtil::EspLine(part.at(1), part.at(2));
        else if (what == u"room")
            control().call(QStringLiteral("Say"), Codepage::toBytes(part.at(1)), Codepage::toBytes(part.at(2)));
        else if (what == u"toHost")
            control().call(QStringLiteral("EspHost"), Codepage::toBytes(part.at(1)), Codepage::toBytes(part.at(2)));
        else if (what == u"notice")
            control().call(QStringLiteral("Notice"), Codepage::toBytes(part.at(1)));
        else if (what == u"host")
            control().call(QStringLiteral("SetHostName"), Codepage::toBytes(part.at(1)));
    }

    modDAPI::FetchChatLog();
    QCOMPARE(modDAPI::link().ChatLogText, crLfJoined(lines));
    QCOMPARE(modDAPI::link().DapiStatus, QStringLiteral("0"));

    QByteArrayList expectedBytes;
    for (const QString &line : std::as_const(lines))
        expectedBytes << Codepage::toBytes(line);
    QCOMPARE(controlLog(), expectedBytes);
}

void BusChatClientTest::deliveryTrimsToExactlyTheLog_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("chatLogText");

    QTest::newRow("one line") << QStringList{QStringLiteral("ESP from Bob: $")} << QStringLiteral("ESP from Bob: $");
    QTest::newRow("three lines")
        << QStringList{QStringLiteral("Host: a"), QStringLiteral("Bob: b"), QStringLiteral("ESP from Cy: $")}
        << QStringLiteral("Host: a\r\nBob: b\r\nESP from Cy: $");
    // The four characters before the NUL are the trailer's own, never the last line's.
    QTest::newRow("last line ends in four characters")
        << QStringList{QStringLiteral("Bob: abcd")} << QStringLiteral("Bob: abcd");
    QTest::newRow("last line ends in blanks")
        << QStringList{QStringLiteral("Bob: $    ")} << QStringLiteral("Bob: $    ");
    // With no line the NUL comes fifth, so nothing is cut: the text is not empty and a wait
    // for the log ends at once, and a walk over it meets an empty first line.
    QTest::newRow("empty log") << QStringList{} << QStringLiteral("\r\n\r\n") + QChar(u'\0');
}

void BusChatClientTest::deliveryTrimsToExactlyTheLog()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, chatLogText);

    const auto client = connectBrimlow();
    QVERIFY(client);
    for (const QString &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString speaker = line.left(colon);
        const QString text = line.mid(colon + 2);
        if (speaker.startsWith(QStringLiteral("ESP from ")))
            control().call(QStringLiteral("EspHost"), Codepage::toBytes(speaker.mid(9)), Codepage::toBytes(text));
        else
            control().call(QStringLiteral("Say"), Codepage::toBytes(speaker), Codepage::toBytes(text));
    }

    modDAPI::FetchChatLog();

    QCOMPARE(client->deliveries.size(), 1);
    const QByteArray raw = client->deliveries.constFirst();
    QByteArray expectedRaw = Codepage::toBytes(crLfJoined(lines));
    expectedRaw += kCrLf + kCrLf + '\0';
    QCOMPARE(raw, expectedRaw);
    QCOMPARE(raw.count('\0'), 1);
    QCOMPARE(modDAPI::link().ChatLogText, chatLogText);
}

void BusChatClientTest::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("request");   // "say" (SayLine) or "fetch" (FetchChatLog)
    QTest::addColumn<int>("timeoutMs");     // BusChatClient's time-out
    QTest::addColumn<QStringList>("events"); // what crossed the bus client, in order
    QTest::addColumn<bool>("arrived");       // the line is in the log, or the log reached Brimlow

    const QString say = QStringLiteral("say");
    const QString fetch = QStringLiteral("fetch");
    const int normal = BusChatClient::kDefaultTimeoutMs;
    const auto events = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(',')); };

    QTest::newRow("busy twice, a room line is sent three times")
        << QStringLiteral("busy 2") << say << normal
        << events("Communicate,status 6,Communicate,status 6,Communicate,status 0") << true;
    QTest::newRow("busy twice, the log is asked three times")
        << QStringLiteral("busy 2") << fetch << normal
        << events("GetAllText,status 6,GetAllText,status 6,GetAllText,log,status 0") << true;
    QTest::newRow("register again, then the room line is taken")
        << QStringLiteral("register") << say << normal
        << events("Communicate,status 10,Register,status 0,Communicate,status 0") << true;
    QTest::newRow("register again, then the log is delivered")
        << QStringLiteral("register") << fetch << normal
        << events("GetAllText,status 10,Register,status 0,GetAllText,log,status 0") << true;
    QTest::newRow("refused room line ends the request")
        << QStringLiteral("refuse") << say << normal << events("Communicate,status -1") << false;
    QTest::newRow("refused log request ends the request")
        << QStringLiteral("refuse") << fetch << normal << events("GetAllText,status -1") << false;
    // No status at all: the previous one decides, which right after start-up is the empty text.
    QTest::newRow("no status, the line is said once")
        << QStringLiteral("silent") << say << normal << events("Communicate") << true;
    QTest::newRow("no status, the log still comes")
        << QStringLiteral("silent") << fetch << normal << events("GetAllText,log") << true;
    QTest::newRow("slow answer within the time-out")
        << QStringLiteral("delay 150") << say << 3000 << events("Communicate,status 0") << true;
    // The chat client said the line; its answer came too late and counts as a refusal.
    QTest::newRow("slow answer past the time-out counts as refused")
        << QStringLiteral("delay 800") << say << 200 << events("Communicate,status -1") << true;
    QTest::newRow("slow log past the time-out counts as refused")
        << QStringLiteral("delay 800") << fetch << 200 << events("GetAllText,status -1") << false;
    // The program's own time-out is 5 seconds: an answer 3 seconds late is still waited for,
    // one 6 seconds late is not. Each is a second or more from the line, which a busy machine
    // does not make up.
    QTest::newRow("answer 3 s late, within the program's 5-second time-out")
        << QStringLiteral("delay 3000") << say << normal << events("Communicate,status 0") << true;
    QTest::newRow("answer 6 s late, past the program's 5-second time-out")
        << QStringLiteral("delay 6000") << say << normal << events("Communicate,status -1") << true;
}

void BusChatClientTest::faults()
{
    QFETCH(QString, fault);
    QFETCH(QString, request);
    QFETCH(int, timeoutMs);
    QFETCH(QStringList, events);
    QFETCH(bool, arrived);

    const auto client = connectBrimlow(timeoutMs);
    QVERIFY(client);
    const QString line = QStringLiteral("Roll the dice!");
    applyFault(fault);

    QElapsedTimer took;
    took.start();
    if (request == u"say")
        modUtil::SayLine(line);
    else
        modDAPI::FetchChatLog();
    const qint64 elapsed = took.elapsed();

    QCOMPARE(client->events, events);
    if (request == u"say") {
        const QByteArrayList expected =
            arrived ? QByteArrayList{QByteArrayLiteral("Host: Roll the dice!")} : QByteArrayList{};
        QCOMPARE(controlLog(), expected);
    } else {
        QCOMPARE(client->deliveries.isEmpty(), !arrived);
    }
    if (fault.startsWith(u"delay")) {
        const int delay = fault.mid(6).toInt();
        // The chat client's delay and the bus's time-out run on coarse timers, which may fire
        // up to 5% early.
        QVERIFY2(elapsed >= std::min(delay, timeoutMs) * 95 / 100 - 20, qPrintable(QString::number(elapsed)));
        // Let a late answer arrive and be dropped before the next case.
        QTest::qWait(std::max<qint64>(delay - elapsed, 0) + 100);
    }
}

void BusChatClientTest::busyCountsDownOnlyOnBusyAnswers()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    applyFault(QStringLiteral("busy 3"));

    modUtil::SayLine(QStringLiteral("one"));  // busy, busy, busy, taken
    modUtil::SayLine(QStringLiteral("two"));  // taken at once

    QCOMPARE(client->events.count(QStringLiteral("Communicate")), 5);
    QCOMPARE(client->events.count(QStringLiteral("status 6")), 3);
    QCOMPARE(controlLog(), (QByteArrayList{QByteArrayLiteral("Host: one"), QByteArrayLiteral("Host: two")}));
    const QDBusReply<QStringList> history = control().call(QStringLiteral("Requests"));
    QCOMPARE(history.value(), (QStringList{QStringLiteral("Connect brimlow -> 0"),
                                           QStringLiteral("Communicate brimlow -> 6"),
                                           QStringLiteral("Communicate brimlow -> 6"),
                                           QStringLiteral("Communicate brimlow -> 6"),
                                           QStringLiteral("Communicate brimlow -> 0"),
                                           QStringLiteral("Communicate brimlow -> 0")}));
}

// While the real chat client answers busy, Brimlow waits with its events flowing: a command
// queued before the line (as a click is) runs in the wait, its own line said there, and the
// waiting line is said after it, once. (The window's own click is tried in tst_faults.)
void BusChatClientTest::busyChatClientIsWaitedForWithEventsFlowing()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    applyFault(QStringLiteral("busy 3"));
    int handled = 0;
    QMetaObject::invokeMethod(
        this,
        [&handled] {
            ++handled;
            modUtil::SayLine(QStringLiteral("clicked"));
        },
        Qt::QueuedConnection);

    modUtil::SayLine(QStringLiteral("Roll the dice!"));

    QCOMPARE(handled, 1);
    QCOMPARE(controlLog(), (QByteArrayList{QByteArrayLiteral("Host: clicked"), QByteArrayLiteral("Host: Roll the dice!")}));
}

// A chat client busy for longer than the bound: the line is given up on, never said, and the
// chat client was asked only a few times (the waits grow), not in a loop.
void BusChatClientTest::busyChatClientIsGivenUpOnAfterAFewAttempts()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    QStringList notTaken;
    modDAPI::link().onNotTaken = [&notTaken](const QString &line) { notTaken << line; };
    // 5 + 10 + 20 + 40 + 80 + 100 ms of waits, then what is left of the 300: eight attempts,
    // one or two more when the requests themselves take time.
    modDAPI::link().maxRetryTime = std::chrono::milliseconds(300);
    applyFault(QStringLiteral("busy 1000000"));

    modUtil::SayLine(QStringLiteral("lost"));

    QCOMPARE(notTaken, QStringList{QStringLiteral("lost")});
    const int attempts = int(client->events.count(QStringLiteral("Communicate")));
    QVERIFY2(attempts >= 2 && attempts <= 10, qPrintable(QString::number(attempts)));
    applyFault(QStringLiteral("busy 0"));
    QVERIFY(!controlLog().contains(QByteArrayLiteral("Host: lost")));
}

void BusChatClientTest::windows1252BytesBothWays()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    const QString marks = QStringLiteral("\u00B4 \u00D0 \u00B8 \u00B1 \u00B0 \u00B6");
    const QByteArray markBytes = QByteArrayLiteral("\xB4 \xD0 \xB8 \xB1 \xB0 \xB6");

    // Brimlow to the room: each character is one byte of the line.
    modUtil::SayLine(marks);
    modUtil::EspLine(QStringLiteral("\u00D0an"), QStringLiteral("Gotcha!"));
    // A player to Brimlow: the bytes come back as those characters.
    control().call(QStringLiteral("EspHost"), QByteArrayLiteral("\xD0" "an"), QByteArray(markBytes));

    QCOMPARE(controlLog(), (QByteArrayList{QByteArrayLiteral("Host: ") + markBytes,
                                           QByteArrayLiteral("ESP to \xD0" "an: Gotcha!"),
                                           QByteArrayLiteral("ESP from \xD0" "an: ") + markBytes}));
    modDAPI::FetchChatLog();
    QCOMPARE(modDAPI::link().ChatLogText,
             crLfJoined({QStringLiteral("Host: ") + marks, QStringLiteral("ESP to \u00D0an: Gotcha!"),
                         QStringLiteral("ESP from \u00D0an: ") + marks}));
}

void BusChatClientTest::messageSignalReachesMessageCallback()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    control().call(QStringLiteral("SendMessage"), QByteArrayLiteral("Region \xB1"), QVariant::fromValue(qint16(7)),
                   QByteArrayLiteral("closing"));
    QTRY_COMPARE_WITH_TIMEOUT(client->messages, QStringList{QStringLiteral("Region \u00B1|7|closing")}, kPatientMs);
}

void BusChatClientTest::disconnectLetsTheProgramGo()
{
    auto client = connectBrimlow();
    QVERIFY(client);
    QCOMPARE(QDBusReply<QStringList>(control().call(QStringLiteral("Programs"))).value(), QStringList{kApp});

    modDAPI::Disconnect();
    modDAPI::Disconnect();
    QCOMPARE(QDBusReply<QStringList>(control().call(QStringLiteral("Programs"))).value(), QStringList{});

    // A program the chat client let go is asked to register before it is served again.
    client->DapiCommunicate(kApp, wadapi::kSayInRoom, QByteArrayLiteral("Orvick"), QByteArrayLiteral("late"));
    QCOMPARE(client->events, (QStringList{QStringLiteral("Communicate"), QStringLiteral("status 10")}));
    QCOMPARE(controlLog(), QByteArrayList{});
}

void BusChatClientTest::restartedChatClientIsConnectedAgain()
{
    const auto client = connectBrimlow();
    QVERIFY(client);
    QStringList toldHost;
    modDAPI::link().onNotTaken = [&](const QString &line) { toldHost << line; };
    chatClient_.stop();
    QTRY_COMPARE_WITH_TIMEOUT(client->events, QStringList{QStringLiteral("gone")}, kPatientMs);

    // Gone: a request fails at once, without waiting out the time-out, and nothing is sent.
    QElapsedTimer clock;
    clock.start();
    modUtil::SayLine(QStringLiteral("Nobody hears this"));
    // Waiting out the bus's 5-second time-out would take all of it; at once is far below.
    QVERIFY2(clock.elapsed() < 4000, "a request to a chat client that has left fails at once");
    QCOMPARE(client->events, QStringList{QStringLiteral("gone")});
    QCOMPARE(toldHost, QStringList{QStringLiteral("Nobody hears this")});

    // Back: Brimlow is connected to it again before it says anything, and says nothing twice.
    client->events.clear();
    QVERIFY(chatClient_.start());
    QTRY_COMPARE_WITH_TIMEOUT(client->events, QStringList{QStringLiteral("back")}, kPatientMs);
    QCOMPARE(QDBusReply<QStringList>(control().call(QStringLiteral("Programs"))).value(), QStringList{kApp});
    modUtil::SayLine(QStringLiteral("Still here"));

    QCOMPARE(client->events, (QStringList{QStringLiteral("back"), QStringLiteral("Communicate"),
                                          QStringLiteral("status 0")}));
    QCOMPARE(controlLog(), QByteArrayList{QByteArrayLiteral("Host: Still here")});
    QCOMPARE(toldHost.size(), 1);
}

void BusChatClientTest::lateAnswersHoldOnlyTheFirstRequestLong()
{
    constexpr int kTimeoutMs = 1500;
    const auto client = connectBrimlow(kTimeoutMs);
    QVERIFY(client);
    QStringList toldHost;
    modDAPI::link().onNotTaken = [&](const QString &line) { toldHost << line; };
    applyFault(QStringLiteral("delay 4000"));

    QElapsedTimer clock;
    clock.start();
    for (const QString &line : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
        modUtil::SayLine(line);
    const qint64 took = clock.elapsed();

    QVERIFY2(took < kTimeoutMs + 2 * BusChatClient::kLateTimeoutMs + 1000, qPrintable(QString::number(took)));
    QCOMPARE(toldHost, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    // Each was carried out once: a late answer is not a reason to say it again.
    QCOMPARE(controlLog(), (QByteArrayList{QByteArrayLiteral("Host: one"), QByteArrayLiteral("Host: two"),
                                           QByteArrayLiteral("Host: three")}));

    // Answered in time again: the short wait ends with it.
    applyFault(QStringLiteral("delay 0"));
    modUtil::SayLine(QStringLiteral("four"));
    QCOMPARE(toldHost.size(), 3);
    QCOMPARE(modDAPI::link().DapiStatus, QStringLiteral("0"));
}

void BusChatClientTest::connectRefusedFailsInit()
{
    control().call(QStringLiteral("SetConnectResult"), QVariant::fromValue(qint16(3)));
    RecordingClient client;
    QCOMPARE(modDAPI::Connect(client, kApp), qint16(3));
    QCOMPARE(QDBusReply<QStringList>(control().call(QStringLiteral("Programs"))).value(), QStringList{});
}

void BusChatClientTest::initFailsWithoutChatClient()
{
    chatClient_.stop();
    RecordingClient client;
    QElapsedTimer took;
    took.start();
    QVERIFY(modDAPI::Connect(client, kApp) != 0);
    // Start-up learns at once that nobody is there; it does not wait out the time-out.
    QVERIFY2(took.elapsed() < BusChatClient::kDefaultTimeoutMs / 2, qPrintable(QString::number(took.elapsed())));
}

void BusChatClientTest::secondChatClientExitsWithPlainMessage()
{
    QProcess second;
    second.start(QStringLiteral(CHATCLIENT_BINARY), QStringList{});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY(second.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("already owns io.brimlow.ChatClient")), qPrintable(said));

    // The first one still serves the room.
    const auto client = connectBrimlow();
    QVERIFY(client);
    modUtil::SayLine(QStringLiteral("Still mine"));
    QCOMPARE(controlLog(), QByteArrayList{QByteArrayLiteral("Host: Still mine")});
}

QTEST_GUILESS_MAIN(BusChatClientTest)
#include "bus_chatclient.moc"
