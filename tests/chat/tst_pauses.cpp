// PauseSeconds and WaitForChatLog: they wait on the pause clock, end on time (also across
// midnight), nest, and all end at once when the program closes. That the window goes on
// handling its events meanwhile is tried with a window, in tests/window.

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "support/InProcessChatClient.h"
#include "support/WaitLimits.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr double kFast = 1000.0;
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
// On this clock an hour lasts ten real seconds: a wait that fails to end shows as a slow
// failure rather than a hang.
constexpr double kHourInTenSeconds = 360.0;
constexpr double kHour = 3600.0;

// A fresh pause clock at the given speed, and a fresh chat link on an in-process chat client.
struct PauseFixture
{
    explicit PauseFixture(double speed = kFast)
    {
        modUtil::ResetPauses();
        modUtil::pauseClock().speed = speed;
        modDAPI::Reset();
        modDAPI::Connect(chat, QStringLiteral("brimlow"));
    }
    ~PauseFixture()
    {
        modUtil::ResetPauses();
        modDAPI::Reset();
    }

    InProcessChatClient chat;
};

// Clock milliseconds that a call took.
template <typename Call>
qint64 clockMsOf(Call call)
{
    const qint64 start = modUtil::ClockMs();
    call();
    return modUtil::ClockMs() - start;
}

} // namespace

class TestPauses : public QObject
{
    Q_OBJECT

private slots:
    void zeroOrLessHandlesNoEvent_data();
    void zeroOrLessHandlesNoEvent();
    void endsOnTime_data();
    void endsOnTime();
    void shortPausesOnFastClockAreNotStretched();
    void nestedPauses_data();
    void nestedPauses();
    void endAllPausesEndsRunningWaits_data();
    void endAllPausesEndsRunningWaits();
    void pausesAfterEndAllPausesReturnAtOnce();

    void waitForChatLog_data();
    void waitForChatLog();
};

void TestPauses::zeroOrLessHandlesNoEvent_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("byTimer"); // a 0-ms timer rather than a posted event

    QTest::newRow("0, posted event") << 0.0 << false;
    QTest::newRow("0, zero timer") << 0.0 << true;
    QTest::newRow("-1, posted event") << -1.0 << false;
    QTest::newRow("-1, zero timer") << -1.0 << true;
    QTest::newRow("not a number, posted event") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestPauses::zeroOrLessHandlesNoEvent()
{
    QFETCH(double, seconds);
    QFETCH(bool, byTimer);
    PauseFixture fixture(1.0);
    bool ran = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&ran] { ran = true; });
    if (byTimer)
        timer.start(0);
    else
        QMetaObject::invokeMethod(&timer, [&ran] { ran = true; }, Qt::QueuedConnection);

    modUtil::PauseSeconds(seconds);

    QVERIFY2(!ran, "the pause returned only after handling an event");
    QTRY_VERIFY2_WITH_TIMEOUT(ran, "the probe never runs, so the check above proves nothing", kPatientMs);
}

void TestPauses::endsOnTime_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<qint64>("clockStartMs");
    QTest::addColumn<double>("seconds");

    QTest::newRow("half a second, real clock") << 1.0 << qint64(0) << 0.5;
    QTest::newRow("half a second, fast clock") << kFast << qint64(0) << 0.5;
    QTest::newRow("half a second from a quarter second before midnight")
        << kFast << qint64(kDayMs - 250) << 0.5;
    QTest::newRow("half a second from a quarter second before the second midnight")
        << kFast << qint64(2 * kDayMs - 250) << 0.5;
    QTest::newRow("ten seconds, fast clock") << kFast << qint64(0) << 10.0;
}

void TestPauses::endsOnTime()
{
    QFETCH(double, speed);
    QFETCH(qint64, clockStartMs);
    QFETCH(double, seconds);
    PauseFixture fixture(speed);
    modUtil::pauseClock().offsetMs = clockStartMs;
    QElapsedTimer real;
    real.start();

    const qint64 tookMs = clockMsOf([seconds] { modUtil::PauseSeconds(seconds); });

    QVERIFY2(tookMs >= std::llround(seconds * 1000.0), qPrintable(QString::number(tookMs)));
    const double expectedRealMs = seconds * 1000.0 / speed;
    QVERIFY(real.nsecsElapsed() >= std::llround(expectedRealMs * 1.0e6));
    // Generous: only a pause that hangs or runs on for long fails here.
    QVERIFY2(real.elapsed() < expectedRealMs + 1000.0, qPrintable(QString::number(real.elapsed())));
}

// A real millisecond is a whole second on the fast clock: a pause must not wait in whole real
// milliseconds, or a quarter-second pause takes a second and the waits of a test drift apart.
// The best of a few tries is taken, so one slow moment of the machine does not fail the test.
void TestPauses::shortPausesOnFastClockAreNotStretched()
{
    PauseFixture fixture(kFast);
    qint64 best = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const qint64 tookMs = clockMsOf([] { modUtil::PauseSeconds(0.25); });
        QVERIFY(tookMs >= 250);
        best = std::min(best, tookMs);
    }
    QVERIFY2(best < 1000, qPrintable(QString::number(best)));
}

void TestPauses::nestedPauses_data()
{
    QTest::addColumn<double>("outerSeconds");
    QTest::addColumn<double>("innerSeconds");

    QTest::newRow("shorter pause inside") << 2.0 << 0.5;
    QTest::newRow("longer pause inside") << 0.5 << 2.0;
    QTest::newRow("zero pause inside") << 0.5 << 0.0;
}

