/*
 * Makes the host window's widgets in two rounds: BuildControls returns a struct with those needed
 * at start-up, and BuildLaterControls adds the macro editor and the prize catalogue to the same
 * struct. The local makers take one name and use it both as the object name and as the key to the
 * layout table, then set font, colours and starting state. The widgets belong to their Qt parents,
 * so the struct's pointers are good only while the window lives. The order of creation matters,
 * because Qt's Tab order follows it unless told otherwise.
 */
#include "text/Caption.h"
#include "window/BrimlowControls.h"

#include "text/NameListNames.h"
#include "window/AccessibleNames.h"
#include "window/ControlBuilders.h"
#include "window/ControlLayout.h"
#include "window/MenuTable.h"
#include "window/Pictures.h"
#include "window/Twips.h"
#include "window/WindowLook.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <vector>

namespace {

using ControlBuilders::button;
using ControlBuilders::frame;
using ControlBuilders::indexed;
using ControlBuilders::lineBox;
using ControlBuilders::pictureButton;
using ControlBuilders::place;
using WindowLook::fill;

// The control's place in pixels, from the window's one layout table.
QRect at(const QString &name)
{
    // The table is keyed by object name and counts in twips, so a control that is renamed needs
    // its entry renamed with it.
    const QRect twips = ControlLayout::PlaceOf(name);
    return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
}

QListWidget *nameList(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *list = place<QListWidget>(parent, name, at(name));
    list->setFont(WindowLook::chatFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy a right click is delivered as ordinary mouse events, and is not handed on
    // to the parent as a request for a menu.
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    fill(list, colour);
    return list;
}

QScrollBar *scrollBar(QWidget *parent, const QString &name, int maximum)
{
    auto *bar = place<QScrollBar>(parent, name, at(name));
    bar->setOrientation(Qt::Horizontal);
    // Both ends are included, so the maximum is one less than the number of things to step
    // through: 2 for three lists, 9 for ten macros, 13 for fourteen prizes.
    bar->setRange(0, maximum);
    // Qt's default page step is 10, which would jump from one end to the other on a click beside
    // the handle; 1 moves to the neighbouring entry.
    bar->setPageStep(1);
    return bar;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, bool checked)
{
    auto *box = place<QCheckBox>(parent, name, at(name));
    box->setText(caption);
    // Nothing is connected to the new box yet, so setting its state here runs no handler.
    box->setChecked(checked);
    box->setFont(WindowLook::plainFont());
    WindowLook::darken(box);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *control = place<QLabel>(parent, name, at(name));
    control->setText(caption);
    control->setFont(WindowLook::captionFont());
    WindowLook::darken(control);
    return control;
}

void buildGameColumn(QWidget *client, BrimlowControls &ui)
{
    ui.Frame1 = frame(client, QStringLiteral("Frame1"), QStringLiteral("Players"), at(QStringLiteral("Frame1")));
    ui.lstAvatars = nameList(ui.Frame1, QStringLiteral("lstAvatars"), WindowLook::kPlayersRed);
    ui.lstDrawn = nameList(ui.Frame1, QStringLiteral("lstDrawn"), WindowLook::kDrawnYellow);
    ui.lstWinners = nameList(ui.Frame1, QStringLiteral("lstWinners"), WindowLook::kWinnersGreen);
    // A widget hidden by hand stays hidden when its parent is shown, so the window comes up with
    // lstAvatars alone, which fits HScroll2 starting at 0.
    ui.lstDrawn->hide();
    ui.lstWinners->hide();
    ui.HScroll2 = scrollBar(ui.Frame1, QStringLiteral("HScroll2"), 2);

    const auto gameButton = [&](const QString &name, const QString &caption, bool enabled) {
        QPushButton *control = button(client, name, caption, at(name));
        control->setEnabled(enabled);
        return control;
    };
    // New Game is the one game button that can be pressed at first; the other six wait until
    // something enables them.
    ui.Command2 = gameButton(QStringLiteral("Command2"), QStringLiteral("New Game"), true);
    ui.Command3 = gameButton(QStringLiteral("Command3"), QStringLiteral("Ask for Regs"), false);
    ui.Command1 = gameButton(QStringLiteral("Command1"), QStringLiteral("Get Regs"), false);
    ui.Command4 = gameButton(QStringLiteral("Command4"), QStringLiteral("Say Lists"), false);
    ui.Command7 = gameButton(QStringLiteral("Command7"), QStringLiteral("Countdown"), false);
    ui.Command5 = gameButton(QStringLiteral("Command5"), QStringLiteral("Draw Name"), false);
    ui.Command6 = gameButton(QStringLiteral("Command6"), QStringLiteral("Reset List"), false);

    // The captions come from ShownName, which also supplies the lists' accessible names, so a list
    // and its check box cannot drift apart in wording.
    ui.Check1 = checkBox(client, QStringLiteral("Check1"), NameList::ShownName(NameList::Id::Players), true);
    ui.Check2 = checkBox(client, QStringLiteral("Check2"), NameList::ShownName(NameList::Id::Drawn), false);
    ui.Check3 = checkBox(client, QStringLiteral("Check3"), NameList::ShownName(NameList::Id::Winners), false);
    ui.Check4 = checkBox(client, QStringLiteral("Check4"), NameList::ShownName(NameList::Id::Draw), true);
    ui.Check5 = checkBox(client, QStringLiteral("Check5"), NameList::ShownName(NameList::Id::DPWinners), false);
}

void buildRolls(QWidget *client, BrimlowControls &ui)
{
    ui.Frame6 = frame(client, QStringLiteral("Frame6"), QStringLiteral("Rolls"), at(QStringLiteral("Frame6")));
    // Dice are square and sized from the button of Command10(1) for all twelve, leaving 2 pixels
    // above and below: a button 30 pixels high gets a die of 26.
    const int picture = at(indexed(QStringLiteral("Command10"), 1)).height() - 4;
    const QSize dieSize(picture, picture);
    ui.Command10[0] = button(ui.Frame6, indexed(QStringLiteral("Command10"), 0), QStringLiteral("Attack"), at(indexed(QStringLiteral("Command10"), 0)));
    ui.Command10[7] = button(ui.Frame6, indexed(QStringLiteral("Command10"), 7), QStringLiteral("Defense"), at(indexed(QStringLiteral("Command10"), 7)));
    for (int face = 1; face <= 6; ++face) {
        ui.Command10[static_cast<size_t>(face)] =
            pictureButton(ui.Frame6, indexed(QStringLiteral("Command10"), face), at(indexed(QStringLiteral("Command10"), face)),
                          Pictures::dieIcon(face, Pictures::kAttackRed), dieSize);
        // The blue dice sit seven places after the red ones, because index 7 is the Defense
        // caption button: face 3 is Command10(3) in red and Command10(10) in blue.
        ui.Command10[static_cast<size_t>(face + 7)] =
            pictureButton(ui.Frame6, indexed(QStringLiteral("Command10"), face + 7), at(indexed(QStringLiteral("Command10"), face + 7)),
                          Pictures::dieIcon(face, Pictures::kDefenceBlue), dieSize);
    }
    ui.Label1 = label(ui.Frame6, QStringLiteral("Label1"), QStringLiteral("Direction of Play"));
    // Leaves 6 pixels free at either side of the arrow and 3 above and below. Both arrows take
    // their size from Command16.
    const QSize arrowSize = at(QStringLiteral("Command16")).size() - QSize(12, 6);
    ui.Command16 = pictureButton(ui.Frame6, QStringLiteral("Command16"), at(QStringLiteral("Command16")),
                                 Pictures::arrowIcon(true, Pictures::kArrowYellow), arrowSize);
    ui.Command17 = pictureButton(ui.Frame6, QStringLiteral("Command17"), at(QStringLiteral("Command17")),
                                 Pictures::arrowIcon(false, Pictures::kArrowYellow), arrowSize);
    // Command17 stays enabled, so at the start only the arrow to the right can be pressed.
    ui.Command16->setEnabled(false);
}

void buildMacroButtons(QWidget *client, BrimlowControls &ui)
{
    ui.Frame2 = frame(client, QStringLiteral("Frame2"), QStringLiteral("Macros"), at(QStringLiteral("Frame2")));
    for (int i = 0; i < 10; ++i) {
        // Names count from 0 and captions from 1, so cmdCommunicate(0) shows "1".
        ui.cmdCommunicate[static_cast<size_t>(i)] = button(ui.Frame2, indexed(QStringLiteral("cmdCommunicate"), i),
                                                           QString::number(i + 1), at(indexed(QStringLiteral("cmdCommunicate"), i)));
    }
    // The member is a single pointer, but its object name is "Rules(10)", and the layout table is
    // asked for that same name.
    ui.Rules = button(ui.Frame2, indexed(QStringLiteral("Rules"), 10), QStringLiteral("Rules"), at(indexed(QStringLiteral("Rules"), 10)));
}

void buildMacroEditor(QWidget *client, BrimlowControls &ui)
{
    ui.fra1 = frame(client, QStringLiteral("fra1"), QStringLiteral("Macro #1"), at(QStringLiteral("fra1")));
    for (int i = 0; i < 10; ++i) {
        auto *text = place<QTextEdit>(ui.fra1, indexed(QStringLiteral("txtText"), i), at(indexed(QStringLiteral("txtText"), i)));
        // Pasted text loses its formatting and arrives as plain text.
        text->setAcceptRichText(false);
        text->setFont(WindowLook::chatFont());
        // This sets the current paragraph only. The box is still empty, so that is its one
        // paragraph, and those typed after it take over the centring.
        text->setAlignment(Qt::AlignHCenter);
        fill(text, WindowLook::kButtonFill);
        // All ten boxes exist at once and only the first is visible, in line with the frame's
        // title "Macro #1" and HScroll1 at 0. The others are hidden by hand, so showing fra1 later
        // does not bring them up.
        text->setVisible(i == 0);
        ui.txtText[static_cast<size_t>(i)] = text;
    }
    ui.HScroll1 = scrollBar(ui.fra1, QStringLiteral("HScroll1"), 9);
    ui.LabelNumber = label(ui.fra1, QStringLiteral("LabelNumber"), QStringLiteral("Macro Label # 1"));
    for (int i = 0; i < 10; ++i) {
        QLineEdit *box = lineBox(ui.fra1, indexed(QStringLiteral("txtLabel"), i), at(indexed(QStringLiteral("txtLabel"), i)),
                                 WindowLook::kPlayersRed, WindowLook::chatFont());
        box->setVisible(i == 0);
        ui.txtLabel[static_cast<size_t>(i)] = box;
    }
    ui.Command28 = button(ui.fra1, QStringLiteral("Command28"), QStringLiteral("Load"), at(QStringLiteral("Command28")));
    ui.Command27 = button(ui.fra1, QStringLiteral("Command27"), QStringLiteral("Save"), at(QStringLiteral("Command27")));
    ui.Command26 = button(ui.fra1, QStringLiteral("Command26"), QStringLiteral("Clear"), at(QStringLiteral("Command26")));
    ui.Command29 = button(ui.fra1, QStringLiteral("Command29"), QStringLiteral("Close"), at(QStringLiteral("Command29")));
}

void buildDrawColumn(QWidget *client, BrimlowControls &ui)
{
    ui.Frame4 = frame(client, QStringLiteral("Frame4"), QStringLiteral("Draw List"), at(QStringLiteral("Frame4")));
    ui.lstDraw = nameList(ui.Frame4, QStringLiteral("lstDraw"), WindowLook::kPlayersRed);
    ui.lstDPWin = nameList(ui.Frame4, QStringLiteral("lstDPWin"), WindowLook::kWinnersGreen);
    // Only lstDraw is visible at first, matching HScroll3 at 0; its range of 0 to 1 covers the two
    // lists.
    ui.lstDPWin->hide();
    ui.HScroll3 = scrollBar(ui.Frame4, QStringLiteral("HScroll3"), 1);

    // Unlike the game buttons, these keep Qt's default and start enabled.
    const auto drawButton = [&](const QString &name, const QString &caption) {
        return button(client, name, caption, at(name));
    };
    ui.Command14 = drawButton(QStringLiteral("Command14"), QStringLiteral("Start Draw"));
    ui.Command11 = drawButton(QStringLiteral("Command11"), QStringLiteral("Say Lists"));
    ui.Command13 = drawButton(QStringLiteral("Command13"), QStringLiteral("Get DP Regs"));
    ui.Command9 = drawButton(QStringLiteral("Command9"), QStringLiteral("Draw Name"));
    ui.Command12 = drawButton(QStringLiteral("Command12"), QStringLiteral("Reset List"));
    ui.Command15 = drawButton(QStringLiteral("Command15"), QStringLiteral("Clear List"));
    ui.Command8 = drawButton(QStringLiteral("Command8"), QStringLiteral("< Hide Draw"));
}

void buildPrizeCatalogue(QWidget *client, BrimlowControls &ui)
{
    ui.fra3 = frame(client, QStringLiteral("fra3"), QStringLiteral("Door Prize #1"), at(QStringLiteral("fra3")));
    for (int i = 0; i < 14; ++i) {
        QLineEdit *box = lineBox(ui.fra3, indexed(QStringLiteral("DPText"), i), at(indexed(QStringLiteral("DPText"), i)),
                                 WindowLook::kPrizeBlue, WindowLook::captionFont());
        // Gives each prize a starting name, counted from 1: DPText(0) holds "Door Prize 1" and
        // DPText(13) "Door Prize 14".
        box->setText(QStringLiteral("Door Prize ") + QString::number(i + 1));
        box->setVisible(i == 0);
        ui.DPText[static_cast<size_t>(i)] = box;
    }
    ui.SayDP = button(ui.fra3, QStringLiteral("SayDP"), QStringLiteral("Say"), at(QStringLiteral("SayDP")));
    // SayAll below stays enabled, so at first the prizes can be said together but not singly.
    ui.SayDP->setEnabled(false);
    ui.HScroll4 = scrollBar(ui.fra3, QStringLiteral("HScroll4"), 13);
    ui.SayAll = button(ui.fra3, QStringLiteral("SayAll"), QStringLiteral("Say All"), at(QStringLiteral("SayAll")));
    for (int i = 0; i < 14; ++i) {
        QPushButton *select = button(ui.fra3, indexed(QStringLiteral("DPSelect"), i), QString::number(i + 1),
                                     at(indexed(QStringLiteral("DPSelect"), i)));
        // Has to come after button(), which has already set the caption font that this replaces.
        select->setFont(WindowLook::prizeSelectorFont());
        ui.DPSelect[static_cast<size_t>(i)] = select;
    }
    ui.Command19 = button(ui.fra3, QStringLiteral("Command19"), QStringLiteral("Load Door Prizes"), at(QStringLiteral("Command19")),
                          WindowLook::kPrizeBlue);
    ui.Command20 = button(ui.fra3, QStringLiteral("Command20"), QStringLiteral("Save Door Prizes"), at(QStringLiteral("Command20")),
                          WindowLook::kPrizeBlue);
    ui.Command18 = button(ui.fra3, QStringLiteral("Command18"), QStringLiteral("How to use Door Prize Manager"),
                          at(QStringLiteral("Command18")), WindowLook::kPrizeBlue);
}

// Puts `chain` in the Tab order right after `after`, in its order.
void tabAfter(QWidget *after, const std::vector<QWidget *> &chain)
{
    QWidget *previous = after;
    // Each control goes behind the one before it. Putting them all directly after the first widget
    // would turn the chain round. A skipped control does not become the previous one, so SayDP,
    // HScroll4, SayAll links SayDP straight to SayAll.
    for (QWidget *next : chain) {
        // Qt leaves out what Tab never stops at (the scroll bars).
        if (!(next->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace

// Call this before the window is shown, since changing the flags of a visible window hides it.
BrimlowControls BuildControls(QMainWindow &window)
{
    BrimlowControls ui;
    window.setWindowTitle(BrimlowCaption());
    window.setWindowIcon(Pictures::windowIcon());
    // A fixed border: no maximise button, and the host cannot resize the window.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    WindowLook::darken(&window);

    auto *client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    WindowLook::darken(client);
    // The window takes ownership of client, and BuildLaterControls fetches it again through
    // centralWidget, so it must remain the central widget until then.
    window.setCentralWidget(client);

    buildGameColumn(client, ui);
    buildRolls(client, ui);
    buildMacroButtons(client, ui);
    buildDrawColumn(client, ui);
    BuildMenus(window, ui);
    // Reaches through the pointers of the lists, dice, arrows, scroll bars and buttons, so it must
    // follow the builders that set them; before that they are null.
    NameControlsForScreenReaders(ui);
    return ui;
}

// Needs a window and a struct that BuildControls has already filled: the central widget becomes
// the parent, and Rules and Command8 are the anchors for the Tab order. Call it once, as a second
// call would make a second set of widgets and overwrite the pointers to the first.
void BuildLaterControls(QMainWindow &window, BrimlowControls &ui)
{
    QWidget *client = window.centralWidget();
    buildMacroEditor(client, ui);
    buildPrizeCatalogue(client, ui);
    // Made after their parent may have been shown, so they are shown by hand.
    ui.fra1->show();
    ui.fra3->show();
    NameLaterControlsForScreenReaders(ui);
    // The Tab key visits them where they stand in the window: the macro editor after the
    // macro buttons, the catalogue after the draw column.
    std::vector<QWidget *> editor(ui.txtText.begin(), ui.txtText.end());
    editor.push_back(ui.HScroll1);
    // The hidden boxes are linked too. Tab passes over hidden widgets as it moves, so the order
    // holds for whichever macro is on view.
    editor.insert(editor.end(), ui.txtLabel.begin(), ui.txtLabel.end());
    editor.insert(editor.end(), {ui.Command28, ui.Command27, ui.Command26, ui.Command29});
    std::vector<QWidget *> catalogue(ui.DPText.begin(), ui.DPText.end());
    catalogue.insert(catalogue.end(), {ui.SayDP, ui.HScroll4, ui.SayAll});
    catalogue.insert(catalogue.end(), ui.DPSelect.begin(), ui.DPSelect.end());
    catalogue.insert(catalogue.end(), {ui.Command19, ui.Command20, ui.Command18});
    // Rules and Command8 are the last controls made by buildMacroButtons and buildDrawColumn, so
    // each new group follows on from the end of its neighbour. Without these calls both groups
    // would come after everything made at start-up.
    tabAfter(ui.Rules, editor);
    tabAfter(ui.Command8, catalogue);
}
