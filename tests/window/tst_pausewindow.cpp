// A pause with a window up: the window's click, a timer and a queued call are each handled
// while PauseSeconds waits, and none of them ends the wait early.

#include "support/ChatFixture.h"
#include "chat/modUtil.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr double kFast = 1000.0;

// Posts a mouse click (press and release) to a button, as the window system would.
void postClick(QPushButton &button)
{
    const QPointF centre = QRectF(button.rect()).center();
    const QPointF global = button.mapToGlobal(centre);
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

} // namespace

class TestPauseWindow : public QObject
{
    Q_OBJECT

private slots:
    void handlesEventsWhileWaiting_data();
    void handlesEventsWhileWaiting();
};

void TestPauseWindow::handlesEventsWhileWaiting_data()
{
    QTest::addColumn<QString>("event");

    QTest::newRow("posted click") << QStringLiteral("click");
    QTest::newRow("timer after 5 ms") << QStringLiteral("timer");
    QTest::newRow("queued call") << QStringLiteral("queued");
}

void TestPauseWindow::handlesEventsWhileWaiting()
{
    QFETCH(QString, event);
    ChatFixture fixture(kFast);
    QPushButton button(QStringLiteral("Get Regs"));
    button.resize(80, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    qint64 handledAtMs = -1;
    const qint64 start = modUtil::ClockMs();
    auto handler = [&] { handledAtMs = modUtil::ClockMs() - start; };
    QObject::connect(&button, &QPushButton::clicked, handler);
    if (event == QStringLiteral("click"))
        postClick(button);
    else if (event == QStringLiteral("timer"))
        QTimer::singleShot(5, &button, handler);
    else
        QMetaObject::invokeMethod(&button, handler, Qt::QueuedConnection);

    modUtil::PauseSeconds(100.0);
    const qint64 pausedMs = modUtil::ClockMs() - start;

    QVERIFY2(handledAtMs >= 0, "the event was not handled during the pause");
    QVERIFY(handledAtMs < pausedMs);
    QVERIFY2(pausedMs >= 100'000, "handling an event must not end the pause early");
}

QTEST_MAIN(TestPauseWindow)
#include "tst_pausewindow.moc"
