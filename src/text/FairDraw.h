#pragma once

#include <cstdint>
#include <span>

// The one random draw of the program, used by the game's and the door-prize's Draw Name:
// every one of n names has the same chance 1/n.
namespace FairDraw {

// A position from 0 to count - 1, each equally likely. The generator is seeded afresh for
// every draw from the clock and the system's entropy, so two draws in one clock tick, or
// two programs started together, do not repeat each other. count must be at least 1.
int DrawIndex(int count);

// floor(count * r) for r in [0, 1), never past the last position.
int IndexFor(int count, double r);

// r uniform in [0, 1) from a generator seeded with this clock reading and these entropy
// words: the same inputs always give the same r.
double FractionFrom(std::uint64_t clockReading, std::span<const std::uint32_t> entropy);

// r uniform in [0, 1), seeded from the clock and the system's entropy right now.
double Fraction();

} // namespace FairDraw
