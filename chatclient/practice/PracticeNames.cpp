#include "practice/PracticeNames.h"

#include "practice/PracticeRandom.h"
#include "text/Codepage.h"
#include "text/FoldedName.h"
#include "text/PlayerName.h"

#include <array>
#include <string_view>

namespace PracticeNames {

namespace {

// A name starts with any of these; later syllables with a single consonant, so that no
// cluster of four consonants comes up. Empty onsets and codas come up more often than any
// one consonant, as in the names people pick.
constexpr std::array<std::string_view, 34> kFirstOnsets{
    "b", "br", "c", "ch", "d", "dr", "f", "fl", "g", "gr", "h", "j", "k", "kr", "l", "m", "n",
    "p", "pr", "qu", "r", "s", "sh", "st", "t", "th", "tr", "v", "w", "z", "", "", "", ""};
constexpr std::array<std::string_view, 16> kInnerOnsets{"b", "d", "f", "g", "k", "l", "m", "n",
                                                        "p", "r", "s", "t", "v", "w", "z", "th"};
constexpr std::array<std::string_view, 16> kVowels{"a", "e", "i", "o", "u", "a", "e", "i",
                                                   "o", "a", "ia", "ea", "ai", "y", "ee", "ou"};
constexpr std::array<std::string_view, 10> kInnerCodas{"n", "r", "l", "s", "n", "r", "l", "m", "x", "nd"};
constexpr std::array<std::string_view, 14> kLastCodas{"n", "r", "l", "s", "th", "x", "m",
                                                      "nd", "rk", "ck", "sh", "ll", "n", "r"};
// Windows-1252 letters (é, ö, ï, á, ü) that stand in for a vowel now and then.
constexpr std::array<char, 5> kAccented{'\xE9', '\xF6', '\xEF', '\xE1', '\xFC'};

// Shares of a hundred.
constexpr int kLongShare = 3;
constexpr int kTwoWordShare = 10;
constexpr int kDigitShare = 10;
constexpr int kMixedCaseShare = 12;
constexpr int kAccentShare = 5;

template <std::size_t N>
std::string_view pick(PracticeRandom &random, const std::array<std::string_view, N> &from)
{
    return from[random.below(static_cast<quint32>(N))];
}

// Upper case in Windows-1252: ASCII, and the accented small letters from E0 on (but the
// division sign F7) sit 20 hex above their capitals.
char upper(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    return c;
}

void append(QByteArray &to, std::string_view part)
{
    to.append(part.data(), static_cast<qsizetype>(part.size()));
}

// A word of `syllables` syllables, its first letter upper case; in mixed case every
// syllable starts with a capital ("TorVeth").
QByteArray word(PracticeRandom &random, int syllables, bool mixedCase, bool accent)
{
    QByteArray result;
    const int accentAt = accent ? static_cast<int>(random.below(static_cast<quint32>(syllables))) : -1;
    for (int i = 0; i < syllables; ++i) {
        const bool last = i == syllables - 1;
        QByteArray part;
        append(part, i == 0 ? pick(random, kFirstOnsets) : pick(random, kInnerOnsets));
        if (i == accentAt)
            part.append(kAccented[random.below(static_cast<quint32>(kAccented.size()))]);
        else
            append(part, pick(random, kVowels));
        if (last ? random.chance(50) : random.chance(15))
            append(part, last ? pick(random, kLastCodas) : pick(random, kInnerCodas));
        if (i == 0 || mixedCase)
            part[0] = upper(part[0]);
        result += part;
    }
    return result;
}

// Mostly two syllables, some one or three.
int syllableCount(PracticeRandom &random)
{
    const quint32 roll = random.below(100);
    return roll < 15 ? 1 : roll < 70 ? 2 : 3;
}

} // namespace

QByteArray draw(PracticeRandom &random)
{
    for (;;) {
        QByteArray name;
        const bool accent = random.chance(kAccentShare);
        if (random.chance(kLongShare)) {
            name = word(random, 4 + static_cast<int>(random.below(2)), false, accent) + ' ' +
                   word(random, 3 + static_cast<int>(random.below(2)), false, false);
        } else {
            const bool mixedCase = random.chance(kMixedCaseShare);
            name = word(random, syllableCount(random), mixedCase, accent);
            if (random.chance(kTwoWordShare))
                name += ' ' + word(random, syllableCount(random), mixedCase, false);
            if (random.chance(kDigitShare))
                name += QByteArray::number(random.chance(70) ? random.between(1, 99) : random.between(100, 9999));
        }
        // Too short to read as a name, or past the longest: draw again from where the
        // generator stands, so the same seed still gives the same name.
        if (name.size() >= 3 && name.size() <= kLongest && acceptable(name))
            return name;
    }
}

bool acceptable(const QByteArray &name)
{
    if (name.size() > kLongest)
        return false;
    // First what the console takes as a player's name at all; then what the room's lines and
    // a players-list file would read as more than a name.
    const QString text = Codepage::toText(name);
    if (!PlayerName::acceptable(text))
        return false;
    if (name.startsWith(' ') || name.endsWith(' ') || name.contains("  ") || name.startsWith("ESP "))
        return false;
    for (const char c : name) {
        if (c == ':' || c == ',' || c == '"' || c == '$')
            return false;
    }
    // What the console reads from the log is what it says and sends back.
    return Codepage::toBytes(text) == name;
}

} // namespace PracticeNames

bool NameBook::take(const QByteArray &name)
{
    const QByteArray key = FoldedName::sortKey(Codepage::toText(name));
    if (keys_.contains(key))
        return false;
    keys_.insert(key);
    return true;
}

bool NameBook::taken(const QByteArray &name) const
{
    return keys_.contains(FoldedName::sortKey(Codepage::toText(name)));
}
