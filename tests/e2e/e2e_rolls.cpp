// Rolls with the two programs side by side: a roll in each built-in theme, attack 4 and the
// arrow, then a custom theme loaded from a file through the file dialog. The chat client's log
// must show every line, the 8-bit characters included, in order.

#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

class EndToEndRolls : public QObject
{
    Q_OBJECT

private slots:
    void rollsInEveryTheme()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString themeFile = folder.filePath(u"pirates.thm"_s);
        {
            QFile file(themeFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\"Theme Name\"\r\n\"Pirates\"\r\n"
                       "\"Attack 6\"\r\n\"6 - Broadside! \xB4\r\n\r\nAll hands roll!\r\n\r\n\r\nhost's note\"\r\n");
        }

        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY2(session.start(), qPrintable(session.error()));
        ChatClientControl &chat = session.chat();

        QVERIFY2(session.clickButton(u"Command10(13)"_s), qPrintable(session.error()));
        QVERIFY2(chat.waitForLogLine(u"Host: Your attacker is eliminated! WTG \u00B6"_s), qPrintable(session.error()));

        QVERIFY2(session.chooseMenu(u"Theme"_s, u"Combat!"_s), qPrintable(session.error()));
        QVERIFY2(session.clickButton(u"Command10(4)"_s), qPrintable(session.error()));
        QVERIFY2(chat.waitForLogLine(u"Host: Play will now continue in the opposite direction!"_s), qPrintable(session.error()));
        // Play now moves left: the left arrow is the enabled one.
        QVERIFY2(session.clickButton(u"Command16"_s), qPrintable(session.error()));
        QVERIFY2(chat.waitForLogLine(u"Host: <---- Play is moving to the left."_s), qPrintable(session.error()));

        // Load Custom selects Custom and asks for the file.
        const auto dialogOpen = [&session] {
            return session.runOnDisplay(u"xdotool"_s, {u"search"_s, u"--name"_s, u"^Load Theme$"_s});
        };
        QVERIFY2(session.chooseMenu(u"Theme"_s, u"Load Custom"_s), qPrintable(session.error()));
        QTRY_VERIFY_WITH_TIMEOUT(dialogOpen(), kPatientMs);
        // The dialog's window is there before its name box takes keys (as in e2e_macros).
        QVERIFY2(session.waitForKeyboardIn(u"Load Theme"_s), qPrintable(session.error()));
        QVERIFY2(session.typeText(themeFile), qPrintable(session.error()));
        // The name box lists the folder's files that match what is typed; a Return that the list
        // takes only picks the name, and a second one opens the file, as it does for a person.
        QTest::qWait(1000);
        QVERIFY2(session.pressKey(u"Return"_s), qPrintable(session.error()));
        if (!QTest::qWaitFor([&] { return !dialogOpen(); }, 3000))
            QVERIFY2(session.pressKey(u"Return"_s), qPrintable(session.error()));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogOpen(), kPatientMs);
        QVERIFY2(session.clickButton(u"Command10(6)"_s), qPrintable(session.error()));
        QVERIFY2(chat.waitForLogLine(u"Host: All hands roll!"_s), qPrintable(session.error()));
        QVERIFY2(session.clickButton(u"Command10(0)"_s), qPrintable(session.error()));
        QVERIFY2(chat.waitForLogLine(u"Host: It's your Attack! \u00B4 Roll your dice!"_s), qPrintable(session.error()));

        const QStringList expected{
            u"Host: 6 - \u00D0ragon Slayer! \u00B4"_s,
            u"Host: You have slain the mighty dragon! \u00B4"_s,
            u"Host: Your attacker is eliminated! WTG \u00B6"_s,
            u"Host: 4 - Ricochet! \u00B4"_s,
            u"Host: Play will now continue in the opposite direction!"_s,
            u"Host: <---- Play is moving to the left."_s,
            u"Host: 6 - Broadside! \u00B4"_s,
            u"Host: All hands roll!"_s,
            u"Host: It's your Attack! \u00B4 Roll your dice!"_s,
        };
        QCOMPARE(chat.log(), expected);
    }
};

QTEST_GUILESS_MAIN(EndToEndRolls)
#include "e2e_rolls.moc"
