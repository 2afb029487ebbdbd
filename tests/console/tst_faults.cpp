// A troubled chat client under a whole game, through the real window: whatever it does, every
// command ends within its bounds, the window stays usable, the lists are as the commands made
// them, the room hears nothing twice, and the host is told once, in one notice per kind of
// trouble, which lines the room did not hear.
#include "chat/modDAPI.h"
#include "console/ChatLinkNotices.h"
#include "window/NameList.h"
#include "support/ConsoleFixture.h"

#include <QElapsedTimer>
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
};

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

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
