/*
 * Turns rows of text and member pointers into Qt menus, and reads the same rows back as plain
 * captions. BuildMenus creates the top menus and enters them by objectName in a map; addEntries
 * then walks the rows, finds each row's menu there, creates the separator, submenu or action, and
 * stores the pointer in BrimlowControls through the row's member pointer. The menus of the lists
 * take the same path in a second pass. MenuBarAsRead works from the rows alone and creates no
 * widgets. A menu must be in the map before a row names it, so the order of the rows matters.
 */
#include "window/MenuTable.h"

#include "window/BrimlowControls.h"
#include "window/WindowLook.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <vector>

namespace {

// None leaves the action uncheckable; Off and On both make it checkable and differ only in the
// state it starts with.
enum class Check { None, Off, On };

// One row of a menu: where it goes, what it is called, and how it starts. A row without a
// name is a separator; a row whose member is a menu opens a submenu.
struct MenuEntry
{
    // Must name a top menu, a list's menu or a submenu whose own row came earlier, because
    // addEntries looks it up in the map as it goes.
    QString menu;      // objectName of the menu it belongs to
    QString name;      // objectName of the entry, empty for a separator
    QString caption;
    // A named row sets either this or submenu. With submenu null, addEntries writes through action
    // without testing it, so a named row must not leave both null.
    QAction *BrimlowControls::*action = nullptr;
    QMenu *BrimlowControls::*submenu = nullptr;
    QKeySequence shortcut = {};
    Check check = Check::None;
    // Rows naming the same group exclude each other; null leaves a checkable entry to toggle on
    // its own, as AutoReg does.
    QActionGroup *BrimlowControls::*group = nullptr;
};

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Rows of one menu appear in it in the order given here, even with rows of another menu between
// them: the three mnuHelp rows stand amid those of mnuFile. A submenu's row has to precede the
// rows that go into it.
std::vector<MenuEntry> menuBarEntries()
{
    using C = BrimlowControls;
    return {
        {s(u"mnuFile"), s(u"mnuSavePlayers"), s(u"Save Players Lists"), &C::mnuSavePlayers},
        {s(u"mnuFile"), s(u"mnuLoadPlayers"), s(u"Load Players Lists"), &C::mnuLoadPlayers},
        {s(u"mnuFile"), {}, {}},
        {s(u"mnuFile"), s(u"mnuHelp"), s(u"Help"), nullptr, &C::mnuHelp},
        {s(u"mnuHelp"), s(u"mnuCredits"), s(u"Credits"), &C::mnuCredits},
        {s(u"mnuHelp"), s(u"mnuSettingHelp"), s(u"Settings"), &C::mnuSettingHelp},
        {s(u"mnuHelp"), s(u"mnuDPHelp"), s(u"Using DP Manager"), &C::mnuDPHelp},
        {s(u"mnuFile"), s(u"mnuRecover"), s(u"Recover Game"), &C::mnuRecover},
        {s(u"mnuFile"), s(u"mnuGameRecord"), s(u"Game Record..."), &C::mnuGameRecord},
        {s(u"mnuFile"), s(u"mnuExit"), s(u"Exit"), &C::mnuExit},

        {s(u"mnuSettings"), s(u"mnuAdd"), s(u"Add Player"), &C::mnuAdd},
        {s(u"mnuSettings"), s(u"mnuAutoReg"), s(u"AutoReg"), &C::mnuAutoReg, nullptr, {}, Check::Off},
        {s(u"mnuSettings"), s(u"mnuDirection"), s(u"Change Direction"), &C::mnuDirection},
        {s(u"mnuSettings"), s(u"mnuCountdown"), s(u"Countdown"), nullptr, &C::mnuCountdown},
        {s(u"mnuCountdown"), s(u"mnu10"), s(u"10 Seconds"), &C::mnu10, nullptr, {}, Check::On, &C::countdownGroup},
        {s(u"mnuCountdown"), s(u"mnu30"), s(u"30 Seconds"), &C::mnu30, nullptr, {}, Check::Off, &C::countdownGroup},
        {s(u"mnuSettings"), s(u"mnuDelay"), s(u"Delay"), nullptr, &C::mnuDelay},
        {s(u"mnuDelay"), s(u"mnuDelay5"), s(u"0.5"), &C::mnuDelay5, nullptr, {}, Check::On, &C::delayGroup},
        {s(u"mnuDelay"), s(u"mnuDelay1"), s(u"1.0"), &C::mnuDelay1, nullptr, {}, Check::Off, &C::delayGroup},
        {s(u"mnuDelay"), s(u"mnuDelay15"), s(u"1.5"), &C::mnuDelay15, nullptr, {}, Check::Off, &C::delayGroup},
        {s(u"mnuDelay"), s(u"mnuDelay2"), s(u"2.0"), &C::mnuDelay2, nullptr, {}, Check::Off, &C::delayGroup},
        {s(u"mnuSettings"), s(u"mnuDPMode"), s(u"DP Mode"), nullptr, &C::mnuDPMode},
        {s(u"mnuDPMode"), s(u"mnuOrder"), s(u"In Order"), &C::mnuOrder, nullptr, {}, Check::Off, &C::dpModeGroup},
        {s(u"mnuDPMode"), s(u"mnuChoice"), s(u"Player's Choice"), &C::mnuChoice, nullptr, {}, Check::On, &C::dpModeGroup},
        {s(u"mnuSettings"), {}, {}},
        {s(u"mnuSettings"), s(u"mnuStay"), s(u"Stay On Top"), &C::mnuStay, nullptr, {}, Check::On},
        {s(u"mnuSettings"), {}, {}},
        {s(u"mnuSettings"), s(u"mnuSealed"), s(u"Sealed Draws"), &C::mnuSealed, nullptr, {}, Check::Off},
        // The two draw modes side by side; Reveal Draw Seed, offered only while a seal is open,
        // comes last, so the keyboard's path to every other entry is the same at all times.
        {s(u"mnuSettings"), s(u"mnuBeacon"), s(u"Beacon Draws"), &C::mnuBeacon, nullptr, {}, Check::Off},
        {s(u"mnuSettings"), s(u"mnuBeaconSettings"), s(u"Beacon..."), &C::mnuBeaconSettings},
        {s(u"mnuSettings"), s(u"mnuRevealSeed"), s(u"Reveal Draw Seed"), &C::mnuRevealSeed},

        {s(u"mnuMacros"), s(u"mnuEdit"), s(u"Edit Macros"), &C::mnuEdit, nullptr, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {s(u"mnuMacros"), {}, {}},
        {s(u"mnuMacros"), s(u"mnuMacrosSave"), s(u"Save Macros"), &C::mnuMacrosSave, nullptr, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {s(u"mnuMacros"), s(u"mnuMacrosLoad"), s(u"Load Macros"), &C::mnuMacrosLoad, nullptr, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {s(u"mnuMacros"), {}, {}},
        {s(u"mnuMacros"), s(u"mnuDPSave"), s(u"Save Door Prizes"), &C::mnuDPSave},
        {s(u"mnuMacros"), s(u"mnuDPLoad"), s(u"Load Door Prizes"), &C::mnuDPLoad},

        {s(u"mnuTheme"), s(u"mnuScorvane"), s(u"Scorvane"), &C::mnuScorvane, nullptr, {}, Check::On, &C::themeGroup},
        {s(u"mnuTheme"), s(u"mnuCombat"), s(u"Combat!"), &C::mnuCombat, nullptr, {}, Check::Off, &C::themeGroup},
        {s(u"mnuTheme"), s(u"mnuCustom"), s(u"Custom"), &C::mnuCustom, nullptr, {}, Check::Off, &C::themeGroup},
        {s(u"mnuTheme"), {}, {}},
        {s(u"mnuTheme"), s(u"mnuEditCustom"), s(u"Edit Custom"), &C::mnuEditCustom},
        {s(u"mnuTheme"), s(u"mnuLoadCustom"), s(u"Load Custom"), &C::mnuLoadCustom},
    };
}

// Each menu named here has to be among the popups that BuildMenus registers before it passes these
// rows on.
std::vector<MenuEntry> popupEntries()
{
    using C = BrimlowControls;
    return {
        {s(u"mnulstavatars"), s(u"mnulstavatarsRemove"), s(u"Remove Player"), &C::mnulstavatarsRemove},
        {s(u"mnulstavatars"), s(u"mnulstavatarsMoveDrawn"), s(u"Move to Drawn"), &C::mnulstavatarsMoveDrawn},
        {s(u"mnulstavatars"), s(u"mnulstavatarsMoveWinners"), s(u"Move to Winners"), &C::mnulstavatarsMoveWinners},
        {s(u"mnulstdrawn"), s(u"mnulstdrawnRemove"), s(u"Remove Player"), &C::mnulstdrawnRemove},
        {s(u"mnulstdrawn"), s(u"mnulstdrawnMovePlayers"), s(u"Move to Players"), &C::mnulstdrawnMovePlayers},
        {s(u"mnulstdrawn"), s(u"mnulstdrawnMoveWinners"), s(u"Move to Winners"), &C::mnulstdrawnMoveWinners},
        {s(u"mnulstwinners"), s(u"mnulstwinnersRemove"), s(u"Remove Player"), &C::mnulstwinnersRemove},
        {s(u"mnulstwinners"), s(u"mnulstwinnersMovePlayers"), s(u"Move to Players"), &C::mnulstwinnersMovePlayers},
        {s(u"mnulstwinners"), s(u"mnulstwinnersMoveDrawn"), s(u"Move to Drawn"), &C::mnulstwinnersMoveDrawn},
        {s(u"mnulstdraw"), s(u"mnulstdrawRemove"), s(u"Remove Player"), &C::mnulstdrawRemove},
        {s(u"mnulstdraw"), s(u"mnulstdrawMoveDPWin"), s(u"Move to DP Winners"), &C::mnulstdrawMoveDPWin},
        {s(u"mnulstdpwin"), s(u"mnulstdpwinRemove"), s(u"Remove Player"), &C::mnulstdpwinRemove},
        {s(u"mnulstdpwin"), s(u"mnulstdpwinMoveDraw"), s(u"Move to Draw"), &C::mnulstdpwinMoveDraw},
    };
}

// Reads and extends menus: the caller registers the menus that exist beforehand, and each submenu
// made here is added for the rows after it.
void addEntries(QMainWindow &window, BrimlowControls &ui, std::map<QString, QMenu *> &menus,
                const std::vector<MenuEntry> &entries)
{
    for (const MenuEntry &entry : entries) {
        // at() throws std::out_of_range for a name not registered, so a misspelt or misplaced row
        // stops the build instead of being dropped.
        QMenu *menu = menus.at(entry.menu);
        if (entry.name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        if (entry.submenu) {
            QMenu *submenu = menu->addMenu(entry.caption);
            submenu->setObjectName(entry.name);
            ui.*entry.submenu = submenu;
            // Lets later rows find the submenu by name; without this, the first mnuCredits row
            // would fail its lookup.
            menus[entry.name] = submenu;
            continue;
        }
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(entry.name);
        // An empty sequence means no shortcut. MenuShortcuts compares key presses with the value
        // set here, and passes over actions whose shortcut is empty.
        action->setShortcut(entry.shortcut);
        // The check state is set before the action joins its group, so the group takes the entry
        // that starts checked as its current one. In the Countdown submenu, "10 Seconds" starts On
        // and "30 Seconds" Off.
        if (entry.check != Check::None) {
            action->setCheckable(true);
            action->setChecked(entry.check == Check::On);
        }
        if (entry.group) {
            // A reference to the pointer inside ui, so the group created below is stored there and
            // the next row of the group finds it. The member has to be null before its first row
            // is reached, since null is what triggers the creation.
            QActionGroup *&group = ui.*entry.group;
            if (!group) {
                // Exactly one entry of a group is checked at all times: clicking an unchecked
                // entry moves the check mark to it, clicking the checked one leaves it there.
                group = new QActionGroup(&window);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            }
            group->addAction(action);
        }
        // The member access binds tighter than .*, so this reads as ui.*(entry.action): the row
        // picks which field of ui receives the action.
        ui.*entry.action = action;
    }
}

// A menu that no row opens: one of the bar's top menus, or one of the pop-ups. The name is the key
// under which rows refer to it.
struct MenuOfItsOwn
{
    QString name;
    QString caption;
    QMenu *BrimlowControls::*member;
};

// Left to right as on the bar. BuildMenus and MenuBarAsRead both take the order from here.
std::vector<MenuOfItsOwn> topMenus()
{
    using C = BrimlowControls;
    return {
        {s(u"mnuFile"), s(u"File"), &C::mnuFile},
        {s(u"mnuSettings"), s(u"Settings"), &C::mnuSettings},
        {s(u"mnuMacros"), s(u"Macros"), &C::mnuMacros},
        {s(u"mnuTheme"), s(u"Theme"), &C::mnuTheme},
    };
}

// The captions of the entries of one menu or submenu, separators left out.
QStringList captionsIn(const std::vector<MenuEntry> &entries, const QString &menu)
{
    QStringList captions;
    for (const MenuEntry &entry : entries) {
        // Looks one level deep: a submenu inside this one would give its caption but not its
        // entries.
        if (entry.menu == menu && !entry.name.isEmpty())
            captions << entry.caption;
    }
    return captions;
}

} // namespace

std::vector<MenuBarMenu> MenuBarAsRead()
{
    const std::vector<MenuEntry> entries = menuBarEntries();
    std::vector<MenuBarMenu> bar;
    for (const MenuOfItsOwn &top : topMenus()) {
        MenuBarMenu menu{top.caption, {}};
        for (const MenuEntry &entry : entries) {
            // Rows of a submenu carry that submenu's name, so they are skipped here and collected
            // by captionsIn instead.
            if (entry.menu != top.name || entry.name.isEmpty())
                continue;
            // For File this gives six entries; Help, the third, carries Credits, Settings and
            // Using DP Manager, and the other five have an empty list.
            menu.entries.push_back({entry.caption, entry.submenu ? captionsIn(entries, entry.name) : QStringList()});
        }
        bar.push_back(std::move(menu));
    }
    return bar;
}

// Meant to run once per window: it appends to the bar, so a second call would add everything again
// and overwrite the pointers in ui.
void BuildMenus(QMainWindow &window, BrimlowControls &ui)
{
    using C = BrimlowControls;
    QMenuBar *bar = window.menuBar();
    bar->setFont(WindowLook::plainFont());
    // Needed only while building; it holds plain pointers, and the menus themselves are owned by
    // their Qt parents.
    std::map<QString, QMenu *> menus;
    for (const MenuOfItsOwn &top : topMenus()) {
        QMenu *menu = bar->addMenu(top.caption);
        menu->setObjectName(top.name);
        ui.*top.member = menu;
        menus[top.name] = menu;
    }
    addEntries(window, ui, menus, menuBarEntries());

    // An action placed straight on the bar, with no menu beneath it. Added after the top menus, it
    // stands to their right.
    ui.mnuDraw = bar->addAction(s(u"DP Draw"));
    ui.mnuDraw->setObjectName(s(u"mnuDraw"));

    // The lists' own menus, shown at the pointer and never placed on the menu bar.
    const std::vector<MenuOfItsOwn> popups{
        {s(u"mnulstavatars"), s(u"lstAvatars List"), &C::mnulstavatars},
        {s(u"mnulstdrawn"), s(u"lstDrawn List"), &C::mnulstdrawn},
        {s(u"mnulstwinners"), s(u"lstWinners List"), &C::mnulstwinners},
        {s(u"mnulstdraw"), s(u"lstDraw List"), &C::mnulstdraw},
        {s(u"mnulstdpwin"), s(u"lstDPWin List"), &C::mnulstdpwin},
    };
    for (const MenuOfItsOwn &popup : popups) {
        // The window as parent owns the menu and deletes it; being a parent does not put it on the
        // bar.
        auto *menu = new QMenu(popup.caption, &window);
        menu->setObjectName(popup.name);
        ui.*popup.member = menu;
        menus[popup.name] = menu;
    }
    addEntries(window, ui, menus, popupEntries());
}
