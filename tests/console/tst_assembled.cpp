// The subsystems as the window puts them together: what one folder's command leaves of
// another's state, and what the window hands the subsystems it makes.

#include "chat/modUtil.h"
#include "macros/MacroBoxes.h"
#include "rolls/frmCustom.h"
#include "support/ConsoleFixture.h"
#include "support/DuringPause.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"
#include "window/NameList.h"
#include "window/Twips.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using Transcript::pause;
using Transcript::say;

namespace {

// The field between the two bars is empty, so said("one") gives "say||one", where a line under an
// avatar reads "say|Orvick|Ann".
QString said(const QString &text)
{
    // Macro lines go out under no avatar name at all.
    return u"say||"_s + text;
}

// The part of the window's client area the host sees, in the client's coordinates.
QRect clientArea(ConsoleFixture &f)
{
    // rect() starts at (0, 0), so it can be compared directly with the geometry() of a control
    // that sits straight on the central widget.
    return f.window->centralWidget()->rect();
}

} // namespace

// Each test builds its own ConsoleFixture, so window state does not pass between them. The
// recovery file lies outside the fixture, which is why the tests that check for it remove it
// first.
class TestAssembled : public QObject
{
    Q_OBJECT

private slots:
    void newGameKeepsTheDirection();
    void windowHandsItsQueries();
    void delayChangedDuringAnAnnouncement();
    void closingTheWindowEndsTheMacro();
    void editMacrosHidesTheDoorPrizeColumn();
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row.
    void startDraw_data();
    void startDraw();
    void drawColumnBesideTheMacroEditor_data();
    void drawColumnBesideTheMacroEditor();
};

void TestAssembled::newGameKeepsTheDirection()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuDirection);
    f.setChatLog({});
    ConsoleFixture::click(f.ui().Command2);
    // Both buttons are checked, so a New Game that left the two alike would fail as well.
    QVERIFY(f.ui().Command16->isEnabled() && !f.ui().Command17->isEnabled());
}

void TestAssembled::closingTheWindowEndsTheMacro()
{
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    MacroBoxes::setText(*ui.txtText[1], u"one\r\ntwo\r\nthree"_s);
    // Set up before the click, because the macro runs, pauses included, inside that click.
    duringPause(f, 1, [&] { f.window->close(); });

    ConsoleFixture::click(ui.cmdCommunicate[1]);

    // Of the three lines only the one before the pause is out; "two" and "three" must not follow
    // once the window is closed.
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
    // intersects() is stricter than a negated contains(): a column still partly in view fails
    // here.
    QVERIFY2(!clientArea(f).intersects(ui.Frame4->geometry()), "the narrow window hides the door-prize column");
    QVERIFY(clientArea(f).contains(ui.fra1->geometry()));
    // The caption still says "Hide Draw" although the column is now out of sight; the menu rows
    // further down depend on this.
    QCOMPARE(ui.mnuDraw->text(), u"Hide Draw"_s);

    // Close keeps the width it finds, wide or narrow.
    Twips::applyWindowSize(*f.window, 7740, 9250);
    const int wide = f.window->width();
    ConsoleFixture::click(ui.Command29);
    QCOMPARE(f.window->width(), wide);
    QVERIFY(!clientArea(f).intersects(ui.fra1->geometry()));
}

void TestAssembled::startDraw_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("customName"); // in the theme editor's Theme Name box
    QTest::addColumn<QString>("themeLine");
    // The two built-in themes also get "Pirates" in the Theme Name box, so a theme line that
    // wrongly took its name from the box would show up.
    QTest::newRow("Scorvane") << u"mnuScorvane"_s << u"Pirates"_s << u"If you were Reg'd for Scorvane..."_s;
    QTest::newRow("Combat!") << u"mnuCombat"_s << u"Pirates"_s << u"If you were Reg'd for Combat!..."_s;
    QTest::newRow("Custom, named") << u"mnuCustom"_s << u"Pirates"_s << u"If you were Reg'd for Pirates..."_s;
    // An empty name is not replaced by anything: the space before the dots stays, giving "for
    // ...".
    QTest::newRow("Custom, no name") << u"mnuCustom"_s << QString() << u"If you were Reg'd for ..."_s;
}

// Start Draw names the theme the theme editor answers.
void TestAssembled::startDraw()
{
    QFETCH(QString, entry);
    QFETCH(QString, customName);
    QFETCH(QString, themeLine);
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    putNames(ui.lstDraw, {u"Ann"_s});
    // The fixed waits do not follow the Delay setting.
    ConsoleFixture::trigger(ui.mnuDelay2);
    // Removed just before the command, so that the file found at the end can only come from Start
    // Draw.
    QFile::remove(recoveryPath());
    auto *editor = f.window->findChild<frmCustom *>();
    QVERIFY(editor);
    editor->ThemeName->setText(customName);
    // The row gives the menu entry's object name. The entry is chosen after the name is typed and
    // before the draw starts.
    ConsoleFixture::trigger(f.window->findChild<QAction *>(entry));

    ConsoleFixture::click(ui.Command14);

    const QString p = pause(0.5);
    // Five lines with four pauses of 0.5 between them and none after the last. Had the waits
    // followed the Delay chosen above, they would read 2.
    QCOMPARE(f.transcript(true),
             (QStringList{say(u"It's time to give away some Door Prizes!"_s), p, say(u"----------"_s), p,
                          say(themeLine), p, say(u"You are already Reg'd for the DP Draw!"_s), p,
                          say(u"----------"_s)}));
    // Start Draw only announces: Ann is still on the list afterwards.
    QCOMPARE(NameList::Names(ui.lstDraw), QStringList{u"Ann"_s});
    QVERIFY2(QFile::exists(recoveryPath()), "Start Draw saves");
    QVERIFY(ui.Command14->isEnabled());
}

