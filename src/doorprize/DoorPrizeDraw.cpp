/*
 * Runs the door prize side of the game from five buttons: opening a draw in the chat room,
 * announcing the lists, drawing a winner, putting the winners back and clearing. The state they
 * share is the two list controls: a draw takes a name from lstDraw to lstDPWin, and a reset takes
 * the names back. Each handler disables its own button while it works, then saves the recovery
 * snapshot and enables the button again. Theme, prize catalogue, record and beacon are reached
 * through the context, where the record and the beacon can be null.
 */
#include "doorprize/DoorPrizeDraw.h"

#include "announce/DrawAndMove.h"
#include "announce/ListAnnouncer.h"
#include "chat/modUtil.h"
#include "doorprize/DoorPrizeLines.h"
#include "persistence/DrawSeal.h"
#include "persistence/RecordWriting.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "text/ListFile.h"
#include "text/NameListNames.h"
#include "window/BrimlowControls.h"
#include "window/DoorPrizeQuery.h"
#include "window/MessageBoxes.h"
#include "window/NameList.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"
#include "window/ViewSwitch.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

using modUtil::PauseSeconds;
using modUtil::SayLine;

namespace {
// Start Draw's waits are fixed; they do not follow the Delay setting.
constexpr double kStartDrawWait = 0.5;
const QString kClearTitle = QStringLiteral("Clear Draw List");
const QString kClearQuestion = QStringLiteral("Are you sure you want to clear all names from the Draw List?");
} // namespace

DoorPrizeDraw::DoorPrizeDraw(const SubsystemContext &context, QObject *parent)
    : QObject(parent), context_(context), ui_(context.ui)
{
    // frmBrimlow::Load sets HScroll3's maximum to 1, which fits the two lists here; a third would
    // need that limit raised as well.
    new ViewSwitch(ui_.HScroll3, ui_.Frame4,
                   {{ui_.lstDraw, NameList::ShownName(NameList::Id::Draw)},
                    {ui_.lstDPWin, NameList::ShownName(NameList::Id::DPWinners)}}, this);

    connect(ui_.Command14, &QPushButton::clicked, this, &DoorPrizeDraw::Command14_Click);
    connect(ui_.Command11, &QPushButton::clicked, this, &DoorPrizeDraw::Command11_Click);
    connect(ui_.Command9, &QPushButton::clicked, this, &DoorPrizeDraw::Command9_Click);
    connect(ui_.Command12, &QPushButton::clicked, this, &DoorPrizeDraw::Command12_Click);
    connect(ui_.Command15, &QPushButton::clicked, this, &DoorPrizeDraw::Command15_Click);
}

void DoorPrizeDraw::Command14_Click()
{
    // Window events can still arrive during the pauses below, so a second click would otherwise
    // start the announcement again inside this one.
    ui_.Command14->setEnabled(false);
    // A seal still open from an earlier game is dealt with before this draw is recorded or
    // announced, and well before SealIfOn may make a new one.
    DrawSeal::RevealSeed(context_.record);
    if (context_.record)
        context_.record->write(RecordEvents::kStartDraw, RecordFields()
                                                             .text(QStringLiteral("host"), context_.hostName)
                                                             .text(QStringLiteral("theme"), context_.theme->themeName()));
    SayLine(DoorPrizeLines::kTimeForDoorPrizes);
    PauseSeconds(kStartDrawWait);
    SayLine(DoorPrizeLines::kStartDivider);
    PauseSeconds(kStartDrawWait);
    SayLine(themeLine());
    PauseSeconds(kStartDrawWait);
    SayLine(DoorPrizeLines::kAlreadyRegd);
    PauseSeconds(kStartDrawWait);
    SayLine(DoorPrizeLines::kStartDivider);
    DrawSeal::SealIfOn(ui_, context_.record);
    context_.saveRecovery();
    ui_.Command14->setEnabled(true);
}

// An unlisted theme value would leave the name empty, and the line would still be said with
// nothing between its two halves.
QString DoorPrizeDraw::themeLine() const
{
    const ThemeQuery &theme = *context_.theme;
    QString name;
    switch (theme.selected()) {
    case Theme::Scorvane:
        name = DoorPrizeLines::kScorvane;
        break;
    case Theme::Combat:
        name = DoorPrizeLines::kCombat;
        break;
    case Theme::Custom:
        name = theme.themeName();
        break;
    }
    return DoorPrizeLines::kRegdFor + name + DoorPrizeLines::kRegdForEnd;
}

