#pragma once

#include <array>

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextEdit;

// Every control of the host window, under the names the whole program uses for them. The
// window creates them (BuildControls) and owns them through Qt's parent ownership; each
// subsystem is handed the controls it works on. Each control's objectName is its member
// name; members of an array are named like "Command10(3)".
struct BrimlowControls
{
    // Game: the Players frame and the game buttons.
    QGroupBox *Frame1 = nullptr;
    QListWidget *lstAvatars = nullptr;
    QListWidget *lstDrawn = nullptr;
    QListWidget *lstWinners = nullptr;
    QScrollBar *HScroll2 = nullptr;
    QPushButton *Command2 = nullptr; // "New Game"
    QPushButton *Command3 = nullptr; // "Ask for Regs"
    QPushButton *Command1 = nullptr; // "Get Regs"
    QPushButton *Command4 = nullptr; // "Say Lists"
    QPushButton *Command7 = nullptr; // "Countdown"
    QPushButton *Command5 = nullptr; // "Draw Name"
    QPushButton *Command6 = nullptr; // "Reset List"
    QCheckBox *Check1 = nullptr;     // "Players"
    QCheckBox *Check2 = nullptr;     // "Already Drawn"
    QCheckBox *Check3 = nullptr;     // "Winners"
    QCheckBox *Check4 = nullptr;     // "Draw List"
    QCheckBox *Check5 = nullptr;     // "DP Winners"

    // Rolls.
    QGroupBox *Frame6 = nullptr;
    std::array<QPushButton *, 14> Command10{}; // (0) "Attack", (1)-(6) red dice, (7) "Defense", (8)-(13) blue dice
    QLabel *Label1 = nullptr;                  // "Direction of Play"
    QPushButton *Command16 = nullptr;          // arrow to the left
    QPushButton *Command17 = nullptr;          // arrow to the right

    // Macro bar and macro editor.
    QGroupBox *Frame2 = nullptr;
    std::array<QPushButton *, 10> cmdCommunicate{};
    QPushButton *Rules = nullptr; // "Rules", index 10 of its array
    QGroupBox *fra1 = nullptr;
    std::array<QTextEdit *, 10> txtText{};
    QScrollBar *HScroll1 = nullptr;
    QLabel *LabelNumber = nullptr;
    std::array<QLineEdit *, 10> txtLabel{};
    QPushButton *Command28 = nullptr; // "Load"
    QPushButton *Command27 = nullptr; // "Save"
    QPushButton *Command26 = nullptr; // "Clear"
    QPushButton *Command29 = nullptr; // "Close"

    // Door prizes: the Draw List frame and its buttons.
    QGroupBox *Frame4 = nullptr;
    QListWidget *lstDraw = nullptr;
    QListWidget *lstDPWin = nullptr;
    QScrollBar *HScroll3 = nullptr;
    QPushButton *Command14 = nullptr; // "Start Draw"
    QPushButton *Command11 = nullptr; // "Say Lists"
    QPushButton *Command13 = nullptr; // "Get DP Regs"
    QPushButton *Command9 = nullptr;  // "Draw Name"
    QPushButton *Command12 = nullptr; // "Reset List"
    QPushButton *Command15 = nullptr; // "Clear List"
    QPushButton *Command8 = nullptr;  // "< Hide Draw"

    // Prize catalogue.
    QGroupBox *fra3 = nullptr;
    std::array<QLineEdit *, 14> DPText{};
    QPushButton *SayDP = nullptr;
    QScrollBar *HScroll4 = nullptr;
    QPushButton *SayAll = nullptr;
    std::array<QPushButton *, 14> DPSelect{};
    QPushButton *Command19 = nullptr; // "Load Door Prizes"
    QPushButton *Command20 = nullptr; // "Save Door Prizes"
    QPushButton *Command18 = nullptr; // "How to use Door Prize Manager"

