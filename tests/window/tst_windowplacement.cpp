// Where the Game Record window opens: beside the console and clear of it and of the chat
// client's window, on the screens hosts have, and still somewhere sensible on a small one.

#include "window/WindowPlacement.h"

#include <QTest>

namespace {

const QSize kPreferred(760, 460);
const QSize kMinimum(480, 300);
// The console's narrow window at the screen's corner, where it opens without a window manager.
const QRect kConsole(0, 0, 252, 369);

} // namespace

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void opensClearOfBoth_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("spot");
        // The run command's virtual display: the only clear spot is under the console, left of
        // the chat client, and the window shrinks to it.
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << QRect(0, 377, 512, 423);
        // Room right of the chat client: larger than the one under the console.
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(1168, 0, 752, 460);
        QTest::newRow("2560x1440, whole size") << QRect(0, 0, 2560, 1440) << QRect(1168, 0, 760, 460);
        // A screen whose usable part starts below a panel.
        QTest::newRow("panel on top") << QRect(0, 30, 1920, 1050) << QRect(1168, 30, 752, 460);
    }

    void opensClearOfBoth()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, spot);
        const QRect console = kConsole.translated(screen.topLeft());
        const QRect chat = WindowPlacement::likelyChatClientArea(screen);
        const QRect placed = WindowPlacement::besideClearOf(screen, {console, chat}, kPreferred, kMinimum);
        QCOMPARE(placed, spot);
        QVERIFY(screen.contains(placed));
        QVERIFY(!placed.intersects(console));
        QVERIFY(!placed.intersects(chat));
    }

    // Where no spot clear of both is large enough, the console still stays clear: clicks meant
    // for it must not land in the record.
    void smallScreenKeepsTheConsoleClear_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("spot");
        QTest::newRow("1024x700") << QRect(0, 0, 1024, 700) << QRect(260, 0, 760, 460);
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(260, 0, 540, 460);
    }

    void smallScreenKeepsTheConsoleClear()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, spot);
        const QRect placed = WindowPlacement::besideClearOf(
            screen, {kConsole, WindowPlacement::likelyChatClientArea(screen)}, kPreferred, kMinimum);
        QCOMPARE(placed, spot);
        QVERIFY(!placed.intersects(kConsole));
    }

    // A screen the console nearly fills: the window goes to the screen's corner at a size the
    // screen can hold, rather than off it.
    void tinyScreenStaysOnIt()
    {
        const QRect screen(0, 0, 640, 400);
        const QRect console(0, 0, 600, 380);
        const QRect placed = WindowPlacement::besideClearOf(screen, {console}, kPreferred, kMinimum);
        QVERIFY(screen.contains(placed));
        QCOMPARE(placed.size(), QSize(640, 400));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