// The two boxes are independent: with both ticked the Draw List is said first, and with neither
// ticked nothing is said but the snapshot is still rewritten.
void DoorPrizeDraw::Command11_Click()
{
    ui_.Command11->setEnabled(false);
    if (ui_.Check4->isChecked())
        SayDrawList();
    if (ui_.Check5->isChecked())
        SayDPWinnersList();
    context_.saveRecovery();
    ui_.Command11->setEnabled(true);
}

void DoorPrizeDraw::SayDrawList()
{
    ListAnnouncer::SayCounted(ui_, ui_.lstDraw,
                              {DoorPrizeLines::kDrawListHeading, DoorPrizeLines::DrawListCountLine,
                               DoorPrizeLines::kEndOfList, DoorPrizeLines::kEspMe});
}

void DoorPrizeDraw::SayDPWinnersList()
{
    ListAnnouncer::SayBlock(ui_, ui_.lstDPWin,
                            {DoorPrizeLines::kWinnersDivider, DoorPrizeLines::kWinnersHeading,
                             DoorPrizeLines::kNoOneHasWon});
}

void DoorPrizeDraw::Command9_Click()
{
    ui_.Command9->setEnabled(false);
    // The prize is asked for through the callback, because the line depends on the number of
    // winners, which DrawAndMove supplies. With the beacon menu unticked a null beacon is passed.
    DrawAndMove::DrawName({ui_.lstDraw, ui_.lstDPWin, DoorPrizeLines::kNoOneLeft, DoorPrizeLines::kTheWinnerIs,
                           DoorPrizeLines::kCongratulations, [this](int winners) { return prizeLine(winners); },
                           context_.record, RecordEvents::kDoorPrizeDraw,
                           ui_.mnuBeacon->isChecked() ? context_.beacon : nullptr, &ui_,
                           ListFile::keyOf(ListFile::List::Draw)});
    context_.saveRecovery();
    ui_.Command9->setEnabled(true);
}

// Counts winners from 1, while the catalogue counts slots from 0: winner 1 gets slotName(0) and is
// recorded as slot 1. With winners at kSlots + 1 the choice line is returned and the slot is
// recorded as null, though the mode still reads in order.
DrawAndMove::Closing DoorPrizeDraw::prizeLine(int winners) const
{
    const DoorPrizeQuery &catalogue = *context_.doorPrize;
    const bool inOrder = catalogue.mode() == DPMode::InOrder;
    RecordFields fields;
    fields.text(QStringLiteral("mode"), inOrder ? RecordEvents::kInOrder : RecordEvents::kPlayersChoice);
    // The k-th winner gets slot k, whatever its mark. Past the last slot there is no prize
    // left in order: the winner is offered a choice rather than a line naming nothing.
    if (inOrder && winners <= DoorPrizeQuery::kSlots) {
        const QString line = DoorPrizeLines::PrizeLine(catalogue.slotName(winners - 1));
        fields.number(QStringLiteral("slot"), winners).text(QStringLiteral("prize"), line);
        return {line, fields};
    }
    fields.null(QStringLiteral("slot")).text(QStringLiteral("prize"), DoorPrizeLines::kYourChoice);
    return {DoorPrizeLines::kYourChoice, fields};
}

void DoorPrizeDraw::Command12_Click()
{
    ui_.Command12->setEnabled(false);
    NameList::MoveAll(ui_.lstDPWin, ui_.lstDraw);
    // Recorded after the move, so the lists handed over already stand as the reset left them.
    RecordWriting::RecordReset(context_.record, ui_, ui_.lstDPWin, ui_.lstDraw);
    SayLine(DoorPrizeLines::kListReset);
    context_.saveRecovery();
    ui_.Command12->setEnabled(true);
}

void DoorPrizeDraw::Command15_Click()
{
    ui_.Command15->setEnabled(false);
    // Declining leaves both lists and the record as they were.
    if (context_.messageBoxes.question(&context_.window, kClearTitle, kClearQuestion)) {
        ui_.lstDraw->clear();
        ui_.lstDPWin->clear();
        RecordWriting::RecordLists(context_.record, ui_, RecordEvents::kClear);
    }
    context_.saveRecovery();
    ui_.Command15->setEnabled(true);
}