    // Menus.
    QMenu *mnuFile = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *mnuSettings = nullptr;
    QMenu *mnuCountdown = nullptr;
    QMenu *mnuDelay = nullptr;
    QMenu *mnuDPMode = nullptr;
    QMenu *mnuMacros = nullptr;
    QMenu *mnuTheme = nullptr;

    QAction *mnuSavePlayers = nullptr;
    QAction *mnuLoadPlayers = nullptr;
    QAction *mnuCredits = nullptr;
    QAction *mnuSettingHelp = nullptr;
    QAction *mnuDPHelp = nullptr;
    QAction *mnuRecover = nullptr;
    QAction *mnuGameRecord = nullptr;
    QAction *mnuExit = nullptr;

    QAction *mnuAdd = nullptr;
    QAction *mnuAutoReg = nullptr;
    QAction *mnuDirection = nullptr;
    QAction *mnu10 = nullptr;
    QAction *mnu30 = nullptr;
    QAction *mnuDelay5 = nullptr;
    QAction *mnuDelay1 = nullptr;
    QAction *mnuDelay15 = nullptr;
    QAction *mnuDelay2 = nullptr;
    QAction *mnuOrder = nullptr;
    QAction *mnuChoice = nullptr;
    QAction *mnuStay = nullptr;
    QAction *mnuSealed = nullptr;
    QAction *mnuRevealSeed = nullptr;
    QAction *mnuBeacon = nullptr;         // "Beacon Draws"
    QAction *mnuBeaconSettings = nullptr; // "Beacon..."

    QAction *mnuEdit = nullptr;
    QAction *mnuMacrosSave = nullptr;
    QAction *mnuMacrosLoad = nullptr;
    QAction *mnuDPSave = nullptr;
    QAction *mnuDPLoad = nullptr;

    QAction *mnuScorvane = nullptr;
    QAction *mnuCombat = nullptr;
    QAction *mnuCustom = nullptr;
    QAction *mnuEditCustom = nullptr;
    QAction *mnuLoadCustom = nullptr;

    QAction *mnuDraw = nullptr; // "DP Draw", a command on the menu bar itself

    // One-of groups: exactly one entry of each is checked at all times.
    QActionGroup *countdownGroup = nullptr;
    QActionGroup *delayGroup = nullptr;
    QActionGroup *dpModeGroup = nullptr;
    QActionGroup *themeGroup = nullptr;

    // Pop-up menus of the five lists, never on the menu bar.
    QMenu *mnulstavatars = nullptr;
    QMenu *mnulstdrawn = nullptr;
    QMenu *mnulstwinners = nullptr;
    QMenu *mnulstdraw = nullptr;
    QMenu *mnulstdpwin = nullptr;
    QAction *mnulstavatarsRemove = nullptr;
    QAction *mnulstavatarsMoveDrawn = nullptr;
    QAction *mnulstavatarsMoveWinners = nullptr;
    QAction *mnulstdrawnRemove = nullptr;
    QAction *mnulstdrawnMovePlayers = nullptr;
    QAction *mnulstdrawnMoveWinners = nullptr;
    QAction *mnulstwinnersRemove = nullptr;
    QAction *mnulstwinnersMovePlayers = nullptr;
    QAction *mnulstwinnersMoveDrawn = nullptr;
    QAction *mnulstdrawRemove = nullptr;
    QAction *mnulstdrawMoveDPWin = nullptr;
    QAction *mnulstdpwinRemove = nullptr;
    QAction *mnulstdpwinMoveDraw = nullptr;
};

class QMainWindow;

// Creates the controls of the inventory that the window shows at start-up on the window, at
// their place and size, with their caption, initial state, colours and fonts, and the menus
// with their entries.
BrimlowControls BuildControls(QMainWindow &window);
// Creates the rest, which lie outside the window as it starts: the macro editor (fra1 and its
// boxes and buttons) and the prize catalogue (fra3 and its boxes and buttons). Until then
// their members are null.
void BuildLaterControls(QMainWindow &window, BrimlowControls &ui);
