// The always-on-top band: a window moves into it and out of it without being taken off the
// screen, so it keeps its place and size, and one not yet shown takes the band when it is.

#include "window/StayOnTop.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

class TestStayOnTop : public QObject
{
    Q_OBJECT

private slots:
    void movesBetweenBands_data();
    void movesBetweenBands();
};

void TestStayOnTop::movesBetweenBands_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<bool>("onTopBefore");
    QTest::addColumn<bool>("on");

    QTest::newRow("shown, onto the top") << true << false << true;
    QTest::newRow("shown, off the top") << true << true << false;
    QTest::newRow("shown, on top again") << true << true << true;
    QTest::newRow("not yet shown, onto the top") << false << false << true;
    QTest::newRow("not yet shown, off the top") << false << true << false;
}

void TestStayOnTop::movesBetweenBands()
{
    QFETCH(bool, shownFirst);
    QFETCH(bool, onTopBefore);
    QFETCH(bool, on);
    QWidget window;
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTopBefore);
    const QRect place(40, 50, 210, 130);
    window.setGeometry(place);
    const QWindow *before = nullptr;
    if (shownFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        before = window.windowHandle();
        QVERIFY(before);
    }

    modUtil::SetStayOnTop(&window, on);

    if (shownFirst) {
        // Taken off the screen and made anew, the window would flicker and could be placed anew.
        QVERIFY2(window.isVisible(), "the window was taken off the screen");
        QCOMPARE(window.windowHandle(), before);
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    QCOMPARE(window.geometry(), place);
}

QTEST_MAIN(TestStayOnTop)
#include "tst_stayontop.moc"
