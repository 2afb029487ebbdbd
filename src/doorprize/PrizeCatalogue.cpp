/*
 * Announces prizes and marks them, working straight on the controls: names and marks are reached
 * through PrizeSlots and no copy is kept here, so a change made elsewhere is seen at the next
 * read. The position of HScroll4 picks the slot that Say names, while Say All walks the slots in
 * order.
 */
#include "doorprize/PrizeCatalogue.h"

#include "chat/modUtil.h"
#include "doorprize/DoorPrizeLines.h"
#include "doorprize/PrizeHelp.h"
#include "doorprize/PrizeSlots.h"
#include "persistence/PaceDelay.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/SubsystemContext.h"
#include "window/ViewSwitch.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using modUtil::SayLine;

PrizeCatalogue::PrizeCatalogue(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), messageBoxes_(context.messageBoxes), window_(context.window)
{
    // The views are added in slot order, because SayDP_Click takes the scroll bar's value as the
    // slot number.
    std::vector<ViewSwitch::View> views;
    for (int slot = 0; slot < PrizeSlots::kCount; ++slot)
        views.push_back({ui_.DPText.at(static_cast<size_t>(slot)), PrizeSlots::caption(slot)});
    new ViewSwitch(ui_.HScroll4, ui_.fra3, std::move(views), this);

    connect(ui_.SayDP, &QPushButton::clicked, this, &PrizeCatalogue::SayDP_Click);
    connect(ui_.SayAll, &QPushButton::clicked, this, &PrizeCatalogue::SayAll_Click);
    PrizeSlots::DescribeStates(ui_);
    for (int slot = 0; slot < PrizeSlots::kCount; ++slot)
        connect(ui_.DPSelect.at(static_cast<size_t>(slot)), &QPushButton::clicked, this, [this, slot] { DPSelect_Click(slot); });
    // The menu group keeps exactly one mode checked; Say follows "In Order" as it changes.
    connect(ui_.mnuOrder, &QAction::toggled, this, &PrizeCatalogue::mnuOrder_Toggled);
    connect(ui_.Command18, &QPushButton::clicked, this, &PrizeCatalogue::Help_Click);
    connect(ui_.mnuDPHelp, &QAction::triggered, this, &PrizeCatalogue::Help_Click);
}

void PrizeCatalogue::SayDP_Click()
{
    ui_.SayDP->setEnabled(false);
    SayLine(DoorPrizeLines::kThisDrawingIsFor);
    SayLine(PrizeSlots::name(ui_, ui_.HScroll4->value()));
    // Back on only while In Order is still checked, should the mode have changed meanwhile.
    ui_.SayDP->setEnabled(ui_.mnuOrder->isChecked());
}

// With only slots 0 and 2 available the room hears the heading, those two names with a pace delay
// after each, and the closing line. With none available the heading and the closing line are still
// said.
void PrizeCatalogue::SayAll_Click()
{
    ui_.SayAll->setEnabled(false);
    SayLine(DoorPrizeLines::kAvailablePrizes);
    // Each slot is looked at when its turn comes: a number clicked during a pause counts.
    for (int slot = 0; slot < PrizeSlots::kCount; ++slot) {
        if (!PrizeSlots::isAvailable(ui_, slot))
            continue;
        SayLine(PrizeSlots::name(ui_, slot));
        PaceDelay(ui_);
    }
    SayLine(DoorPrizeLines::kPrizesEnd);
    PrizeSlots::RefreshPrizeTips(ui_);
    ui_.SayAll->setEnabled(true);
}

void PrizeCatalogue::DPSelect_Click(int slot)
{
    PrizeSlots::toggle(ui_, slot);
}

// Listens to toggled and not to a click, so a mode set by code moves the Say button too. The
// signal comes only on a change, so the button's first state has to be set where the controls are
// made.
void PrizeCatalogue::mnuOrder_Toggled(bool checked)
{
    ui_.SayDP->setEnabled(checked);
}

void PrizeCatalogue::Help_Click()
{
    messageBoxes_.information(&window_, PrizeHelp::kTitle, PrizeHelp::Text());
}
