// Brimlow started with no chat client to talk to: it says why in a box, shows no console and
// ends with a failure status once the host has read the box.

#include "support/E2eSession.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutAChatClientItEndsWithTheError()
    {
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY2(session.startBrimlowAlone(), qPrintable(session.error()));

        QTemporaryDir pictures;
        const QString shot = pictures.filePath(QStringLiteral("display.png"));
        QVERIFY2(session.saveScreenshotOfDisplay(shot), qPrintable(session.error()));
        const QImage display(shot);
        QVERIFY(!display.isNull());
        // The console's Players list (192, 0, 0) must be nowhere on the display.
        bool consoleShown = false;
        for (int y = 0; y < display.height() && !consoleShown; y += 2) {
            for (int x = 0; x < display.width() && !consoleShown; x += 2)
                consoleShown = QColor(display.pixel(x, y)) == QColor(192, 0, 0);
        }
        QVERIFY2(!consoleShown, "the console's window was shown although start-up failed");
        QVERIFY(session.brimlowRunning());

        QVERIFY2(session.pressKey(QStringLiteral("Return")), qPrintable(session.error()));
        QVERIFY2(session.waitForBrimlowToEnd(), "Brimlow did not end after its error box");
        QCOMPARE(session.brimlowExitCode(), 1);
    }
};

QTEST_MAIN(StartupTest)
#include "e2e_startup.moc"
