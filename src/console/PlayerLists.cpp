/*
 * Ties the Players frame's view switch, the five pop-up menus and their entries to two edits,
 * RemoveSelected and MoveSelected. The constructor binds each entry to a fixed list or pair of
 * lists. Both edits change the list control first and then hand the name and the lists concerned
 * to RecordWriting::RecordChange. Qt runs slots in the order they were connected, so this object
 * must exist before anything that is to see the finished edit connects to the same entries.
 */
#include "console/PlayerLists.h"

#include "persistence/RecordWriting.h"
#include "record/RecordEvents.h"
#include "text/NameListNames.h"
#include "window/BrimlowControls.h"
#include "window/NameList.h"
#include "window/RightButtonMenu.h"
#include "window/ViewSwitch.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>

PlayerLists::PlayerLists(BrimlowControls &ui, GameRecord *record, QObject *parent)
    : QObject(parent), ui_(ui), record_(record)
{
    // HScroll2: 0 shows the Players list, 1 the Already Drawn list, 2 the Winners list, and
    // the frame's caption says which.
    new ViewSwitch(ui.HScroll2, ui.Frame1,
                   {{ui.lstAvatars, NameList::ShownName(NameList::Id::Players)},
                    {ui.lstDrawn, NameList::ShownName(NameList::Id::Drawn)},
                    {ui.lstWinners, NameList::ShownName(NameList::Id::Winners)}},
                   this);
    auto *popups = new RightButtonMenu(this);
    popups->attach(ui.lstAvatars, ui.mnulstavatars);
    popups->attach(ui.lstDrawn, ui.mnulstdrawn);
    popups->attach(ui.lstWinners, ui.mnulstwinners);
    popups->attach(ui.lstDraw, ui.mnulstdraw);
    popups->attach(ui.lstDPWin, ui.mnulstdpwin);

    // The list pointers are captured by value because the connections outlive this constructor;
    // with `this` as context they end with the object.
    const auto remove = [this](QAction *entry, QListWidget *list) {
        connect(entry, &QAction::triggered, this, [this, list] { RemoveSelected(list); });
    };
    const auto move = [this](QAction *entry, QListWidget *from, QListWidget *to) {
        connect(entry, &QAction::triggered, this, [this, from, to] { MoveSelected(from, to); });
    };
    remove(ui.mnulstavatarsRemove, ui.lstAvatars);
    move(ui.mnulstavatarsMoveDrawn, ui.lstAvatars, ui.lstDrawn);
    move(ui.mnulstavatarsMoveWinners, ui.lstAvatars, ui.lstWinners);
    remove(ui.mnulstdrawnRemove, ui.lstDrawn);
    move(ui.mnulstdrawnMovePlayers, ui.lstDrawn, ui.lstAvatars);
    move(ui.mnulstdrawnMoveWinners, ui.lstDrawn, ui.lstWinners);
    remove(ui.mnulstwinnersRemove, ui.lstWinners);
    move(ui.mnulstwinnersMovePlayers, ui.lstWinners, ui.lstAvatars);
    move(ui.mnulstwinnersMoveDrawn, ui.lstWinners, ui.lstDrawn);
    remove(ui.mnulstdrawRemove, ui.lstDraw);
    move(ui.mnulstdrawMoveDPWin, ui.lstDraw, ui.lstDPWin);
    remove(ui.mnulstdpwinRemove, ui.lstDPWin);
    move(ui.mnulstdpwinMoveDraw, ui.lstDPWin, ui.lstDraw);
}

void PlayerLists::RemoveSelected(QListWidget *list)
{
    const int position = NameList::SelectedPosition(list);
    // A negative position means no selection, and returning here also keeps the record free of a
    // change that never happened.
    if (position < 0)
        return;
    // Read before the removal: afterwards the same position holds the next name, or none.
    const QString name = NameList::NameAt(list, position);
    NameList::RemoveAt(list, position);
    // Qt can pass the selection to a neighbouring row when the selected one goes; without this, a
    // second Remove could take a name nobody picked.
    list->clearSelection();
    // The null stands where a move has its target list: a removal has only a source.
    RecordWriting::RecordChange(record_, ui_, RecordEvents::kRemove, name, list, nullptr);
}

void PlayerLists::MoveSelected(QListWidget *from, QListWidget *to)
{
    const int position = NameList::SelectedPosition(from);
    if (position < 0)
        return;
    const QString name = NameList::NameAt(from, position);
    NameList::MoveAt(from, position, to);
    from->clearSelection();
    RecordWriting::RecordChange(record_, ui_, RecordEvents::kMove, name, from, to);
}
