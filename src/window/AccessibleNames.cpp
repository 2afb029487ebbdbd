#include "window/AccessibleNames.h"

#include "text/NameListNames.h"
#include "window/BrimlowControls.h"
#include "window/NameList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <vector>

namespace {

void namePicture(QPushButton *button, const QString &name)
{
    button->setAccessibleName(name);
    button->setToolTip(name);
}

// The scroll bars inside lists and text boxes go by the box they move.
void nameInnerScrollBars(const std::vector<QAbstractScrollArea *> &areas)
{
    for (QAbstractScrollArea *area : areas) {
        area->horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll %1 sideways").arg(area->accessibleName()));
        area->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll %1 up and down").arg(area->accessibleName()));
    }
}

} // namespace

void NameControlsForScreenReaders(BrimlowControls &ui)
{
    for (int roll = 1; roll <= 6; ++roll) {
        namePicture(ui.Command10[static_cast<size_t>(roll)], QStringLiteral("Attack roll %1").arg(roll));
        namePicture(ui.Command10[static_cast<size_t>(roll + 7)], QStringLiteral("Defence roll %1").arg(roll));
    }
    namePicture(ui.Command16, QStringLiteral("Play moves left"));
    namePicture(ui.Command17, QStringLiteral("Play moves right"));

    // The lists go by the names of their check boxes, which the host already knows them by.
    for (const NameList::Id list : NameList::kAll)
        NameList::Control(ui, list)->setAccessibleName(NameList::ShownName(list));

    ui.HScroll2->setAccessibleName(QStringLiteral("Game list shown"));
    ui.HScroll3->setAccessibleName(QStringLiteral("Door-prize list shown"));

    // The door-prize column's buttons share their captions with the game's; the description
    // says which drawing they belong to.
    ui.Command11->setAccessibleDescription(QStringLiteral("Door prizes: say the Draw List and the DP Winners"));
    ui.Command9->setAccessibleDescription(QStringLiteral("Door prizes: draw a winner from the Draw List"));
    ui.Command12->setAccessibleDescription(QStringLiteral("Door prizes: put every DP winner back on the Draw List"));

    // The numbered buttons say what their number stands for.
    for (size_t i = 0; i < ui.cmdCommunicate.size(); ++i)
        ui.cmdCommunicate[i]->setAccessibleName(QStringLiteral("Macro %1").arg(i + 1));

    nameInnerScrollBars({ui.lstAvatars, ui.lstDrawn, ui.lstWinners, ui.lstDraw, ui.lstDPWin});
}

void NameLaterControlsForScreenReaders(BrimlowControls &ui)
{
    ui.HScroll1->setAccessibleName(QStringLiteral("Macro shown"));
    ui.HScroll4->setAccessibleName(QStringLiteral("Door prize shown"));

    for (size_t i = 0; i < ui.txtText.size(); ++i) {
        ui.txtText[i]->setAccessibleName(QStringLiteral("Macro %1 text").arg(i + 1));
        ui.txtLabel[i]->setAccessibleName(QStringLiteral("Macro %1 label").arg(i + 1));
    }
    for (size_t i = 0; i < ui.DPText.size(); ++i) {
        ui.DPText[i]->setAccessibleName(QStringLiteral("Door prize %1 name").arg(i + 1));
        // Whether it is given is told by its description, which follows its colour.
        ui.DPSelect[i]->setAccessibleName(QStringLiteral("Door prize %1").arg(i + 1));
    }
    nameInnerScrollBars({ui.txtText.begin(), ui.txtText.end()});
}
