// The beacon client against the tests' own beacon on loopback: the chain's info taken once and
// checked, a round awaited and checked, each bad answer named, the bases tried in turn; and
// the settings a host gives, with the file they are kept in.

#include "beacon/BeaconClient.h"
#include "beacon/BeaconSettings.h"
#include "support/TestBeacon.h"
#include "support/TestFiles.h"
#include "support/WaitLimits.h"

#include <QDateTime>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

// A chain whose rounds come every second, the latest a few seconds ago.
qint64 recentGenesis()
{
    // At a round a second, about a hundred rounds are already out, so a test can ask for a past
    // round as well as one just ahead.
    return QDateTime::currentSecsSinceEpoch() - 100;
}

BeaconSettings settingsFor(const QStringList &bases, const QString &chain)
{
    // Margin and limit stay at their defaults; the tests pass awaitRound() a deadline of their
    // own.
    BeaconSettings settings = BeaconSettings::defaults();
    settings.bases = bases;
    settings.chain = chain;
    return settings;
}

// A loopback port that nothing listens on.
QString deadBase()
{
    // Port 0 lets the system pick a free port. The server closes as it goes out of scope, which
    // leaves the returned port without a listener. An empty result means that listening failed,
    // and the caller has to check for it.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return {};
    return u"http://127.0.0.1:%1"_s.arg(server.serverPort());
}

// The reason a result holds, or nothing, for a message that must not throw.
template <typename Result>
QString whyNot(const Result &result)
{
    // std::get_if gives null when the variant holds something else, where std::get would throw.
    const QString *reason = std::get_if<QString>(&result);
    return reason ? *reason : QString();
}

} // namespace

// The answer column of badAnswers_data() carries this enum through Qt's meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TestBeacon::Answer)

