// The macro bank on the window's controls: the lines a macro says and the pauses after them, two
// macros said at once, the right-button menu over the buttons, the editor's switch, Clear,
// the window heights that show and hide the editor, and the menu shortcuts wherever the focus is.

#include "macros/MacroBoxes.h"
#include "support/DuringPause.h"
#include "support/MacrosFixture.h"
#include "support/Transcript.h"
#include "support/WaitLimits.h"
#include "text/SaidLines.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using Transcript::pause;

namespace {

// Gives the transcript entry of one line: said("Hello") is "say||Hello", with the place of the
// name left empty between the bars.
QString said(const QString &text)
{
    // Macro lines go out under no avatar name at all.
    return u"say||"_s + text;
}

// The part of the window's client area the host sees, in the client's coordinates.
QRect clientArea(MacrosFixture &f)
{
    // rect() starts at 0,0 of the central widget, while geometry() is in the coordinates of a
    // widget's parent. The two can be compared only for direct children of the central widget.
    return f.window->centralWidget()->rect();
}

// A one-line box that keeps Ctrl+E for itself, as every one-line box does under the X11 key
// scheme ("end of line"), which the offscreen test platform does not use.
class EndOfLineBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt sends ShortcutOverride to the focused widget before it looks for a matching shortcut.
    // Accepting it asks for the key as an ordinary key press, so that the shortcut would not fire.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent *>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    // When Ctrl+E does arrive as a key press, the caret goes to the end without selecting. That is
    // the trace the shortcut test looks for in cursorPosition().
    void keyPressEvent(QKeyEvent *key) override
    {
        if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E))
            end(false);
        else
            QLineEdit::keyPressEvent(key);
    }
};

} // namespace

// Each test that needs the window builds a MacrosFixture of its own, so no text, delay or switch
// position passes from one test to the next. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestMacros : public QObject
{
    Q_OBJECT

private slots:
    void splitsIntoLines_data();
    void splitsIntoLines();
    void saysEachLineThenPauses();
    void emptyMacroSaysNothingAndComesBackAtOnce();
    void twoMacrosAtOnceInterleave();
    void rightButtonOpensTheMacrosMenu();
    void switchShowsOneMacro_data();
    void switchShowsOneMacro();
    void clearEmptiesOnlyTheShownText();
    void editorHeights();
    void textBoxKeepsItsLineBreaks_data();
    void textBoxKeepsItsLineBreaks();
    void menuShortcutsWinInTextBoxes_data();
    void menuShortcutsWinInTextBoxes();
};

// The rows fix how a macro's text is cut: only CR LF ends a line, a single empty line between
// others is dropped, and an empty first line or two empty lines in a row end the macro.
void TestMacros::splitsIntoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << u"Hello"_s << QStringList{u"Hello"_s};
    QTest::newRow("trailing line break") << u"Hello\r\n"_s << QStringList{u"Hello"_s};
    QTest::newRow("three lines") << u"a\r\nb\r\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("one empty line is stepped over") << u"Hello\r\n\r\nWorld"_s << QStringList{u"Hello"_s, u"World"_s};
    QTest::newRow("each single empty line") << u"a\r\n\r\nb\r\n\r\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // Cut at CR LF this is "Hello", "", "", "World": the second empty piece in a row ends the
    // macro, so "World" is not said.
    QTest::newRow("two empty lines end it") << u"Hello\r\n\r\n\r\nWorld"_s << QStringList{u"Hello"_s};
    QTest::newRow("first line empty") << u"\r\nHello"_s << QStringList();
    // The middle line holds one blank, so it is not empty: it is said, and it does not count
    // towards the end of the macro.
    QTest::newRow("blanks kept") << u"  Hi , there  \r\n \r\nBye"_s << QStringList{u"  Hi , there  "_s, u" "_s, u"Bye"_s};
    QTest::newRow("lone CR and LF stay in the line") << u"a\rb\nc\r\nd"_s << QStringList{u"a\rb\nc"_s, u"d"_s};
    QTest::newRow("room characters pass") << u"\u00B4\u00D0\u00B8\r\n\u00B1\u00B0\u00B6"_s
                                          << QStringList{u"\u00B4\u00D0\u00B8"_s, u"\u00B1\u00B0\u00B6"_s};
}

