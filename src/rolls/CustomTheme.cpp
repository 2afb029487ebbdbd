/*
 * Ties the thirteen field numbers to their keys in the file and to the strings inside CustomTexts,
 * and converts between texts and a flat list of items. The keys table gives the names and slot
 * gives the storage, so the two must keep the same numbering. Assignments changes no texts itself;
 * its pairs carry the field numbers that SetText takes.
 */
#include "rolls/CustomTheme.h"

#include <QStringView>

#include <array>
#include <optional>

namespace CustomTheme {

namespace {

// Built on the first call and shared afterwards. For n = 2 the loop puts "Attack 2" at 2 and
// "Defend 2" at 8.
const std::array<QString, kFields> &keys()
{
    static const std::array<QString, kFields> theKeys = [] {
        std::array<QString, kFields> all;
        all[0] = QStringLiteral("Theme Name");
        for (int n = 1; n <= 6; ++n) {
            all[static_cast<size_t>(n)] = QStringLiteral("Attack ") + QString::number(n);
            all[static_cast<size_t>(n + 6)] = QStringLiteral("Defend ") + QString::number(n);
        }
        return all;
    }();
    return theKeys;
}

std::optional<int> fieldOfKey(const QString &item)
{
    for (int field = 0; field < kFields; ++field) {
        if (keys()[static_cast<size_t>(field)] == item)
            return field;
    }
    return std::nullopt;
}

// The field's text in the texts, for reading (const) or writing; null for no field.
template <typename Texts>
auto slot(Texts &texts, int field) -> decltype(&texts.themeName)
{
    if (field == 0)
        return &texts.themeName;
    // The arrays count from 0, so field 3 is attack[2] and field 7 is defend[0].
    if (field >= 1 && field <= 6)
        return &texts.attack[static_cast<size_t>(field - 1)];
    if (field >= 7 && field < kFields)
        return &texts.defend[static_cast<size_t>(field - 7)];
    return nullptr;
}

} // namespace

// A number outside 0 to 12 gives an empty string, so the table is not indexed out of range.
QString Key(int field)
{
    return field >= 0 && field < kFields ? keys()[static_cast<size_t>(field)] : QString();
}

CustomTexts Defaults()
{
    CustomTexts texts;
    texts.themeName = QStringLiteral("Scorvane");
    // The lines inside a text end in CR LF, which is where CustomText cuts it when it is said.
    texts.attack = {
        QStringLiteral("1 - Scorvane\r\nAttack Player to Left OR Right\r\n"),
        QStringLiteral("2 - Double Dragon\r\nAttack both players to your left AND right\r\n"),
        QStringLiteral("3 - Dragon Tail\r\nAttack any ONE Player\r\n"),
        QStringLiteral("4 - Reverse It\r\nPlay continues in opposite direction\r\n"),
        QStringLiteral("5 - Random Attack\r\nHost will roll to see who must defend\r\n"),
        QStringLiteral("6 - Dragon's Breath\r\nAll players (except attacker) must roll.\r\nLowest rollers will be eliminated!\r\n"),
    };
    texts.defend = {
        QStringLiteral("1 - Dragon Poop\r\nEnjoy your tour of dragon intestines\r\nYou're Out!\r\n"),
        QStringLiteral("2 - Dragon Toe Cheese\r\nSquoosh!\r\nYou're Out!\r\n"),
        QStringLiteral("3 - Dragon Chow\r\nYou have been chewed up and spit out!\r\nYou're Out!\r\n"),
        QStringLiteral("4 - Dodge!\r\nYou have successfully avoided the attack!\r\nYou stay in!\r\n"),
        QStringLiteral("5 - Dragon Shield\r\nYou have blocked the dragon's attack!\r\nYou stay in!\r\n"),
        QStringLiteral("6 - Dragon Slayer!\r\nYou have slain the mighty dragon!\r\nYour attacker is out, and you stay in!\r\n"),
    };
    return texts;
}

// A number that is no field reads as empty, the same as a field whose text is empty.
QString Text(const CustomTexts &texts, int field)
{
    const QString *text = slot(texts, field);
    return text ? *text : QString();
}

// A number that is no field is ignored and leaves the texts unchanged.
void SetText(CustomTexts &texts, int field, const QString &text)
{
    if (QString *target = slot(texts, field))
        *target = text;
}

// An empty text still takes its place in the list, which keeps keys at even positions and values
// at odd ones.
QStringList FileItems(const CustomTexts &texts)
{
    QStringList items;
    for (int field = 0; field < kFields; ++field)
        items << Key(field) << Text(texts, field);
    return items;
}

std::vector<Assignment> Assignments(const QStringList &items)
{
    std::vector<Assignment> assignments;
    for (qsizetype at = 0; at < items.size(); ++at) {
        const std::optional<int> field = fieldOfKey(items[at]);
        if (!field || at + 1 >= items.size())
            continue;
        // Steps over the value so that it is not tested as a key. The items "Attack 1", "Attack
        // 2", "x" give field 1 the value "Attack 2", and "x" is then passed over.
        ++at;
        assignments.push_back({*field, items[at]});
    }
    return assignments;
}

} // namespace CustomTheme
