/*
 * Connects the die buttons, the arrows and the direction menu item to what is said in the room. A
 * die click is written to the record first, then said in the words of the selected theme, and an
 * attack roll of 4 finally swaps the arrows. The controls, theme query and record are held by
 * reference or pointer, so they must outlive this object.
 */
#include "rolls/RollAnnouncer.h"

#include "chat/modUtil.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "rolls/CustomText.h"
#include "rolls/RollLines.h"
#include "window/BrimlowControls.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"

#include <QAction>
#include <QPushButton>

namespace {
constexpr int kAttackPrompt = 0;
constexpr int kDefencePrompt = 7;
constexpr int kReverseRoll = 4;
} // namespace

RollAnnouncer::RollAnnouncer(const SubsystemContext &context, const ThemeQuery &theme, QObject *parent)
    : QObject(parent), ui_(context.ui), theme_(theme), record_(context.record)
{
    // The index is captured by value because each connection needs its own button's number after
    // the loop has ended.
    for (int index = 0; index < static_cast<int>(ui_.Command10.size()); ++index)
        connect(ui_.Command10[static_cast<size_t>(index)], &QPushButton::clicked, this,
                [this, index] { Command10_Click(index); });
    connect(ui_.Command16, &QPushButton::clicked, this, &RollAnnouncer::Command16_Click);
    connect(ui_.Command17, &QPushButton::clicked, this, &RollAnnouncer::Command17_Click);
    connect(ui_.mnuDirection, &QAction::triggered, this, &RollAnnouncer::mnuDirection_Click);
}

void RollAnnouncer::Command10_Click(int index)
{
    QPushButton *button = ui_.Command10.at(static_cast<size_t>(index));
    button->setEnabled(false);
    // Prompts are no rolls and are not recorded, and the record may be null. Index 3 is written as
    // attack 3 and index 10 as defence 3.
    if (record_ && index != kAttackPrompt && index != kDefencePrompt) {
        const bool attack = index < kDefencePrompt;
        record_->write(RecordEvents::kRoll, RecordFields()
                                                .text(QStringLiteral("side"), attack ? RecordEvents::kAttack : RecordEvents::kDefence)
                                                .number(QStringLiteral("value"), attack ? index : index - kDefencePrompt)
                                                .text(QStringLiteral("theme"), theme_.themeName()));
    }
    if (index == kAttackPrompt) {
        modUtil::SayLine(RollLines::kAttackPrompt);
    } else if (index == kDefencePrompt) {
        modUtil::SayLine(RollLines::kDefencePrompt);
    } else if (const Theme theme = theme_.selected(); theme != Theme::Custom) {
        for (const QString &line : RollLines::BuiltInLines(theme, index))
            modUtil::SayLine(line);
    } else {
        const CustomTexts texts = theme_.customTexts();
        // Index 1 and index 8 both give 0, the first attack and the first defence text.
        const auto roll = static_cast<size_t>(index < kDefencePrompt ? index - 1 : index - kDefencePrompt - 1);
        CustomText::SayCustomText(index < kDefencePrompt ? texts.attack[roll] : texts.defend[roll]);
    }
    // The host announces the new direction with the arrow that is now enabled.
    if (index == kReverseRoll)
        ReverseDirection();
    button->setEnabled(true);
}

void RollAnnouncer::Command16_Click()
{
    sayArrow(ui_.Command16, RollLines::kPlayMovesLeft);
}

void RollAnnouncer::Command17_Click()
{
    sayArrow(ui_.Command17, RollLines::kPlayMovesRight);
}

// Leaves the arrow enabled whatever it was before, so it must be called for the arrow that shows
// the current direction; otherwise both would end up enabled.
void RollAnnouncer::sayArrow(QPushButton *arrow, const QString &line)
{
    arrow->setEnabled(false);
    modUtil::SayLine(line);
    arrow->setEnabled(true);
}

void RollAnnouncer::mnuDirection_Click()
{
    ReverseDirection();
}

// Only Command17 is read, and Command16 is set to the opposite of its new state, so the two cannot
// end up alike even if they started so.
void RollAnnouncer::ReverseDirection()
{
    const bool movesRight = ui_.Command17->isEnabled();
    ui_.Command17->setEnabled(!movesRight);
    ui_.Command16->setEnabled(movesRight);
}
