#pragma once

#include <QObject>

struct BrimlowControls;
class GameRecord;
class QListWidget;

// The Players frame's view switch and the pop-up menus of the five lists. Releasing the right
// button over a list opens its menu at the pointer; the menu's entries remove the selected
// name or move it to another list of the same kind (game or door prize). None of them says
// anything or changes a button; the window rewrites the snapshot after each.
class PlayerLists : public QObject
{
    Q_OBJECT

public:
    // Each change is written to the record, when there is one.
    PlayerLists(BrimlowControls &ui, GameRecord *record, QObject *parent);

    // Removes the selected name; nothing is selected afterwards. Nothing without a selection.
    void RemoveSelected(QListWidget *list);
    // Puts the selected name at its sorted place in the target list and takes it out of the
    // source list. Nothing without a selection.
    void MoveSelected(QListWidget *from, QListWidget *to);

private:
    BrimlowControls &ui_;
    GameRecord *record_;
};
