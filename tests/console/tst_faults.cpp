// A troubled chat client under a whole game, through the real window: whatever it does, every
// command ends within its bounds, the window stays usable, the lists are as the commands made
// them, the room hears nothing twice, and the host is told once, in one notice per kind of
// trouble, which lines the room did not hear.
#include "chat/modDAPI.h"
#include "console/ChatLinkNotices.h"
#include "window/NameList.h"
#include "support/ConsoleFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using Kind = RecordingMessageBoxes::Kind;

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void gameOverTroubledChatClient_data();
    void gameOverTroubledChatClient();
    void clickDuringBusyWaitIsHandled_data();
    void clickDuringBusyWaitIsHandled();
};

namespace {

// A click as the window system delivers it: queued, so it is handled only when the program
// next handles its events.
void postClick(QPushButton *button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

void TestFaults::gameOverTroubledChatClient_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("linesLost");   // the room hears none of the game's lines
    QTest::addColumn<bool>("attemptsRepeat"); // the chat client is asked again (busy answers)
    // Get Regs read the log and found Cy: the in-process chat client hands its log over with
    // every ask, whatever status it then answers.
    QTest::addColumn<bool>("cyJoins");

    QTest::newRow("busy for ever") << u"6"_qs << true << true << true;
    QTest::newRow("register again for ever") << u"10"_qs << true << true << true;
    QTest::newRow("refuses everything") << u"-1"_qs << true << false << true;
    QTest::newRow("reports no status") << u"silent"_qs << false << false << true;
    QTest::newRow("empty log") << u"empty log"_qs << false << false << false;
    QTest::newRow("log of only line breaks") << u"line breaks"_qs << false << false << false;
    QTest::newRow("leaves mid-game and comes back") << u"leaves"_qs << true << false << false;
}

void TestFaults::gameOverTroubledChatClient()
{
    QFETCH(QString, fault);
    QFETCH(bool, linesLost);
    QFETCH(bool, attemptsRepeat);
    QFETCH(bool, cyJoins);
    ConsoleFixture f;
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDraw}) {
        NameList::AddSorted(list, u"Ann"_qs);
        NameList::AddSorted(list, u"Bob"_qs);
    }
    for (QPushButton *button : {f.ui().Command1, f.ui().Command4, f.ui().Command5})
        button->setEnabled(true);
    f.setChatLog({u"Host: *** Starting Brimlow ***"_qs, u"ESP from Cy: $"_qs});
    modDAPI::link().maxRetryTime = std::chrono::milliseconds(300);
    modDAPI::link().stuckRetryTime = std::chrono::milliseconds(20);

    if (fault == u"6" || fault == u"10" || fault == u"-1")
        f.chat.setDefaultStatuses({fault.toLatin1()});
    else if (fault == u"silent")
        f.chat.setDefaultStatuses({});
    else if (fault == u"empty log")
        f.chat.setDeliveredLog(InProcessChatClient::deliveryOf({}));
    else if (fault == u"line breaks")
        f.chat.setDeliveredLog(QByteArray("\r\n").repeated(50) + QByteArray("\r\n\r\n\0", 5));
    else if (fault == u"leaves")
        f.chat.leave();

    QElapsedTimer clock;
    clock.start();
    ConsoleFixture::click(f.ui().Command4); // Say Lists
    ConsoleFixture::click(f.ui().Command5); // Draw Name
    ConsoleFixture::click(f.ui().Command1); // Get Regs
    if (fault == u"leaves") {
        f.chat.comeBack();
        ConsoleFixture::click(f.ui().Command4);
    }
    QVERIFY2(clock.elapsed() < 20000, "no command hangs past the bounds");

    QVERIFY(f.window->isEnabled());
    for (QPushButton *button : {f.ui().Command1, f.ui().Command4})
        QVERIFY2(button->isEnabled(), qPrintable(button->text() + u" is usable again"_qs));
    // Draw Name moved a name whether or not the room heard it.
    QCOMPARE(f.ui().lstDrawn->count(), 1);
    QCOMPARE(f.ui().lstAvatars->count() + f.ui().lstDrawn->count(), cyJoins ? 3 : 2);

    const QStringList said = f.transcript();
    if (!attemptsRepeat) {
        for (qsizetype i = 1; i < said.size(); ++i)
            QVERIFY2(said.at(i) != said.at(i - 1), qPrintable(u"said twice: "_qs + said.at(i)));
    }

    const QString notHeard = ChatLinkNotices::kNotHeardTitle;
    if (linesLost) {
        const QString told = f.boxes.lastText(notHeard);
        QVERIFY2(told.contains(u"The Next Player is..."_qs), qPrintable(told));
        QVERIFY2(told.contains(u"ESP to "_qs), qPrintable(told));
        // Updated in place while the game went on, never raised again as a new box.
        for (const RecordingMessageBoxes::Shown &box : std::as_const(f.boxes.shown)) {
            if (box.title == notHeard)
                QCOMPARE(box.kind, Kind::UpdatedNotice);
        }
    } else {
        QVERIFY2(!f.boxes.noticeTitles().contains(notHeard), qPrintable(f.boxes.lastText(notHeard)));
    }
    if (fault == u"leaves") {
        QCOMPARE(f.boxes.noticeTitles().count(ChatLinkNotices::kChatClientTitle), 1);
        QVERIFY(f.boxes.lastText(ChatLinkNotices::kChatClientTitle).contains(u"back"_qs));
        // Nothing reached the room while it was gone; after it came back, Say Lists did.
        QVERIFY2(!said.isEmpty(), "the lists were said once the chat client was back");
    }
    // Told once: no box is raised twice for the same trouble.
    for (const QString &title : f.boxes.noticeTitles()) {
        int raised = 0;
        for (const RecordingMessageBoxes::Shown &box : std::as_const(f.boxes.shown))
            raised += box.title == title && box.kind == Kind::Notice ? 1 : 0;
        QVERIFY2(raised <= 1, qPrintable(title));
    }
}

