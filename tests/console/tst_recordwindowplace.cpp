// The Game Record window as File > Game Record... opens it: beside the console and never over
// it (clicks meant for the console would land in the record's table), on the screen, and in
// the console's dark face like the program's other windows.

#include "console/GameRecordWindow.h"
#include "support/ConsoleFixture.h"
#include "window/WindowLook.h"

#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

class RecordWindowPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void opensBesideTheConsole()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        const QRect console = f.window->frameGeometry();
        const QRect record = shown->frameGeometry();
        QVERIFY2(!record.intersects(console), qPrintable(QStringLiteral("the record at %1,%2 %3x%4 covers the console")
                                                             .arg(record.x()).arg(record.y())
                                                             .arg(record.width()).arg(record.height())));
        const QRect screen = f.window->screen()->availableGeometry();
        QVERIFY2(screen.contains(record), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(record.x()).arg(record.y()).arg(record.width()).arg(record.height()).arg(screen.width()).arg(screen.height())));
        // Shrunk to fit beside the console, it still shows a table one can read.
        QVERIFY(record.width() >= 480 && record.height() >= 300);

        // Opened again, it stays where the host may have moved it.
        shown->move(record.topLeft() + QPoint(5, 5));
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        QCOMPARE(shown->pos(), record.topLeft() + QPoint(5, 5));
    }

    void wearsTheConsolesLook()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QVERIFY(shown);
        QCOMPARE(shown->palette().color(QPalette::Window), WindowLook::kBackground);
        QCOMPARE(shown->tblEvents->palette().color(QPalette::Base), WindowLook::kBackground);
        QCOMPARE(WindowLook::faceColour(shown->cmdSaveCsv), WindowLook::kButtonFill);
        QCOMPARE(shown->font().families().constFirst(), WindowLook::plainFont().families().constFirst());
    }
};

QTEST_MAIN(RecordWindowPlaceTest)
#include "tst_recordwindowplace.moc"