void TestMacros::splitsIntoLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SaidLines(text), lines);
}

void TestMacros::saysEachLineThenPauses()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // A delay other than the 0.5 s that twoMacrosAtOnceInterleave() gets without choosing one, so
    // the pauses below show that the menu's choice is used.
    ui.mnuDelay15->setChecked(true);
    MacroBoxes::setText(*ui.txtText[2], u"Hello\r\n\r\nWorld"_s);
    QPushButton *button = ui.cmdCommunicate[2];
    bool disabledInLastPause = false;
    // Pauses count from 1, so 2 is the one after "World". The callback has to be in place before
    // the click, as the transcript is compared straight after it.
    duringPause(f, 2, [&] { disabledInLastPause = !button->isEnabled(); });

    MacrosFixture::click(button);

    QCOMPARE(f.transcript(true), (QStringList{said(u"Hello"_s), pause(1.5), said(u"World"_s), pause(1.5)}));
    QVERIFY2(disabledInLastPause, "the button comes back only after the pause of the last line");
    QVERIFY(button->isEnabled());
}

void TestMacros::emptyMacroSaysNothingAndComesBackAtOnce()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // The first line is empty, so the text after it must stay unsaid. Button 0 is clicked too,
    // with its box left as the fixture made it.
    MacroBoxes::setText(*ui.txtText[5], u"\r\nnot said"_s);
    for (QPushButton *button : {ui.cmdCommunicate[0], ui.cmdCommunicate[5]}) {
        MacrosFixture::click(button);
        QVERIFY(button->isEnabled());
    }
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacros::twoMacrosAtOnceInterleave()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    MacroBoxes::setText(*ui.txtText[0], u"A1\r\nA2\r\nA3"_s);
    MacroBoxes::setText(*ui.txtText[9], u"B1\r\n\r\nB2"_s);
    bool firstDisabled = false;
    bool secondEnabled = false;
    // The second click comes from inside the pause after A1. The results are kept in flags and
    // checked later, because a failing QVERIFY here would leave only the lambda and not the test.
    duringPause(f, 1, [&] {
        firstDisabled = !ui.cmdCommunicate[0]->isEnabled();
        secondEnabled = ui.cmdCommunicate[9]->isEnabled();
        MacrosFixture::click(ui.cmdCommunicate[9]);
    });

    MacrosFixture::click(ui.cmdCommunicate[0]);

    QVERIFY2(firstDisabled && secondEnabled, "only the button of the macro being said is disabled");
    const QString p = pause(0.5);
    // The macro started during the pause runs to its end first: A1, then B1 and B2, and only then
    // A2 and A3. Each line has its own pause, five in all, and the empty line in B adds none.
    QCOMPARE(f.transcript(true), (QStringList{said(u"A1"_s), p, said(u"B1"_s), p, said(u"B2"_s), p, said(u"A2"_s), p,
                                              said(u"A3"_s), p}));
    QVERIFY(ui.cmdCommunicate[0]->isEnabled());
    QVERIFY(ui.cmdCommunicate[9]->isEnabled());
}

void TestMacros::rightButtonOpensTheMacrosMenu()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // With a text in the box, a right click that wrongly said the macro would show in the
    // transcript, which must be empty at the end.
    MacroBoxes::setText(*ui.txtText[4], u"Hello"_s);
    QPushButton *button = ui.cmdCommunicate[4];
    const QPoint where(5, 5);

    QTest::mousePress(button, Qt::RightButton, {}, where);
    QTest::mouseRelease(button, Qt::RightButton, {}, where);

    QTRY_VERIFY_WITH_TIMEOUT(ui.mnuMacros->isVisible(), kPatientMs);
    const QPoint pointer = button->mapToGlobal(where);
    // The menu's top left corner must be at the pointer, so the point in the button is turned into
    // screen coordinates first.
    QCOMPARE(ui.mnuMacros->pos(), pointer);
    ui.mnuMacros->hide();
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacros::switchShowsOneMacro_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frameCaption");
    QTest::addColumn<QString>("labelCaption");

    // The bar counts from 0 and the captions from 1: value 4 shows "Macro #5".
    QTest::newRow("first") << 0 << u"Macro #1"_s << u"Macro Label #1"_s;
    QTest::newRow("fifth") << 4 << u"Macro #5"_s << u"Macro Label #5"_s;
    QTest::newRow("tenth") << 9 << u"Macro #10"_s << u"Macro Label #10"_s;
}