class TestBeaconClient : public QObject
{
    Q_OBJECT

private slots:
    void aRoundIsAwaitedAndChecked()
    {
        TestBeacon beacon(recentGenesis(), 1);
        QVERIFY(beacon.listen());
        BeaconClient client(settingsFor({beacon.base()}, beacon.chain()));
        // The chain comes first: the round's number and its due time are both worked out from it.
        const auto chain = client.chain();
        QVERIFY2(std::holds_alternative<BeaconDraw::Chain>(chain), qPrintable(whyNot(chain)));
        QCOMPARE(std::get<BeaconDraw::Chain>(chain).genesis, beacon.genesis());
        // A round a moment ahead: asked for until it is out.
        const qint64 round = BeaconDraw::firstRoundFrom(std::get<BeaconDraw::Chain>(chain), client.nowMs() + 1500);
        // Round times are in whole seconds, the client's clock and deadlines in milliseconds,
        // hence the factor.
        const qint64 dueMs = BeaconDraw::timeOfRound(std::get<BeaconDraw::Chain>(chain), round) * 1000;
        const auto got = client.awaitRound(round, dueMs + 20'000);
        if (const auto *wrong = std::get_if<QString>(&got))
            QFAIL(qPrintable(*wrong));
        // A round handed over before its time would fail here, so the wait must really have lasted
        // until it was due.
        QVERIFY(client.nowMs() >= dueMs);
        // The test beacon derives randomness and signature from the round's number alone, so the
        // expected values need no second request.
        QCOMPARE(std::get<BeaconDraw::Round>(got).randomness, TestBeacon::randomnessOf(round));
        QCOMPARE(std::get<BeaconDraw::Round>(got).signature, TestBeacon::signatureOf(round));
    }

    // The reason column does two jobs: it is the text looked for in the refusal, and whether it is
    // empty decides in badAnswers() how long the wait may last.
    void badAnswers_data()
    {
        QTest::addColumn<TestBeacon::Answer>("answer");
        QTest::addColumn<qint64>("lateMs");
        QTest::addColumn<QString>("reason"); // empty: the round is taken, however long it takes
        QTest::newRow("late, within the limit") << TestBeacon::Answer::Good << qint64{1000} << QString();
        // A minute late against a limit of two seconds: the round never comes within the wait, so
        // the 404 is what gets reported.
        QTest::newRow("late, past the limit") << TestBeacon::Answer::Good << qint64{60'000} << u"answered HTTP 404"_s;
        QTest::newRow("never") << TestBeacon::Answer::Never << qint64{0} << u"answered HTTP 404"_s;
        QTest::newRow("a signature not hashing") << TestBeacon::Answer::BadSignature << qint64{0}
                                                 << u"not the SHA-256 of its signature"_s;
        QTest::newRow("another round") << TestBeacon::Answer::OtherRound << qint64{0} << u"answered round"_s;
        QTest::newRow("slow") << TestBeacon::Answer::Slow << qint64{0} << u"did not answer in time"_s;
        QTest::newRow("cut") << TestBeacon::Answer::Cut << qint64{0} << u"public/"_s;
        QTest::newRow("500") << TestBeacon::Answer::ServerError << qint64{0} << u"answered HTTP 500"_s;
    }

    // A round already due, with two seconds to come right (a round that does come has all the
    // time a busy machine needs): each bad answer is named, and the wait ends by its limit.
    void badAnswers()
    {
        QFETCH(TestBeacon::Answer, answer);
        QFETCH(qint64, lateMs);
        QFETCH(QString, reason);
        TestBeacon beacon(recentGenesis(), 1);
        QVERIFY(beacon.listen());
        // The fault is set before the client asks for anything, yet the chain must still be taken
        // below: in these rows only the rounds go wrong.
        beacon.setAnswer(answer);
        beacon.setLateMs(lateMs);
        BeaconClient client(settingsFor({beacon.base()}, beacon.chain()));
        const auto chain = client.chain();
        QVERIFY(std::holds_alternative<BeaconDraw::Chain>(chain));
        const qint64 round = BeaconDraw::firstRoundFrom(std::get<BeaconDraw::Chain>(chain), client.nowMs());
        // A row that expects a refusal gets two seconds past the due time: a round due at second
        // 1000 has its deadline at 1,002,000 ms. A row that expects the round gets kPatientMs
        // instead.
        const qint64 deadline =
            BeaconDraw::timeOfRound(std::get<BeaconDraw::Chain>(chain), round) * 1000 + (reason.isEmpty() ? kPatientMs : 2000);
        const auto got = client.awaitRound(round, deadline);
        if (reason.isEmpty()) {
            if (const auto *wrong = std::get_if<QString>(&got))
                QFAIL(qPrintable(*wrong));
            QCOMPARE(std::get<BeaconDraw::Round>(got).number, round);
            return;
        }
        // The variant is checked before std::get, which would throw on a round and hide the plain
        // message.
        QVERIFY2(std::holds_alternative<QString>(got), "a bad answer was taken for a round");
        QVERIFY2(std::get<QString>(got).contains(reason), qPrintable(std::get<QString>(got)));
        // Nothing came right before the limit, and the wait did not run on long past it.
        QVERIFY(client.nowMs() >= deadline);
    }

    // The bases fail in different ways, the first by refusing the connection and the second by
    // answering HTTP 500, so reaching the third shows that either failure leads on to the next.
    void basesAreTriedInTurn()
    {
        TestBeacon beacon(recentGenesis(), 1);
        QVERIFY(beacon.listen());
        TestBeacon broken(recentGenesis(), 1);
        QVERIFY(broken.listen());
        broken.setAnswer(TestBeacon::Answer::ServerError);
        const QString dead = deadBase();
        QVERIFY(!dead.isEmpty());
        // The slash added to the broken base checks that a trailing one does no harm: that beacon
        // must still recognise the round it is asked for.
        BeaconClient client(settingsFor({dead, broken.base() + u"/"_s, beacon.base()}, beacon.chain()));
        const auto chain = client.chain();
        QVERIFY2(std::holds_alternative<BeaconDraw::Chain>(chain), qPrintable(whyNot(chain)));
        // latestRoundAt() takes seconds, so the clock is divided by 1000. The round is already
        // out, which keeps waiting for its time out of this test.
        const qint64 round = BeaconDraw::latestRoundAt(std::get<BeaconDraw::Chain>(chain), client.nowMs() / 1000);
        const auto got = client.awaitRound(round, client.nowMs() + 20'000);
        if (const auto *wrong = std::get_if<QString>(&got))
            QFAIL(qPrintable(*wrong));
        // Exactly one entry in each list: the broken base is asked once and not again after its
        // failure, and the good one is asked once after it.
        QCOMPARE(broken.roundsAsked(), QList<qint64>{round});
        QCOMPARE(beacon.roundsAsked(), QList<qint64>{round});
    }

    void chainInfoOfAnotherChainIsRefused()
    {
        TestBeacon beacon(recentGenesis(), 1);
        QVERIFY(beacon.listen());
        // The beacon now reports a chain of sixty-four a's while the client is set to expect
        // beacon.chain(). The refusal has to quote the start of the hash that was reported.
        beacon.setInfoChain(QString(64, u'a'));
        BeaconClient client(settingsFor({beacon.base()}, beacon.chain()));
        const auto chain = client.chain();
        QVERIFY(std::holds_alternative<QString>(chain));
        QVERIFY2(std::get<QString>(chain).contains(u"is of chain aaaa"_s), qPrintable(whyNot(chain)));
        // With no chain, no round is asked for.
        QVERIFY(std::holds_alternative<QString>(client.awaitRound(1, client.nowMs() + 1000)));
        // The refusal must come from the client itself, without a round request reaching the
        // beacon.
        QVERIFY(beacon.roundsAsked().isEmpty());
    }

    // A closing program ends the wait for a round far ahead at once.
    void anAbandonedWaitEnds()
    {
        TestBeacon beacon(recentGenesis(), 1);
        QVERIFY(beacon.listen());
        BeaconClient client(settingsFor({beacon.base()}, beacon.chain()));
        bool closing = false;
        client.setAbandoned([&closing] { return closing; });
        // The timer runs in this same thread, so it can fire only if awaitRound() keeps events
        // flowing. A wait that blocked would never see `closing` turn true.
        QTimer::singleShot(200, &client, [&closing] { closing = true; });
        // The chain is put together by hand, so no request for its info is needed. At a round a
        // second, 3600 rounds ahead is an hour away, and the deadline of 3,700,000 ms lies beyond
        // that, so neither the round nor the limit can be what ends the wait.
        const qint64 round = BeaconDraw::latestRoundAt({beacon.chain(), beacon.genesis(), 1, {}, {}},
                                                       client.nowMs() / 1000) + 3600;
        const auto got = client.awaitRound(round, client.nowMs() + 3'700'000);
        QVERIFY(std::holds_alternative<QString>(got));
        QCOMPARE(std::get<QString>(got), u"Brimlow is closing"_s);
    }

    // The rows stand on both sides of one rule: HTTPS may go to any host, plain HTTP only to this
    // machine.
    void bases_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << u"https://api.drand.sh"_s << true;
        QTest::newRow("https with a path") << u"https://example.org/beacon/"_s << true;
        QTest::newRow("http on 127.0.0.1") << u"http://127.0.0.1:8080"_s << true;
        QTest::newRow("http on 127.3.4.5") << u"http://127.3.4.5:8080"_s << true;
        QTest::newRow("http on ::1") << u"http://[::1]:8080"_s << true;
        QTest::newRow("http on localhost") << u"http://localhost:8080"_s << true;
        QTest::newRow("http elsewhere") << u"http://api.drand.sh"_s << false;
        QTest::newRow("http on a LAN address") << u"http://192.168.1.2"_s << false;
        // This is a DNS name that can point to any machine, so comparing the start of the text
        // would wrongly let it through.
        QTest::newRow("http to a name that starts like loopback") << u"http://127.0.0.1.example.org"_s << false;
        QTest::newRow("ftp") << u"ftp://127.0.0.1"_s << false;
        QTest::newRow("no scheme") << u"api.drand.sh"_s << false;
        QTest::newRow("a query") << u"https://api.drand.sh?x=1"_s << false;
    }

    void bases()
    {
        QFETCH(QString, base);
        QFETCH(bool, allowed);
        const std::optional<QString> wrong = BeaconSettings::checkBase(base);
        // checkBase() returns the reason for a refusal and nothing for a base it accepts, so
        // having a value must be the opposite of `allowed`.
        QVERIFY2(wrong.has_value() != allowed, qPrintable(wrong.value_or(u"allowed"_s)));
    }

    void commandLineBases_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        // A usable URL stands before the bad one, so a check that stopped after the first would
        // miss it.
        QTest::newRow("a console run, plain HTTP elsewhere")
            << QStringList{u"--beacon-url"_s, u"https://api.drand.sh"_s, u"--beacon-url"_s, u"http://example.org"_s}
            << u"brimlow: --beacon-url: http://example.org is plain HTTP to another machine; only HTTPS is allowed there"_s;
        // A private address is still another machine, so plain HTTP is refused there too. The
        // record named here is not created by the test; the message must be about the URL, not
        // about the file.
        QTest::newRow("a check, plain HTTP elsewhere")
            << QStringList{u"--verify"_s, u"record.jsonl"_s, u"--fetch-beacon"_s, u"--beacon-url"_s, u"http://10.0.0.1"_s}
            << u"brimlow: --beacon-url: http://10.0.0.1 is plain HTTP to another machine; only HTTPS is allowed there"_s;
        // The option is the last argument, so no value follows it.
        QTest::newRow("a check, no URL") << QStringList{u"--verify"_s, u"record.jsonl"_s, u"--beacon-url"_s}
                                         << u"brimlow: --beacon-url needs the URL of a beacon"_s;
    }

    // A base that cannot be used ends the program before it opens a window or reads a file.
    void commandLineBases()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QProcess brimlow;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without a display, a run that went on to open a window has nowhere to open it. The
        // platform variable goes too, since a value such as offscreen, inherited from the test's
        // own surroundings, would hide that.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        brimlow.setProcessEnvironment(environment);
        brimlow.start(QStringLiteral(BRIMLOW_BINARY), arguments);
        QVERIFY(brimlow.waitForFinished(kPatientMs));
        QCOMPARE(brimlow.exitCode(), 2);
        // The whole of standard error is compared, less the line break at its end, so any further
        // warning fails the test as well.
        QCOMPARE(QString::fromLocal8Bit(brimlow.readAllStandardError()).trimmed(), said);
    }

