/*
 * Turns a clock reading and four words of system entropy into one uniform fraction, then scales
 * that fraction to a list position. The gathering of inputs is kept apart from the arithmetic,
 * which depends on its arguments alone, so a draw can be repeated from known inputs.
 */
#include "text/FairDraw.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace FairDraw {

int DrawIndex(int count)
{
    return IndexFor(count, Fraction());
}

int IndexFor(int count, double r)
{
    if (count <= 1)
        return 0;
    const double index = std::floor(static_cast<double>(count) * r);
    // With count 5 and r 0.79 the product 3.95 floors to 3; the clamp brings even r = 1 back to
    // count - 1.
    return std::clamp(static_cast<int>(index), 0, count - 1);
}

double FractionFrom(std::uint64_t clockReading, std::span<const std::uint32_t> entropy)
{
    std::vector<std::uint32_t> seedWords;
    seedWords.reserve(entropy.size() + 2);
    // The clock goes in as two halves because seed_seq keeps only 32 bits of each value.
    seedWords.push_back(static_cast<std::uint32_t>(clockReading));
    seedWords.push_back(static_cast<std::uint32_t>(clockReading >> 32));
    seedWords.insert(seedWords.end(), entropy.begin(), entropy.end());
    std::seed_seq seed(seedWords.begin(), seedWords.end());
    std::mt19937_64 generator(seed);
    // The top 53 bits make a double exactly: every value k / 2^53 for k below 2^53 is
    // equally likely, and 1 is never reached.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

double Fraction()
{
    using std::chrono::nanoseconds;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto clockReading = static_cast<std::uint64_t>(std::chrono::duration_cast<nanoseconds>(now).count());
    std::random_device device;
    std::array<std::uint32_t, 4> entropy{};
    for (std::uint32_t &word : entropy)
        word = device();
    return FractionFrom(clockReading, entropy);
}

} // namespace FairDraw