// A handler that runs inside a pause may pause itself; the outer pause goes on after the
// inner one ends, and ends no earlier than its own time.
void TestPauses::nestedPauses()
{
    QFETCH(double, outerSeconds);
    QFETCH(double, innerSeconds);
    PauseFixture fixture(kFast);
    const qint64 start = modUtil::ClockMs();
    qint64 innerStartedMs = -1;
    qint64 innerEndedMs = -1;
    QTimer::singleShot(0, [&] {
        innerStartedMs = modUtil::ClockMs() - start;
        modUtil::PauseSeconds(innerSeconds);
        innerEndedMs = modUtil::ClockMs() - start;
    });

    modUtil::PauseSeconds(outerSeconds);
    const qint64 outerEndedMs = modUtil::ClockMs() - start;

    QVERIFY2(innerEndedMs >= 0, "the inner handler did not run to its end inside the pause");
    QVERIFY(innerEndedMs - innerStartedMs >= std::llround(innerSeconds * 1000.0));
    QVERIFY(outerEndedMs >= innerEndedMs);
    QVERIFY(outerEndedMs >= std::llround(outerSeconds * 1000.0));
}

void TestPauses::endAllPausesEndsRunningWaits_data()
{
    QTest::addColumn<int>("depth"); // how many waits are running inside one another
    QTest::addColumn<bool>("chatLog"); // the innermost wait is for the chat log

    QTest::newRow("one pause") << 1 << false;
    QTest::newRow("three nested pauses") << 3 << false;
    QTest::newRow("wait for the chat log") << 1 << true;
    QTest::newRow("wait for the chat log inside a pause") << 2 << true;
}

// Closing the window ends every wait in progress at once, however long it was to last.
void TestPauses::endAllPausesEndsRunningWaits()
{
    QFETCH(int, depth);
    QFETCH(bool, chatLog);
    PauseFixture fixture(kHourInTenSeconds);
    QList<int> ended;
    std::optional<bool> logArrived;
    std::function<void(int)> waitAt = [&](int level) {
        if (level < depth)
            QTimer::singleShot(0, [&, level] { waitAt(level + 1); });
        else
            QTimer::singleShot(20, [] { modUtil::EndAllPauses(); });
        if (chatLog && level == depth)
            logArrived = modUtil::WaitForChatLog(kHour);
        else
            modUtil::PauseSeconds(kHour);
        ended << level;
    };
    QElapsedTimer real;
    real.start();

    waitAt(1);

    QVERIFY2(real.elapsed() < 5000, qPrintable(QString::number(real.elapsed())));
    QCOMPARE(ended.size(), depth);
    QCOMPARE(ended.constFirst(), depth); // the innermost ends first, the outermost last
    QVERIFY(modUtil::PausesEnded());
    if (chatLog)
        QCOMPARE(logArrived, std::optional<bool>(false));
}

void TestPauses::pausesAfterEndAllPausesReturnAtOnce()
{
    PauseFixture fixture(kHourInTenSeconds);
    modDAPI::link().ChatLogText = QStringLiteral("Bob: hi");
    modUtil::EndAllPauses();
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    QElapsedTimer real;
    real.start();

    modUtil::PauseSeconds(kHour);
    const bool arrived = modUtil::WaitForChatLog(kHour);

    // An hour here lasts ten real seconds: half of that is far from returning at once, and far
    // beyond what a busy machine adds.
    QVERIFY(real.elapsed() < 5000);
    QVERIFY2(!ran, "a pause of a closing program handles no more events");
    QVERIFY2(!arrived, "a closing program's handler must stop, even when the log is there");
    QTRY_VERIFY_WITH_TIMEOUT(ran, kPatientMs);
}

void TestPauses::waitForChatLog_data()
{
    QTest::addColumn<double>("limitSeconds");
    QTest::addColumn<int>("fetchAfterMs"); // real ms until a nested handler fetches; -1 never
    QTest::addColumn<bool>("expected");

    QTest::newRow("fetched by a nested handler") << kHour << 0 << true;
    QTest::newRow("fetched a little later") << kHour << 30 << true;
    QTest::newRow("never comes") << 5.0 << -1 << false;
    QTest::newRow("limit of zero") << 0.0 << -1 << false;
}

void TestPauses::waitForChatLog()
{
    QFETCH(double, limitSeconds);
    QFETCH(int, fetchAfterMs);
    QFETCH(bool, expected);
    PauseFixture fixture(kFast);
    fixture.chat.setDeliveredLog(InProcessChatClient::deliveryOf({QStringLiteral("ESP from Bob: $")}));
    if (fetchAfterMs >= 0)
        QTimer::singleShot(fetchAfterMs, [] { modDAPI::FetchChatLog(); });
    QElapsedTimer real;
    real.start();

    bool arrived = false;
    const qint64 waitedMs = clockMsOf([&] { arrived = modUtil::WaitForChatLog(limitSeconds); });

    QCOMPARE(arrived, expected);
    if (expected) {
        QCOMPARE(modDAPI::link().ChatLogText, QStringLiteral("ESP from Bob: $"));
        QVERIFY2(real.elapsed() < 2000, "the wait goes on after the log has come");
    } else {
        QVERIFY(modDAPI::link().ChatLogText.isEmpty());
        QVERIFY(waitedMs >= std::llround(limitSeconds * 1000.0));
    }
}

QTEST_MAIN(TestPauses)
#include "tst_pauses.moc"
