// The host window as the host first sees it, its start-up and its shutdown.

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "support/ConsoleFixture.h"
#include "support/WaitLimits.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTemporaryFile>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;

namespace {

// What is written on the program's standard error while `run` runs.
QByteArray standardErrorOf(const std::function<void()> &run)
{
    // Redirects file descriptor 2 rather than a C++ stream, so text written through stdio, through
    // Qt or straight to the descriptor ends up in the file. The file deletes itself when the
    // function returns.
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file for standard error");
    // Text still waiting in the stdio buffer belongs to the time before the run. Without this
    // flush it would go to whatever descriptor 2 points at later, the temporary file.
    std::fflush(stderr);
    // A second descriptor for the real standard error. It is the only way back after dup2 has
    // replaced descriptor 2, and it is closed after the restore so that repeated calls do not use
    // up descriptors.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    // The restoring steps simply follow this call, so the function passed in must return normally.
    run();
    // Must come before descriptor 2 is put back. Otherwise buffered output from the run would go
    // to the terminal and be missing from the result.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // A duplicated descriptor shares its file position with the original, so after the writes the
    // position stands at the end. Reading without going back to the start would give nothing.
    file.seek(0);
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots as tests and feeds those with a matching _data slot one row at a
// time. The tests build their own window, so what one of them ticks, moves or closes does not
// reach the next through the window.
class WindowTest : public QObject
{
    Q_OBJECT

private:
    // Turns a menu into one string per entry, so a single list comparison covers order, object
    // names, captions, shortcuts and tick marks. Edit Macros becomes "mnuEdit Edit Macros Ctrl+E",
    // and a ticked Stay On Top becomes "mnuStay Stay On Top [x]". Submenus are named but not
    // entered, so their content needs a comparison of its own.
    static QStringList entriesOf(const QMenu *menu)
    {
        QStringList entries;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator()) {
                entries << QStringLiteral("-");
                continue;
            }
            // For a submenu the object name is taken from the QMenu, not from the action that
            // opens it, and '>' marks it: "mnuHelp> Help".
            QString entry = action->menu() ? action->menu()->objectName() + u'>' : action->objectName();
            entry += u' ' + action->text();
            if (!action->shortcut().isEmpty())
                entry += u' ' + action->shortcut().toString();
            // An entry that cannot be ticked gets no mark at all, so "[ ]" also proves that the
            // entry is checkable.
            if (action->isCheckable())
                entry += action->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
            entries << entry;
        }
        return entries;
    }

private slots:
    void controlsStartAsDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Position and size within the parent widget, in twips. That is why lists in different
        // frames can have the same rectangle.
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");