    void settingsAreKept()
    {
        QTemporaryDir folder;
        // The data folder does not exist yet. The first load must take the missing file as the
        // defaults, and save() must create the folder before the second load can find anything.
        const QString path = folder.filePath(u"data/Beacon.json"_s);
        const auto none = BeaconSettings::load(path);
        QVERIFY(std::holds_alternative<BeaconSettings>(none));
        QCOMPARE(std::get<BeaconSettings>(none).bases, BeaconSettings::defaultBases());
        QCOMPARE(std::get<BeaconSettings>(none).chain, BeaconDraw::kQuicknetHash);
        QCOMPARE(std::get<BeaconSettings>(none).marginMs, qint64{10'000});
        QCOMPARE(std::get<BeaconSettings>(none).limitMs, qint64{30'000});

        BeaconSettings mine = settingsFor({u"http://127.0.0.1:9"_s, u"https://b.example"_s}, QString(64, u'c'));
        // Differs from the default of 10,000, so a load that fell back to the defaults would be
        // noticed.
        mine.marginMs = 1500;
        // A true result from save() means failure, hence the negation.
        QVERIFY(!mine.save(path));
        const auto read = BeaconSettings::load(path);
        QVERIFY(std::holds_alternative<BeaconSettings>(read));
        QCOMPARE(std::get<BeaconSettings>(read).bases, mine.bases);
        QCOMPARE(std::get<BeaconSettings>(read).chain, mine.chain);
        QCOMPARE(std::get<BeaconSettings>(read).marginMs, qint64{1500});
    }

    void unusableSettingsFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("bases = x") << u"not a JSON object"_s;
        // From here on each file gives a single key, so the reason found can only concern that
        // key.
        QTest::newRow("plain HTTP elsewhere") << QByteArray("{\"bases\":[\"http://example.org\"]}") << u"only HTTPS"_s;
        QTest::newRow("no base") << QByteArray("{\"bases\":[]}") << u"no beacon base"_s;
        // The chain has to be given by its hash; a readable name is refused.
        QTest::newRow("a chain that is no hash") << QByteArray("{\"chain\":\"quicknet\"}") << u"not a chain hash"_s;
        QTest::newRow("no limit") << QByteArray("{\"limit-ms\":0}") << u"margin or limit"_s;
    }

    void unusableSettingsFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"Beacon.json"_s);
        writeBytes(path, content);
        const auto read = BeaconSettings::load(path);
        // Unlike a missing file, which yields the defaults in settingsAreKept(), a file that is
        // there but unusable must give a reason and no settings, so a host's mistake is not
        // quietly replaced by the defaults.
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(std::get<QString>(read)));
    }
};

// These tests need an event loop for network, timers and processes but no windows, so the main
// function without a GUI is enough and they run without a display.
QTEST_GUILESS_MAIN(TestBeaconClient)
#include "tst_beaconclient.moc"
