#pragma once

#include <array>

namespace NameList {

// The five lists: Players, Already Drawn, Winners, Draw List and DP Winners, in the order the
// list files write them.
enum class Id { Players, Drawn, Winners, Draw, DPWinners };
inline constexpr std::array<Id, 5> kAll{Id::Players, Id::Drawn, Id::Winners, Id::Draw, Id::DPWinners};

} // namespace NameList
