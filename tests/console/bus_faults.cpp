// The fault table over the real chat client on a private bus: the real window, Brimlow's own
// bus client, and the chat client's stand-in told to misbehave through its control surface.
// Whatever it does, each command ends within its bounds, the window stays usable, the room's
// log holds no line twice, and the host is told plainly, once, what the room did not hear.
#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/ChatLinkNotices.h"
#include "console/frmBrimlow.h"
#include "support/ChatClientControl.h"
#include "support/ChatClientProcess.h"
#include "support/TestPrompts.h"
#include "support/WaitLimits.h"
#include "window/NameList.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using Kind = RecordingMessageBoxes::Kind;

class BusFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gameOverTroubledChatClient_data();
    void gameOverTroubledChatClient();

private:
    ChatClientProcess chatClient_{QStringLiteral(CHATCLIENT_BINARY)};
};

void BusFaultsTest::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "these tests need a session bus (dbus-run-session)");
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(chatClient_.start(), "the chat client did not come up on the bus");
}

void BusFaultsTest::gameOverTroubledChatClient_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("linesLost"); // the room may not have heard the game's lines
    QTest::addColumn<bool>("cyJoins");   // Get Regs read the log and found Cy

    QTest::newRow("busy for ever") << u"busy"_qs << true << false;
    // The stand-in answers "10" only until Brimlow registers again; "10" for ever is in tst_faults.
    QTest::newRow("register again") << u"register"_qs << false << true;
    QTest::newRow("refuses everything") << u"refuse"_qs << true << false;
    QTest::newRow("reports no status") << u"silent"_qs << false << true;
    QTest::newRow("answers late") << u"late"_qs << true << false;
    QTest::newRow("empty log") << u"empty log"_qs << false << false;
    QTest::newRow("leaves mid-game and comes back") << u"leaves"_qs << true << false;
}

void BusFaultsTest::gameOverTroubledChatClient()
{
    QFETCH(QString, fault);
    QFETCH(bool, linesLost);
    QFETCH(bool, cyJoins);
    if (!ChatClientProcess::onBus())
        QVERIFY(chatClient_.start());
    QString error;
    ChatClientControl chat(error);
    chat.open();
    QDBusMessage reset = QDBusMessage::createMethodCall(u"io.brimlow.ChatClient"_qs, u"/io/brimlow/ChatClient/Control"_qs,
                                                        u"io.brimlow.ChatClient.Control1"_qs, u"Reset"_qs);
    QDBusConnection::sessionBus().call(reset);

    modDAPI::Reset();
    modUtil::ResetPauses();
    modUtil::pauseClock().speed = 1000.0;
    constexpr int kTimeoutMs = 1500;
    BusChatClient bus(QDBusConnection::sessionBus(), kTimeoutMs);
    RecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    auto window = std::make_unique<frmBrimlow>(bus, boxes, dialogs);
    QVERIFY(window->Load());
    window->show();
    modDAPI::link().maxRetryTime = std::chrono::milliseconds(300);
    BrimlowControls &ui = window->ui;
    for (QListWidget *list : {ui.lstAvatars, ui.lstDraw}) {
        NameList::AddSorted(list, u"Ann"_qs);
        NameList::AddSorted(list, u"Bob"_qs);
    }
    QVERIFY(chat.setHostName(u"Host"_qs));
    QVERIFY(chat.say(u"Host"_qs, u"*** Starting Brimlow ***"_qs));
    QVERIFY(chat.espHost(u"Cy"_qs, u"$"_qs));

    if (fault == u"busy")
        QVERIFY(chat.setBusy(1000000));
    else if (fault == u"register")
        QVERIFY(chat.setRegisterAgain(true));
    else if (fault == u"refuse")
        QVERIFY(chat.setRefuse(true));
    else if (fault == u"silent")
        QVERIFY(chat.setSilent(true));
    else if (fault == u"late")
        QVERIFY(chat.setDelayMs(4000));
    else if (fault == u"empty log")
        QVERIFY(chat.clearLog());
    else if (fault == u"leaves") {
        chatClient_.stop();
        QTRY_VERIFY_WITH_TIMEOUT(boxes.noticeTitles().contains(ChatLinkNotices::kChatClientTitle), kPatientMs);
    }

    auto click = [&](QPushButton *button) {
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    QElapsedTimer clock;
    clock.start();
    click(ui.Command4); // Say Lists
    click(ui.Command5); // Draw Name
    click(ui.Command1); // Get Regs
    const qint64 took = clock.elapsed();
    if (fault == u"leaves") {
        QVERIFY2(took < 3000, "a chat client that has left is not waited for");
        QVERIFY(chatClient_.start());
        QTRY_VERIFY_WITH_TIMEOUT(boxes.lastText(ChatLinkNotices::kChatClientTitle).contains(u"back"_qs), kPatientMs);
        click(ui.Command4);
    }
    // The late chat client holds the first request for the time-out, each later one briefly.
    QVERIFY2(took < 20000, qPrintable(u"the commands took %1 ms"_qs.arg(took)));

    QVERIFY(window->isEnabled());
    QVERIFY(ui.Command1->isEnabled());
    QVERIFY(ui.Command4->isEnabled());
    QCOMPARE(ui.lstDrawn->count(), 1);
    QCOMPARE(ui.lstAvatars->count() + ui.lstDrawn->count(), cyJoins ? 3 : 2);

    if (fault == u"late")
        QVERIFY(chat.setDelayMs(0));
    if (fault == u"busy")
        QVERIFY(chat.setBusy(0));
    const QStringList log = chat.log();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A request sent again shows as the same line twice in a row; the game itself never says
    // one line twice in a row.
    for (qsizetype i = 1; i < log.size(); ++i)
        QVERIFY2(log.at(i) != log.at(i - 1), qPrintable(u"said twice: "_qs + log.at(i)));

    const QString notHeard = ChatLinkNotices::kNotHeardTitle;
    if (linesLost) {
        const QString told = boxes.lastText(notHeard);
        QVERIFY2(told.contains(u"The Next Player is..."_qs), qPrintable(told));
        for (const RecordingMessageBoxes::Shown &box : std::as_const(boxes.shown)) {
            if (box.title == notHeard)
                QCOMPARE(box.kind, Kind::UpdatedNotice);
        }
    } else {
        QVERIFY2(!boxes.noticeTitles().contains(notHeard), qPrintable(boxes.lastText(notHeard)));
    }
    for (const QString &title : boxes.noticeTitles()) {
        int raised = 0;
        for (const RecordingMessageBoxes::Shown &box : std::as_const(boxes.shown))
            raised += box.title == title && box.kind == Kind::Notice ? 1 : 0;
        QVERIFY2(raised <= 1, qPrintable(title));
    }
    window.reset();
    modDAPI::Reset();
    modUtil::ResetPauses();
}

QTEST_MAIN(BusFaultsTest)
#include "bus_faults.moc"
