#pragma once

#include "window/ThemeQuery.h"

#include <QString>
#include <QStringList>

#include <array>

// Every line the rolls, the arrows and the rules say in the room.
namespace RollLines {

// The attack and defence prompts, the same in every theme.
inline const QString kAttackPrompt = QStringLiteral("It's your Attack! ´ Roll your dice!");
inline const QString kDefencePrompt = QStringLiteral("You must Defend!  Roll a 4,5, or 6 to stay in!");

// The two arrows of the direction of play.
inline const QString kPlayMovesRight = QStringLiteral("Play is moving to the right. ---->");
inline const QString kPlayMovesLeft = QStringLiteral("<---- Play is moving to the left.");

// The lines of a die button (Command10 index 1 to 6 attack, 8 to 13 defence) in a built-in
// theme, in the order they are said; nothing for the custom theme, whose texts are the
// host's, or for an index that is no die.
QStringList BuiltInLines(Theme theme, int index);

// The rules: the opening block in a theme, then the common lines in blocks with a pause
// between blocks. customName is the custom theme's name as it stands when it is said.
QStringList RulesOpening(Theme theme, const QString &customName);
// The common lines 4 to 17 in four runs, the first said right after the opening; the rules
// pause after each run but the last.
const std::array<QStringList, 4> &RulesRuns();
inline constexpr double kRulesPauseSeconds = 7.0;

} // namespace RollLines