void TestFaults::clickDuringBusyWaitIsHandled_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("between"); // what the link does between the two attempts

    QTest::newRow("busy") << QByteArray("6") << QStringList{};
    QTest::newRow("register again") << QByteArray("10") << QStringList{u"register"_qs};
}

// The chat client does not take Draw Name's first line at once. While Brimlow waits to ask
// again, the host's click on Reset List is handled: its line is said in the wait, and the
// waiting line is sent again after it, and taken, and the draw goes on.
void TestFaults::clickDuringBusyWaitIsHandled()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, between);
    ConsoleFixture f;
    NameList::AddSorted(f.ui().lstAvatars, u"Ann"_qs);
    NameList::AddSorted(f.ui().lstDrawn, u"Bob"_qs);
    f.ui().Command5->setEnabled(true);
    f.ui().Command6->setEnabled(true);
    f.chat.scriptStatuses({{answer}});
    // Handled only once Brimlow handles events: not inside Draw Name's blocking request.
    postClick(f.ui().Command6);

    ConsoleFixture::click(f.ui().Command5);

    QStringList steps;
    for (const InProcessChatClient::Request &request : f.chat.requests()) {
        if (request.op == InProcessChatClient::Op::Register)
            steps << u"register"_qs;
        else if (request.op == InProcessChatClient::Op::Communicate)
            steps << request.textText();
    }
    const QStringList expected = QStringList{u"The Next Player is..."_qs} + between +
                                 QStringList{u"*** Players List Reset ***"_qs, u"The Next Player is..."_qs,
                                             u"Ann"_qs, u"Come on down!"_qs};
    QCOMPARE(steps, expected);
    // Reset List put Bob back; the draw then took the one name it had drawn.
    QCOMPARE(f.ui().lstDrawn->count(), 1);
    QCOMPARE(f.ui().lstAvatars->count(), 1);
    QVERIFY(!f.boxes.noticeTitles().contains(ChatLinkNotices::kNotHeardTitle));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