// The door-prize column and the macro editor share the window's size.
void TestAssembled::drawColumnBesideTheMacroEditor_data()
{
    // The three lists run in parallel: captions[i] and sizes[i] are what the window must show
    // after steps[i], so they need an entry for every step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<QSize>>("sizes");

    const QSize narrow = Twips::clientSize(3900, 6000);
    const QSize wide = Twips::clientSize(7740, 6000);
    const QSize tall = Twips::clientSize(3900, 9250);
    const QString show = u"DP Draw"_s;
    const QString hide = u"Hide Draw"_s;

    // Edit Macros narrows the window to the macro editor's height (9250) and leaves the
    // caption: the next menu click only puts the caption back, a second one shows the
    // column at 6000 high.
    QTest::newRow("shown, Edit Macros, then menu twice")
        << QStringList{u"menu"_s, u"edit macros"_s, u"menu"_s, u"menu"_s}
        << QStringList{hide, hide, show, hide} << QList<QSize>{wide, tall, tall, wide};
    // Closing the editor brings the height back to 6000 but keeps the narrow width and the stale
    // caption, so the first menu click again changes only the caption and the second widens the
    // window.
    QTest::newRow("shown, Edit Macros, the editor closed, then menu twice")
        << QStringList{u"menu"_s, u"edit macros"_s, u"close editor"_s, u"menu"_s, u"menu"_s}
        << QStringList{hide, hide, hide, show, hide} << QList<QSize>{wide, tall, narrow, narrow, wide};
    // With the column hidden the caption is already right, so the first click shows the column at
    // once, taking the height from 9250 down to 6000.
    QTest::newRow("hidden, Edit Macros, menu shows at 6000 high")
        << QStringList{u"edit macros"_s, u"menu"_s, u"menu"_s} << QStringList{show, hide, show}
        << QList<QSize>{tall, wide, narrow};
    // The column's own button acts here like the first menu click: the caption goes back and the
    // size stays.
    QTest::newRow("shown, Edit Macros, the button")
        << QStringList{u"menu"_s, u"edit macros"_s, u"button"_s} << QStringList{hide, hide, show}
        << QList<QSize>{wide, tall, tall};
}

void TestAssembled::drawColumnBesideTheMacroEditor()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, captions);
    QFETCH(QList<QSize>, sizes);
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    QCOMPARE(ui.mnuDraw->text(), u"DP Draw"_s);
    QCOMPARE(f.window->size(), Twips::clientSize(3900, 6000));
    // Removed once the window is up, so a snapshot found after the steps was written by one of
    // them.
    QFile::remove(recoveryPath());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Any word not matched here falls through to the last branch and closes the editor, so a
        // new kind of step needs a branch of its own.
        if (steps[i] == u"menu"_s)
            ConsoleFixture::trigger(ui.mnuDraw);
        else if (steps[i] == u"button"_s)
            ConsoleFixture::click(ui.Command8);
        else if (steps[i] == u"edit macros"_s)
            ConsoleFixture::trigger(ui.mnuEdit);
        else
            ConsoleFixture::click(ui.Command29);
        QCOMPARE(ui.mnuDraw->text(), captions[i]);
        QCOMPARE(f.window->size(), sizes[i]);
    }
    QVERIFY(f.transcript().isEmpty());
    QVERIFY2(!QFile::exists(recoveryPath()), "showing and hiding write no snapshot");
}

void TestAssembled::windowHandsItsQueries()
{
    ConsoleFixture f;
    const SubsystemContext &context = f.window->context();
    QVERIFY(context.theme);
    QVERIFY(context.doorPrize);
    f.ui().mnuCombat->trigger();
    // The context was taken before the menu choice, so the query must answer with the current
    // theme and not the one at start-up.
    QCOMPARE(context.theme->selected(), Theme::Combat);
    // Addresses are compared: the subsystems must work on the window's own controls, not on a
    // copy.
    QCOMPARE(&context.ui, &f.ui());
}

// PaceDelay reads the check marks at every call: a Delay chosen during Say Lists counts
// from its next pause on.
void TestAssembled::delayChangedDuringAnAnnouncement()
{
    ConsoleFixture fixture;
    BrimlowControls &ui = fixture.ui();
    ui.Command4->setEnabled(true);
    NameList::AddSorted(ui.lstAvatars, u"Ann"_s);
    NameList::AddSorted(ui.lstAvatars, u"Bob"_s);
    bool changed = false;
    // This observer passes each pause on to the chat client's notes, since the transcript compared
    // below lists the pauses among the lines.
    modUtil::pauseClock().observer = [&](double seconds) {
        fixture.chat.notePause(seconds);
        if (!changed) {
            changed = true;
            // The zero timer puts the menu choice off until events are next handled, after this
            // observer has returned, so the change lands during the first pause and not before it.
            QTimer::singleShot(0, [&] { ConsoleFixture::trigger(ui.mnuDelay2); });
        }
    };

    ConsoleFixture::click(ui.Command4);

    // The first pause was already under way at 0.5 when the delay changed; the three after it take
    // 2.
    const QStringList heard{u"say|Orvick|*** Players List ***"_s, u"pause 0.5"_s, u"say|Orvick|Ann"_s,
                            u"pause 2"_s, u"say|Orvick|Bob"_s, u"pause 2"_s,
                            u"say|Orvick|There are 2 Players on the list:"_s, u"pause 2"_s,
                            u"say|Orvick|*** End of List ***"_s};
    QCOMPARE(fixture.transcript(true), heard);
}

QTEST_MAIN(TestAssembled)
#include "tst_assembled.moc"
