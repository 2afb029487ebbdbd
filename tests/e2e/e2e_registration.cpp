// Brimlow and the chat client as two programs on a private bus and display: the host clicks
// Brimlow's window, the players speak through the chat client, and the room's log shows what
// Brimlow said. The cases run in order on one session, as one game.

#include "support/E2eSession.h"

#include <QTest>

#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

class EndToEndRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newGameSaysTheStartMarkers();
    void playersRegisterWithGetRegs();
    void busyChatClientStillHearsEachAnswerOnce();
    void autoRegFromTheSettingsMenu();
    void exitFromTheFileMenuEndsBrimlow();

private:
    std::unique_ptr<E2eSession> session_;
};

void EndToEndRegistration::initTestCase()
{
    session_ = std::make_unique<E2eSession>(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    QVERIFY2(session_->start(), qPrintable(session_->error()));
}

void EndToEndRegistration::newGameSaysTheStartMarkers()
{
    QVERIFY2(session_->clickButton(QStringLiteral("Command2")), qPrintable(session_->error()));

    // The chat client names the host's lines after the host's avatar, "Host" by default.
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("Host: *** Starting Brimlow ***"), 15000, 2),
             qPrintable(session_->error()));
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("Host: Your Host is: Host")), qPrintable(session_->error()));
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("Host: Please ESP me a $ to get on the list!")),
             qPrintable(session_->error()));
}

void EndToEndRegistration::playersRegisterWithGetRegs()
{
    // One plain name and one whose first character is an 8-bit byte (D0) on both sides.
    QVERIFY(session_->chat().espHost(QStringLiteral("Bob"), QStringLiteral("$")));
    QVERIFY(session_->chat().espHost(QStringLiteral("\u00D0an"), QStringLiteral("$")));
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("ESP from Bob: $")), qPrintable(session_->error()));

    QVERIFY2(session_->clickButton(QStringLiteral("Command1")), qPrintable(session_->error()));

    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("ESP to Bob: Gotcha!")), qPrintable(session_->error()));
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("ESP to \u00D0an: Gotcha!")), qPrintable(session_->error()));
}

void EndToEndRegistration::busyChatClientStillHearsEachAnswerOnce()
{
    const qsizetype busyBefore = session_->chat().requests().filter(QStringLiteral("-> 6")).size();
    QVERIFY(session_->chat().setBusy(3));
    QVERIFY(session_->chat().espHost(QStringLiteral("Cy"), QStringLiteral("$")));

    QVERIFY2(session_->clickButton(QStringLiteral("Command1")), qPrintable(session_->error()));

    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("ESP to Cy: Gotcha!")), qPrintable(session_->error()));
    // Brimlow asked again at each busy answer, and the answer was said once.
    QCOMPARE(session_->chat().requests().filter(QStringLiteral("-> 6")).size() - busyBefore, 3);
    QCOMPARE(session_->chat().log().count(QStringLiteral("ESP to Cy: Gotcha!")), 1);
    QCOMPARE(session_->chat().log().count(QStringLiteral("ESP to Bob: Gotcha!")), 1);
}

void EndToEndRegistration::autoRegFromTheSettingsMenu()
{
    // Checking AutoReg collects at once, then every ten seconds.
    QVERIFY(session_->chat().espHost(QStringLiteral("Dee"), QStringLiteral("$")));
    QVERIFY2(session_->chooseMenu(QStringLiteral("Settings"), QStringLiteral("AutoReg")), qPrintable(session_->error()));
    QVERIFY2(session_->chat().waitForLogLine(QStringLiteral("ESP to Dee: Gotcha!")), qPrintable(session_->error()));

    QVERIFY2(session_->chooseMenu(QStringLiteral("Settings"), QStringLiteral("AutoReg")), qPrintable(session_->error()));
}

void EndToEndRegistration::exitFromTheFileMenuEndsBrimlow()
{
    QVERIFY2(session_->chooseMenu(QStringLiteral("File"), QStringLiteral("Exit")), qPrintable(session_->error()));
    QVERIFY2(session_->waitForBrimlowToEnd(), qPrintable(session_->error()));
    QCOMPARE(session_->brimlowExitCode(), 0);
}

QTEST_GUILESS_MAIN(EndToEndRegistration)
#include "e2e_registration.moc"
