// The subsystems as the window puts them together: what one folder's command leaves of
// another's state, and what the window hands the subsystems it makes.

#include "macros/MacroBoxes.h"
#include "support/ConsoleFixture.h"
#include "support/DuringPause.h"
#include "window/Twips.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

QString said(const QString &text)
{
    // Macro lines go out under no avatar name at all.
    return u"say||"_s + text;
}

// The part of the window's client area the host sees, in the client's coordinates.
QRect clientArea(ConsoleFixture &f)
{
    return f.window->centralWidget()->rect();
}

} // namespace

class TestAssembled : public QObject
{
    Q_OBJECT

private slots:
    void newGameKeepsTheDirection();
    void closingTheWindowEndsTheMacro();
    void editMacrosHidesTheDoorPrizeColumn();
};

void TestAssembled::newGameKeepsTheDirection()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuDirection);
    f.setChatLog({});
    ConsoleFixture::click(f.ui().Command2);
    QVERIFY(f.ui().Command16->isEnabled() && !f.ui().Command17->isEnabled());
}

void TestAssembled::closingTheWindowEndsTheMacro()
{
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    MacroBoxes::setText(*ui.txtText[1], u"one\r\ntwo\r\nthree"_s);
    duringPause(f, 1, [&] { f.window->close(); });

    ConsoleFixture::click(ui.cmdCommunicate[1]);

    QCOMPARE(f.transcript(), QStringList{said(u"one"_s)});
}

void TestAssembled::editMacrosHidesTheDoorPrizeColumn()
{
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    ConsoleFixture::trigger(ui.mnuDraw);
    QCOMPARE(ui.mnuDraw->text(), u"Hide Draw"_s);
    QVERIFY(clientArea(f).contains(ui.fra3->geometry()));

    ConsoleFixture::trigger(ui.mnuEdit);
    QVERIFY2(!clientArea(f).intersects(ui.Frame4->geometry()), "the narrow window hides the door-prize column");
    QVERIFY(clientArea(f).contains(ui.fra1->geometry()));
    QCOMPARE(ui.mnuDraw->text(), u"Hide Draw"_s);

    // Close keeps the width it finds, wide or narrow.
    Twips::applyWindowSize(*f.window, 7740, 9250);
    const int wide = f.window->width();
    ConsoleFixture::click(ui.Command29);
    QCOMPARE(f.window->width(), wide);
    QVERIFY(!clientArea(f).intersects(ui.fra1->geometry()));
}

QTEST_MAIN(TestAssembled)
#include "tst_assembled.moc"