void TestMacros::switchShowsOneMacro()
{
    QFETCH(int, value);
    QFETCH(QString, frameCaption);
    QFETCH(QString, labelCaption);
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    QCOMPARE(ui.fra1->title(), u"Macro #1"_s);
    // At start-up the label has a blank after the "#"; once the bar has moved it has none. A
    // scroll bar signals only a real change of value, so the row for 0 would still find the
    // start-up text if the bar stayed put.
    QCOMPARE(ui.LabelNumber->text(), u"Macro Label # 1"_s);

    // Away and back, so that every row changes the bar's value.
    ui.HScroll1->setValue(value == 3 ? 2 : 3);
    ui.HScroll1->setValue(value);

    for (int i = 0; i < 10; ++i) {
        // isVisible() tells whether a widget is shown, not whether it lies inside the window's
        // edges, so this works without opening the editor first.
        QCOMPARE(ui.txtText[static_cast<size_t>(i)]->isVisible(), i == value);
        QCOMPARE(ui.txtLabel[static_cast<size_t>(i)]->isVisible(), i == value);
    }
    QCOMPARE(ui.fra1->title(), frameCaption);
    QCOMPARE(ui.LabelNumber->text(), labelCaption);
}

void TestMacros::clearEmptiesOnlyTheShownText()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    for (int i = 0; i < 10; ++i) {
        // Each box gets a text of its own, so clearing the wrong one, or more than one, fails the
        // comparison below. Bar value 3 stands for "text 4", whose label must stay "label 4".
        MacroBoxes::setText(*ui.txtText[static_cast<size_t>(i)], u"text %1\r\nline two"_s.arg(i + 1));
        ui.txtLabel[static_cast<size_t>(i)]->setText(u"label %1"_s.arg(i + 1));
    }
    ui.HScroll1->setValue(3);

    MacrosFixture::click(ui.Command26);

    for (int i = 0; i < 10; ++i) {
        const QString text = MacroBoxes::text(*ui.txtText[static_cast<size_t>(i)]);
        QCOMPARE(text, i == 3 ? QString() : u"text %1\r\nline two"_s.arg(i + 1));
        QCOMPARE(ui.txtLabel[static_cast<size_t>(i)]->text(), u"label %1"_s.arg(i + 1));
    }
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacros::editorHeights()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    const int width = f.window->width();
    // Hidden means that not even a part overlaps the client area, and shown means that all of it
    // lies inside. An editor cut by the lower edge fails both kinds of check.
    QVERIFY2(!clientArea(f).intersects(ui.fra1->geometry()), "at start-up the editor lies below the lower edge");
    QVERIFY2(clientArea(f).contains(ui.Frame2->geometry()), "the macro bar is in view at start-up");

    MacrosFixture::trigger(ui.mnuEdit);
    QVERIFY2(clientArea(f).contains(ui.fra1->geometry()), "Edit Macros shows the whole editor");
    // Opening and closing the editor may change only the window's height.
    QCOMPARE(f.window->width(), width);

    MacrosFixture::click(ui.Command29);
    QVERIFY2(!clientArea(f).intersects(ui.fra1->geometry()), "Close puts the editor below the edge again");
    QCOMPARE(f.window->width(), width);
}

void TestMacros::textBoxKeepsItsLineBreaks_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<QString>("read");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("CR LF lines") << u"Hello\r\nWelcome!"_s << u"Hello\r\nWelcome!"_s;
    QTest::newRow("trailing and empty lines") << u"a\r\n\r\nb\r\n"_s << u"a\r\n\r\nb\r\n"_s;
    // QTextEdit's toPlainText() turns a no-break space into an ordinary one, so text read back
    // that way would fail this row.
    QTest::newRow("no-break space stays") << u"a\u00A0b"_s << u"a\u00A0b"_s;
    // A lone CR or LF stays inside its line (the box shows a mark for it).
    QTest::newRow("lone LF") << u"a\nb"_s << u"a\nb"_s;
    QTest::newRow("lone CR") << u"a\rb\r"_s << u"a\rb\r"_s;
}