        // The object name doubles as the row's tag, so a failure names its control. Enabled and
        // shown default to true, and the rows below spell out just the exceptions. Name and
        // caption are copied during the call, so the short-lived byte arrays built in the loops
        // may be passed as plain pointers.
        const auto row = [](const char *name, const char *caption, QRect twips, bool enabled = true, bool shown = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << twips << enabled << shown;
        };
        row("Frame1", "Players", {120, 0, 2295, 2535});
        // The three lists of this frame lie on top of each other with the same rectangle, and just
        // the first one shows at the start.
        row("lstAvatars", "", {120, 240, 2055, 1740});
        row("lstDrawn", "", {120, 240, 2055, 1740}, true, false);
        row("lstWinners", "", {120, 240, 2055, 1740}, true, false);
        row("HScroll2", "", {120, 2160, 2055, 255});
        row("Command2", "New Game", {2520, 120, 1215, 255});
        row("Command3", "Ask for Regs", {2520, 480, 1215, 255}, false);
        row("Command1", "Get Regs", {2520, 840, 1215, 255}, false);
        row("Command4", "Say Lists", {2520, 1200, 1215, 255}, false);
        row("Command7", "Countdown", {2520, 1560, 1215, 255}, false);
        row("Command5", "Draw Name", {2520, 1920, 1215, 255}, false);
        row("Command6", "Reset List", {2520, 2280, 1215, 255}, false);
        row("Check1", "Players", {120, 2640, 855, 255});
        row("Check2", "Already Drawn", {1080, 2640, 1455, 255});
        row("Check3", "Winners", {2760, 2640, 975, 255});
        row("Check4", "Draw List", {4080, 2640, 1095, 255});
        row("Check5", "DP Winners", {5280, 2640, 1215, 255});
        row("Frame6", "Rolls", {120, 3000, 3615, 1455});
        row("Command10(0)", "Attack", {120, 240, 975, 255});
        row("Command10(1)", "", {1320, 240, 255, 255});
        // Covers die faces 2 to 5; faces 1 and 6 have rows of their own. Attack buttons use the
        // face as index and defence buttons the face plus 7, because 0 and 7 are the wide
        // captioned buttons. Face 2 gives Command10(2) and Command10(9), both at kX[1] = 1680.
        for (int face = 2; face <= 5; ++face) {
            constexpr int kX[] = {1320, 1680, 2040, 2520, 2880, 3240};
            const QByteArray attack = "Command10(" + QByteArray::number(face) + ')';
            const QByteArray defence = "Command10(" + QByteArray::number(face + 7) + ')';
            row(attack.constData(), "", {kX[face - 1], 240, 255, 255});
            row(defence.constData(), "", {kX[face - 1], 600, 255, 255});
        }
        row("Command10(6)", "", {3240, 240, 255, 255});
        row("Command10(7)", "Defense", {120, 600, 975, 255});
        row("Command10(8)", "", {1320, 600, 255, 255});
        row("Command10(13)", "", {3240, 600, 255, 255});
        row("Label1", "Direction of Play", {120, 1080, 1815, 255});
        row("Command16", "", {1680, 1080, 855, 255}, false);
        row("Command17", "", {2640, 1080, 855, 255});
        row("Frame2", "Macros", {120, 4560, 3615, 615});
        row("cmdCommunicate(0)", "1", {120, 240, 255, 255});
        // Buttons stand 240 twips apart but are 255 wide, so neighbours overlap by one pixel.
        // Captions count from 1 while indexes count from 0: index 8 is captioned "9" and starts at
        // 120 + 240 * 8 = 2040. Index 9 is a separate row because "10" needs a wider button.
        for (int i = 1; i <= 8; ++i) {
            const QByteArray name = "cmdCommunicate(" + QByteArray::number(i) + ')';
            const QByteArray caption = QByteArray::number(i + 1);
            row(name.constData(), caption.constData(), {120 + 240 * i, 240, 255, 255});
        }
        row("cmdCommunicate(9)", "10", {2280, 240, 375, 255});
        row("Rules(10)", "Rules", {2760, 240, 735, 255});
        row("fra1", "Macro #1", {120, 5400, 3615, 3015});
        row("txtText(0)", "", {120, 240, 3375, 1575});
        // Macros 2 to 10 have their own text box and label, stacked at the place of macro 1 and
        // hidden at the start.
        for (int i = 1; i <= 9; ++i) {
            const QByteArray text = "txtText(" + QByteArray::number(i) + ')';
            const QByteArray label = "txtLabel(" + QByteArray::number(i) + ')';
            row(text.constData(), "", {120, 240, 3375, 1575}, true, false);
            row(label.constData(), "", {1680, 2280, 1815, 285}, true, false);
        }
        row("HScroll1", "", {120, 1920, 3375, 255});
        row("LabelNumber", "Macro Label # 1", {120, 2280, 1455, 255});
        row("txtLabel(0)", "", {1680, 2280, 1815, 285});
        row("Command28", "Load", {120, 2640, 735, 255});
        row("Command27", "Save", {960, 2640, 735, 255});
        row("Command26", "Clear", {1920, 2640, 735, 255});
        row("Command29", "Close", {2760, 2640, 735, 255});
        row("Frame4", "Draw List", {3960, 0, 2295, 2535});
        row("lstDraw", "", {120, 240, 2055, 1740});
        row("lstDPWin", "", {120, 240, 2055, 1740}, true, false);
        row("HScroll3", "", {120, 2160, 2055, 255});
        row("Command14", "Start Draw", {6360, 120, 1215, 255});
        row("Command11", "Say Lists", {6360, 480, 1215, 255});
        row("Command13", "Get DP Regs", {6360, 840, 1215, 255});
        row("Command9", "Draw Name", {6360, 1200, 1215, 255});
        row("Command12", "Reset List", {6360, 1560, 1215, 255});
        row("Command15", "Clear List", {6360, 1920, 1215, 255});
        row("Command8", "< Hide Draw", {6360, 2280, 1215, 255});
        row("fra3", "Door Prize #1", {3960, 3000, 3615, 2175});
        row("DPText(0)", "Door Prize 1", {120, 240, 2535, 285});
        // The other thirteen name boxes lie hidden under the first one. Their captions run one
        // ahead of the index, from "Door Prize 2" at index 1 to "Door Prize 14" at index 13.
        for (int i = 1; i <= 13; ++i) {
            const QByteArray name = "DPText(" + QByteArray::number(i) + ')';
            const QByteArray caption = "Door Prize " + QByteArray::number(i + 1);
            row(name.constData(), caption.constData(), {120, 240, 2535, 285}, true, false);
        }
        row("SayDP", "Say", {2760, 240, 735, 255}, false);
        row("HScroll4", "", {120, 600, 2535, 255});
        row("SayAll", "Say All", {2760, 600, 735, 255});
        row("DPSelect(0)", "1", {120, 960, 255, 255});
        // Same spacing as the macro bar. The last button, index 13, starts at 120 + 240 * 13 =
        // 3240 and ends at 3495, inside the frame's 3615.
        for (int i = 1; i <= 13; ++i) {
            const QByteArray name = "DPSelect(" + QByteArray::number(i) + ')';
            const QByteArray caption = QByteArray::number(i + 1);
            row(name.constData(), caption.constData(), {120 + 240 * i, 960, 255, 255});
        }
        row("Command19", "Load Door Prizes", {120, 1440, 1575, 255});
        row("Command20", "Save Door Prizes", {1920, 1440, 1575, 255});
        row("Command18", "How to use Door Prize Manager", {120, 1800, 3375, 255});
    }

    void controlsStartAsDrawn()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);

        ConsoleFixture fixture;
        // The search goes through all levels below the window, so controls inside frames are found
        // by object name alone. The index in brackets is part of that name.
        auto *control = fixture.window->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name + QStringLiteral(" is missing")));

        // Widget classes keep their caption in different properties. A class not tried here, such
        // as a list or a scroll bar, leaves the text empty, so its row must give an empty caption.
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            text = button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(control))
            text = box->title();
        else if (auto *label = qobject_cast<QLabel *>(control))
            text = label->text();
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            text = line->text();
        QCOMPARE(text, caption);

        // Fifteen twips make one pixel at 96 dots per inch. The table holds multiples of 15, so
        // the integer division loses nothing: 2295 x 2535 becomes 153 x 169.
        const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
        QCOMPARE(control->geometry(), pixels);
        QCOMPARE(control->isEnabled(), enabled);
        // Asks whether the control would show if its parent did. Plain isVisible() would also be
        // false for a control whose frame or window is hidden, whatever its own state.
        QCOMPARE(control->isVisibleTo(control->parentWidget()), shown);
    }

    void lookOfTheWindow()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Brimlow v1.7"));
        QVERIFY(!fixture.window->windowIcon().isNull());
        QVERIFY(!fixture.window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // 3900 x 6000 twips outside, less the window manager's frame: only the left column.
        QCOMPARE(fixture.window->minimumSize(), fixture.window->maximumSize());
        // Works out to 252 pixels wide, and the next line to 369 high. The checks below measure
        // against these two edges.
        QCOMPARE(fixture.window->width(), (3900 - 120) / 15);
        QCOMPARE(fixture.window->height(), (6000 - 465) / 15);
        const QWidget *client = fixture.window->centralWidget();
        // The height above the central widget, where the menu bar stands. Control positions count
        // from the central widget, so this must be added before they are compared with the
        // window's height. The macro bar ends at pixel 344 and the editor starts at 360, so both
        // checks hold while this offset is between 9 and 25.
        const int clientBottom = client->mapTo(fixture.window.get(), QPoint(0, 0)).y();
        QVERIFY2(ui.Frame2->geometry().bottom() + clientBottom <= fixture.window->height(),
                 "the macro bar lies inside the first view");
        QVERIFY2(ui.fra1->geometry().top() + clientBottom >= fixture.window->height(),
                 "the macro editor starts below the window's edge");
        QVERIFY2(ui.Frame4->geometry().left() >= fixture.window->width(), "the Draw List lies right of the edge");

        // What is painted, not only what is asked for: a button's face is one flat colour,
        // also when it is disabled.
        const auto paintedAt = [](QWidget *control, QPoint at) { return QColor(control->grab().toImage().pixel(at)); };
        // The points lie a few pixels inside the edge to miss the border. Command2 is sampled near
        // two opposite corners, which would differ if the style painted a gradient; Command3
        // stands for the disabled buttons.
        QCOMPARE(paintedAt(ui.Command2, {3, 3}), QColor(225, 189, 19));
        QCOMPARE(paintedAt(ui.Command2, {ui.Command2->width() - 4, ui.Command2->height() - 4}), QColor(225, 189, 19));
        QCOMPARE(paintedAt(ui.Command3, {3, 3}), QColor(225, 189, 19));
        QCOMPARE(paintedAt(ui.Command19, {3, 3}), QColor(128, 128, 255));
        QCOMPARE(paintedAt(ui.Command10[1], {1, 1}), QColor(Qt::black));
        // The list inside this frame starts 8 pixels from the left, so x = 4 hits the frame's own
        // background.
        QCOMPARE(paintedAt(ui.Frame1, {4, 30}), QColor(26, 26, 26));
        QCOMPARE(paintedAt(ui.lstAvatars, {ui.lstAvatars->width() / 2, ui.lstAvatars->height() / 2}), QColor(192, 0, 0));
        // From here on colours and fonts are read from the properties. The first family is the one
        // asked for, so these checks also pass on a machine where that font is not installed.
        QCOMPARE(ui.txtText[0]->palette().color(QPalette::Base), QColor(225, 189, 19));
        QCOMPARE(ui.txtText[0]->font().families().constFirst(), QStringLiteral("WorldsAway"));
        QCOMPARE(ui.txtLabel[0]->font().families().constFirst(), QStringLiteral("WorldsAway"));
        QCOMPARE(ui.DPSelect[0]->font().families().constFirst(), QStringLiteral("Maiandra GD"));
        QCOMPARE(ui.Check1->palette().color(QPalette::WindowText), QColor(224, 224, 224));
        QCOMPARE(ui.lstAvatars->palette().color(QPalette::Base), QColor(192, 0, 0));
        QCOMPARE(ui.lstDrawn->palette().color(QPalette::Base), QColor(225, 189, 19));
        QCOMPARE(ui.lstWinners->palette().color(QPalette::Base), QColor(0, 255, 0));
        QCOMPARE(ui.lstDPWin->palette().color(QPalette::Base), QColor(0, 255, 0));
        QCOMPARE(ui.txtLabel[0]->palette().color(QPalette::Base), QColor(192, 0, 0));
        QCOMPARE(ui.DPText[0]->palette().color(QPalette::Base), QColor(128, 128, 255));
        QCOMPARE(ui.Frame1->palette().color(QPalette::Window), QColor(26, 26, 26));
        QCOMPARE(ui.Frame1->palette().color(QPalette::WindowText), QColor(224, 224, 224));
        QVERIFY(ui.Command2->font().bold());
        QCOMPARE(ui.Command2->font().pointSizeF(), 8.25);
        QVERIFY(!ui.Check1->font().bold());
        QCOMPARE(ui.lstAvatars->font().families().constFirst(), QStringLiteral("WorldsAway"));
        QCOMPARE(ui.lstAvatars->font().pointSizeF(), 9.75);
        // The ticked boxes must agree with the lists that show at the start: Players on the left
        // and Draw List on the right.
        QVERIFY(ui.Check1->isChecked() && !ui.Check2->isChecked() && !ui.Check3->isChecked());
        QVERIFY(ui.Check4->isChecked() && !ui.Check5->isChecked());
        // The highest position is one less than the number of boxes sharing a place: three player
        // lists, two draw lists, ten macros and fourteen door prizes. Adding a box means changing
        // its limit here too.
        QCOMPARE(ui.HScroll2->maximum(), 2);
        QCOMPARE(ui.HScroll3->maximum(), 1);
        QCOMPARE(ui.HScroll1->maximum(), 9);
        QCOMPARE(ui.HScroll4->maximum(), 13);
        QVERIFY(ui.txtText[0]->alignment().testFlag(Qt::AlignHCenter));
        // Checks attack faces at 1 to 6 and defence faces at 8 to 13. Indexes 0 and 7 are left out
        // because they carry captions.
        for (size_t i = 1; i <= 6; ++i)
            QVERIFY2(!ui.Command10[i]->icon().isNull() && !ui.Command10[i + 7]->icon().isNull(), "die faces are drawn");
        QVERIFY(!ui.Command16->icon().isNull() && !ui.Command17->icon().isNull());
    }

    void menusInOrder()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        QStringList bar;
        for (const QAction *action : fixture.window->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, (QStringList{QStringLiteral("File"), QStringLiteral("Settings"), QStringLiteral("Macros"),
                                   QStringLiteral("Theme"), QStringLiteral("DP Draw")}));
        QCOMPARE(fixture.window->menuBar()->actions().constLast()->objectName(), QStringLiteral("mnuDraw"));
        // "DP Draw" stands on the bar itself, not behind the bar's overflow button.
        const QMenuBar *menuBar = fixture.window->menuBar();
        // This is the name Qt itself gives to the button that collects entries for which the bar
        // has no room. It may not exist at all, so a null result counts as a pass.
        const auto *overflow = menuBar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!overflow || !overflow->isVisible());
        QVERIFY(menuBar->rect().contains(menuBar->actionGeometry(ui.mnuDraw)));

        // The separators are part of the comparison, so moving a dividing line fails the test just
        // as moving an entry does.
        QCOMPARE(entriesOf(ui.mnuFile),
                 QStringList({u"mnuSavePlayers Save Players Lists"_qs, u"mnuLoadPlayers Load Players Lists"_qs, u"-"_qs,
                              u"mnuHelp> Help"_qs, u"mnuRecover Recover Game"_qs, u"mnuGameRecord Game Record..."_qs,
                              u"mnuExit Exit"_qs}));
        QCOMPARE(entriesOf(ui.mnuHelp), QStringList({u"mnuCredits Credits"_qs, u"mnuSettingHelp Settings"_qs,
                                                     u"mnuDPHelp Using DP Manager"_qs}));
        QCOMPARE(entriesOf(ui.mnuSettings),
                 QStringList({u"mnuAdd Add Player"_qs, u"mnuAutoReg AutoReg [ ]"_qs, u"mnuDirection Change Direction"_qs,
                              u"mnuCountdown> Countdown"_qs, u"mnuDelay> Delay"_qs, u"mnuDPMode> DP Mode"_qs, u"-"_qs,
                              u"mnuStay Stay On Top [x]"_qs, u"-"_qs, u"mnuSealed Sealed Draws [ ]"_qs,
                              u"mnuBeacon Beacon Draws [ ]"_qs, u"mnuBeaconSettings Beacon..."_qs,
                              u"mnuRevealSeed Reveal Draw Seed"_qs}));
        QCOMPARE(entriesOf(ui.mnuCountdown), QStringList({u"mnu10 10 Seconds [x]"_qs, u"mnu30 30 Seconds [ ]"_qs}));
        QCOMPARE(entriesOf(ui.mnuDelay), QStringList({u"mnuDelay5 0.5 [x]"_qs, u"mnuDelay1 1.0 [ ]"_qs,
                                                      u"mnuDelay15 1.5 [ ]"_qs, u"mnuDelay2 2.0 [ ]"_qs}));
        QCOMPARE(entriesOf(ui.mnuDPMode), QStringList({u"mnuOrder In Order [ ]"_qs, u"mnuChoice Player's Choice [x]"_qs}));
        QCOMPARE(entriesOf(ui.mnuMacros),
                 QStringList({u"mnuEdit Edit Macros Ctrl+E"_qs, u"-"_qs, u"mnuMacrosSave Save Macros Ctrl+S"_qs,
                              u"mnuMacrosLoad Load Macros Ctrl+L"_qs, u"-"_qs, u"mnuDPSave Save Door Prizes"_qs,
                              u"mnuDPLoad Load Door Prizes"_qs}));
        QCOMPARE(entriesOf(ui.mnuTheme),
                 QStringList({u"mnuScorvane Scorvane [x]"_qs, u"mnuCombat Combat! [ ]"_qs, u"mnuCustom Custom [ ]"_qs,
                              u"-"_qs, u"mnuEditCustom Edit Custom"_qs, u"mnuLoadCustom Load Custom"_qs}));

        // The right-click menus of the lists are not reachable from the bar, so their titles and
        // entries are compared directly through the controls.
        QCOMPARE(ui.mnulstavatars->title(), QStringLiteral("lstAvatars List"));
        QCOMPARE(entriesOf(ui.mnulstavatars),
                 QStringList({u"mnulstavatarsRemove Remove Player"_qs, u"mnulstavatarsMoveDrawn Move to Drawn"_qs,
                              u"mnulstavatarsMoveWinners Move to Winners"_qs}));
        QCOMPARE(entriesOf(ui.mnulstdrawn),
                 QStringList({u"mnulstdrawnRemove Remove Player"_qs, u"mnulstdrawnMovePlayers Move to Players"_qs,
                              u"mnulstdrawnMoveWinners Move to Winners"_qs}));
        QCOMPARE(entriesOf(ui.mnulstwinners),
                 QStringList({u"mnulstwinnersRemove Remove Player"_qs, u"mnulstwinnersMovePlayers Move to Players"_qs,
                              u"mnulstwinnersMoveDrawn Move to Drawn"_qs}));
        QCOMPARE(entriesOf(ui.mnulstdraw), QStringList({u"mnulstdrawRemove Remove Player"_qs,
                                                        u"mnulstdrawMoveDPWin Move to DP Winners"_qs}));
        QCOMPARE(ui.mnulstdpwin->title(), QStringLiteral("lstDPWin List"));
        QCOMPARE(entriesOf(ui.mnulstdpwin), QStringList({u"mnulstdpwinRemove Remove Player"_qs,
                                                         u"mnulstdpwinMoveDraw Move to Draw"_qs}));
        // A menu sits on a bar through its menuAction(), so that action is what to look for, not
        // the menu object.
        for (QMenu *popup : {ui.mnulstavatars, ui.mnulstdrawn, ui.mnulstwinners, ui.mnulstdraw, ui.mnulstdpwin})
            QVERIFY2(!fixture.window->menuBar()->actions().contains(popup->menuAction()), "pop-ups stay off the bar");
    }

    void oneOfGroupsKeepOneEntryChecked()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        // 10 Seconds is already ticked at the start. Triggering it again must leave it ticked,
        // where a lone checkable action would switch off.
        ui.mnu10->trigger();
        QVERIFY(ui.mnu10->isChecked() && !ui.mnu30->isChecked());
        ui.mnu30->trigger();
        QVERIFY(!ui.mnu10->isChecked() && ui.mnu30->isChecked());
        // Chosen twice for the same reason: the second choice of the current delay must not leave
        // the group with nothing ticked.
        ui.mnuDelay2->trigger();
        ui.mnuDelay2->trigger();
        QCOMPARE(ui.delayGroup->checkedAction(), ui.mnuDelay2);
        ui.mnuCombat->trigger();
        QCOMPARE(ui.themeGroup->checkedAction(), ui.mnuCombat);
    }

    void startUp_data()
    {
        // The chat client's answer to the connection attempt. Zero alone counts as success; the
        // rows try a positive, a negative and a larger code.
        QTest::addColumn<int>("initResult");
        QTest::addColumn<bool>("starts");
        QTest::newRow("connected") << 0 << true;
        QTest::newRow("refused with 1") << 1 << false;
        QTest::newRow("refused with -1") << -1 << false;
        QTest::newRow("refused with 6") << 6 << false;
    }

    void startUp()
    {
        QFETCH(int, initResult);
        QFETCH(bool, starts);
        ConsoleFixture fixture(false);
        // Has to be set before Load(), which makes the connection attempt and acts on this answer.
        fixture.chat.setConnectResult(static_cast<qint16>(initResult));
        bool started = false;
        // The helper returns the captured text, so the result of Load() is brought out through the
        // captured variable.
        const QByteArray toldOnStandardError = standardErrorOf([&] { started = fixture.window->Load(); });
        QCOMPARE(started, starts);
        // A host who started Brimlow from a terminal or the menu is told what to do.
        QCOMPARE(toldOnStandardError.contains(frmBrimlow::kNoChatClientLine.toLocal8Bit() + '\n'), !starts);
        // The comparison above uses the constant itself and would pass with any wording. This line
        // pins down the part that tells the host what to do.
        QVERIFY(frmBrimlow::kNoChatClientLine.contains(u"chat client must be running first"_s));
        // The program's executable file name, without folder and extension.
        QCOMPARE(fixture.chat.appName(), QStringLiteral("tst_window"));
        const int errors = fixture.boxes.count(RecordingMessageBoxes::Kind::Critical);
        if (starts) {
            QCOMPARE(errors, 0);
        } else {
            // A failed QCOMPARE leaves the test function, so constFirst() below is not reached
            // with an empty list.
            QCOMPARE(errors, 1);
            QVERIFY(fixture.boxes.shown.constFirst().text.contains(QStringLiteral("10001")));
            QVERIFY(fixture.boxes.shown.constFirst().text.contains(QStringLiteral("Failed to initialize DDE layer")));
        }
        // Start-up says nothing, reads no log and does not register.
        QCOMPARE(fixture.chat.count(Op::Communicate), 0);
        QCOMPARE(fixture.chat.count(Op::GetAllText), 0);
        QCOMPARE(fixture.chat.count(Op::Register), 0);
        // Checked for refused starts too, as the window stands on top whatever the chat client
        // answers.
        QVERIFY(fixture.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void shutdownLetsTheChatClientGo_data()
    {
        QTest::addColumn<bool>("byExit");
        // How often the chat connection is ended. The menu path does it twice and the close box
        // once, so the two ways out are told apart by the count.
        QTest::addColumn<int>("kills");
        QTest::newRow("File > Exit") << true << 2;
        QTest::newRow("close box") << false << 1;
    }

    void shutdownLetsTheChatClientGo()
    {
        QFETCH(bool, byExit);
        QFETCH(int, kills);
        ConsoleFixture fixture;
        if (byExit)
            fixture.ui().mnuExit->trigger();
        else
            fixture.window->close();
        QVERIFY(!fixture.window->isVisible());
        QCOMPARE(fixture.chat.killCount(), kills);
        QVERIFY(!fixture.chat.connected());
        // Destroys the window while the chat client is still there to count. The number must stay
        // as it was, so the destructor may not end the connection again after a close.
        fixture.window.reset();
        QCOMPARE(fixture.chat.killCount(), kills);
    }

    void closingDuringAPauseEndsTheWaitAndSaysNothingMore()
    {
        ConsoleFixture fixture(true, 1.0); // a real clock: the pause would last a minute
        bool handlerEnded = false;
        // Runs the handler from the event loop, as a click would. The first pause then waits
        // inside the handler while other events, such as the closing below, still get through.
        QTimer::singleShot(0, [&] {
            modUtil::SayLine(QStringLiteral("before"));
            modUtil::PauseSeconds(60);
            modUtil::SayLine(QStringLiteral("after"));
            modUtil::PauseSeconds(60);
            // Reached once both pauses have returned. The second one starts after the window has
            // closed, so it too must end at once rather than wait its minute.
            handlerEnded = true;
        });
        // Fires while the handler is inside its first pause. Naming the window as context cancels
        // the timer if the window is destroyed first.
        QTimer::singleShot(50, fixture.window.get(), [&] { fixture.window->close(); });
        QElapsedTimer clock;
        clock.start();
        // The handler and the closing both run inside this wait, since nothing handles events
        // before it. The clock was started earlier and so covers them fully.
        QTRY_VERIFY_WITH_TIMEOUT(handlerEnded, kPatientMs);
        // Both pauses in full would take two minutes, so five seconds leaves room for a slow
        // machine without hiding a pause that ran on.
        QVERIFY2(clock.elapsed() < 5000, "the waits ended when the window closed");
        QCOMPARE(fixture.transcript(), QStringList{QStringLiteral("say|Orvick|before")});
        QCOMPARE(fixture.chat.killCount(), 1);
    }

    void updatedNoticeIsOneBoxThatTakesTheNewText()
    {
        // Lines the room did not hear pile up while the host plays on: one box, its text
        // replaced each time, opened again if the host has closed it.
        QWidget window;
        window.show();
        WidgetMessageBoxes boxes;
        boxes.updateNotice(&window, QStringLiteral("Lines the room did not hear"), QStringLiteral("one"));
        boxes.updateNotice(&window, QStringLiteral("Lines the room did not hear"), QStringLiteral("one\ntwo"));
        // The boxes are looked up as children of the window they were opened for. A count of one
        // shows that the second call changed the first box instead of adding another.
        QList<QMessageBox *> notices = window.findChildren<QMessageBox *>();
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.constFirst()->isVisible());
        QCOMPARE(notices.constFirst()->text(), QStringLiteral("one\ntwo"));
        // A modal box would block the console while the host is playing.
        QCOMPARE(notices.constFirst()->windowModality(), Qt::NonModal);

        notices.constFirst()->close();
        boxes.updateNotice(&window, QStringLiteral("Lines the room did not hear"), QStringLiteral("three"));
        // The list is fetched again instead of trusting the old pointer. No events are handled
        // between closing and updating, so a closed box merely marked for later deletion would
        // still be found and make the count two.
        notices = window.findChildren<QMessageBox *>();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.constFirst()->isVisible(), "a closed box opens again for new lines");
        QCOMPARE(notices.constFirst()->text(), QStringLiteral("three"));
    }

    void openNoticesCloseWithTheWindow()
    {
        // A notice left open (a busy chat client, a file that failed) must not keep the
        // program running once the host has closed the console.
        modDAPI::Reset();
        modUtil::ResetPauses();
        // Built by hand instead of through the fixture, because real message boxes are needed
        // here. These objects are handed to the window and are declared before it, so they outlive
        // it.
        InProcessChatClient chat;
        WidgetMessageBoxes boxes;
        ScriptedFileDialogs dialogs;
        {
            // The inner block destroys the window before the resets at the end, which leave the
            // shared chat and pause state fresh for the next test.
            frmBrimlow window(chat, boxes, dialogs);
            QVERIFY(window.Load());
            window.show();
            // Unlike updateNotice, two notices with different titles give two boxes that are open
            // together.
            boxes.notice(&window, QStringLiteral("Chat client busy"), QStringLiteral("not taken"));
            boxes.notice(&window, QStringLiteral("Chat log not received"), QStringLiteral("no log"));
            const QList<QMessageBox *> notices = window.findChildren<QMessageBox *>();
            QCOMPARE(notices.size(), 2);
            for (const QMessageBox *notice : notices)
                QVERIFY(notice->isVisible());
            window.close();
            // Goes through all top-level widgets of the program, not just the known notices. With
            // Qt's usual settings the program ends when its last visible window closes, so one
            // left open would keep it alive.
            for (const QWidget *topLevel : QApplication::topLevelWidgets())
                QVERIFY2(!topLevel->isVisible(), qPrintable(topLevel->windowTitle() + QStringLiteral(" is still open")));
        }
        modDAPI::Reset();
        modUtil::ResetPauses();
    }

    void stayOnTopFlipsTheBandWithoutMoving()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.window->move(40, 30);
        // The window system may still be placing the window after move(). The reference geometry
        // is taken once the window is on screen, otherwise a late placement would look like a
        // jump.
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
        const QRect before = fixture.window->geometry();
        QVERIFY(ui.mnuStay->isChecked());
        ui.mnuStay->trigger();
        QVERIFY(!ui.mnuStay->isChecked());
        QVERIFY(!fixture.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags are changed, so it has to be shown again afterwards.
        // This and the geometry check would catch a toggle that loses the window or lets it be
        // placed anew.
        QVERIFY(fixture.window->isVisible());
        QCOMPARE(fixture.window->geometry(), before);
        // The way back changes the flags a second time and can move the window just as well, so
        // the position is compared with the same starting point again.
        ui.mnuStay->trigger();
        QVERIFY(ui.mnuStay->isChecked());
        QVERIFY(fixture.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(fixture.window->geometry(), before);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
