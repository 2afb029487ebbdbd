// A macro written, said and saved with the two programs side by side, on a real display: the
// editor opened with Ctrl+E while the caret is in a one-line box (whose own Ctrl+E moves to the
// end of the line), the macro said into the chat client's room, and Ctrl+S saving the bank
// through the file dialog.

#include "support/E2eSession.h"
#include "support/TestFiles.h"
#include "support/WaitLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

int windowHeight(E2eSession &session)
{
    return session.screenshot().height();
}

} // namespace

class EndToEndMacros : public QObject
{
    Q_OBJECT

private slots:
    void writeSayAndSaveAMacro()
    {
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY2(session.start(), qPrintable(session.error()));
        const int closed = windowHeight(session);
        QVERIFY(closed > 0);

        QVERIFY2(session.chooseMenu(u"Macros"_s, u"Edit Macros"_s), qPrintable(session.error()));
        QTRY_VERIFY_WITH_TIMEOUT(windowHeight(session) > closed, kPatientMs);
        const int open = windowHeight(session);

        QVERIFY2(session.clickControl(u"txtLabel"_s, QPoint(10, 8)), qPrintable(session.error()));
        QVERIFY(session.typeText(u"Greeting"_s));
        QVERIFY2(session.clickButton(u"Command29"_s), qPrintable(session.error()));
        QTRY_COMPARE_WITH_TIMEOUT(windowHeight(session), closed, kPatientMs);

        // The caret is still in the label box, now below the window's edge.
        QVERIFY(session.pressKey(u"ctrl+e"_s));
        QTRY_COMPARE_WITH_TIMEOUT(windowHeight(session), open, kPatientMs);

        QVERIFY2(session.clickControl(u"txtText"_s, QPoint(100, 20)), qPrintable(session.error()));
        QVERIFY(session.typeText(u"Welcome to the game!"_s));
        QVERIFY(session.pressKey(u"Return"_s));
        QVERIFY(session.typeText(u"Good luck, everyone"_s));
        QVERIFY2(session.clickButton(u"cmdCommunicate(0)"_s), qPrintable(session.error()));
        QVERIFY2(session.chat().waitForLogLine(u"Host: Good luck, everyone"_s, kPatientMs), qPrintable(session.error()));
        const QStringList log = session.chat().log();
        const qsizetype first = log.indexOf(u"Host: Welcome to the game!"_s);
        QVERIFY2(first >= 0 && log.value(first + 1) == u"Host: Good luck, everyone"_s, qPrintable(log.join(u'\n')));

        // Ctrl+S from the macro's text box: the save dialog takes the file's name.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(u"bank"_s);
        QVERIFY(session.pressKey(u"ctrl+s"_s));
        QVERIFY2(session.waitForKeyboardIn(u"Save Macros"_s), qPrintable(session.error()));
        QVERIFY(session.typeText(path));
        QVERIFY(session.pressKey(u"Return"_s));
        const QString saved = path + u".mac"_s;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), kPatientMs);
        const QByteArray empty = QByteArrayLiteral("\"\"\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(contentsOf(saved),
                                  "\"Greeting\"\r\n" + empty.repeated(9) + "\"Welcome to the game!\r\nGood luck, everyone\"\r\n" +
                                      empty.repeated(9),
                                  kPatientMs);
    }
};

QTEST_GUILESS_MAIN(EndToEndMacros)
#include "e2e_macros.moc"