void TestMacros::textBoxKeepsItsLineBreaks()
{
    QFETCH(QString, put);
    QFETCH(QString, read);
    // The box stands alone and is never shown: only setting and reading its text is tested,
    // without the window.
    QTextEdit box;
    MacroBoxes::setText(box, put);
    QCOMPARE(MacroBoxes::text(box), read);
}

void TestMacros::menuShortcutsWinInTextBoxes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("entry");

    // These are object names, which the test looks up with findChild(). Four boxes with three
    // shortcuts each make 12 rows.
    for (const QString &control : {u"txtLabel(0)"_s, u"DPText(0)"_s, u"txtText(0)"_s, u"endOfLineBox"_s}) {
        QTest::addRow("Ctrl+E in %s", qPrintable(control)) << control << int(Qt::Key_E) << u"mnuEdit"_s;
        QTest::addRow("Ctrl+S in %s", qPrintable(control)) << control << int(Qt::Key_S) << u"mnuMacrosSave"_s;
        QTest::addRow("Ctrl+L in %s", qPrintable(control)) << control << int(Qt::Key_L) << u"mnuMacrosLoad"_s;
    }
}

void TestMacros::menuShortcutsWinInTextBoxes()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, entry);
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    MacrosFixture::trigger(ui.mnuEdit); // every box in view
    // The frame owns the box, so it is deleted with the window. It needs a name to be found by,
    // and show(), because a child added to a parent already on screen stays hidden.
    auto *endOfLine = new EndOfLineBox(ui.fra1);
    endOfLine->setObjectName(u"endOfLineBox"_s);
    endOfLine->setGeometry(ui.txtLabel[0]->geometry());
    endOfLine->show();
    f.window->activateWindow();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // focus check below could fail.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *box = f.window->findChild<QWidget *>(control);
    QVERIFY(box);
    box->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), kPatientMs);
    // The caret at the start: a box that took Ctrl+E for itself would move it to the end.
    QTest::keyClicks(box, u"abc"_s);
    QTest::keyClick(box, Qt::Key_Home);
    auto *action = f.window->findChild<QAction *>(entry);
    QVERIFY(action);
    // Made after the typing and just before the shortcut, so that it counts this key press alone.
    QSignalSpy triggered(action, &QAction::triggered);

    QTest::keyClick(box, static_cast<Qt::Key>(key), Qt::ControlModifier);

    // Zero would mean that the box kept the key or that two actions share the shortcut, which Qt
    // treats as ambiguous and does not trigger.
    QCOMPARE(triggered.size(), 1);
    // Home left the caret at 0 and the shortcut must not move it. A one-line box may hold earlier
    // text before "abc", but a QTextEdit must hold exactly "abc".
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        QCOMPARE(line->cursorPosition(), 0);
        QVERIFY(line->text().endsWith(u"abc"_s));
    } else if (auto *text = qobject_cast<QTextEdit *>(box)) {
        QCOMPARE(text->textCursor().position(), 0);
        QCOMPARE(text->toPlainText(), u"abc"_s);
    }
    // The save and load dialogs were cancelled: nothing written, read or said.
    QCOMPARE(f.boxes.shown.size(), 0);
    QCOMPARE(f.transcript(true), QStringList());
    // Other keys still reach the box.
    QTest::keyClicks(box, u"x"_s);
    // The caret is still at the start, so "abc" becomes "xabc".
    if (auto *line = qobject_cast<QLineEdit *>(box))
        QVERIFY(line->text().startsWith(u'x'));
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        QVERIFY(text->toPlainText().startsWith(u'x'));
}

// The Q_OBJECT class is defined in this .cpp, so the code moc makes for it has to be included
// after it; without that the test does not link.
QTEST_MAIN(TestMacros)
#include "tst_macros.moc"
