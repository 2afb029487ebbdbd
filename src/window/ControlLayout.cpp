/*
 * Builds a fixed table of control rectangles on first use and answers lookups by name from it.
 * Each entry holds a parent name and a rectangle measured from that parent's corner, so a position
 * in the client area comes from adding up the corners along the chain of parents. The lookups
 * share one table, which does not change once built. PlaceOf, ParentOf and PlaceInClient abort on
 * an unknown name, so a caller with a doubtful name asks Holds first.
 */
#include "window/ControlLayout.h"

#include "window/ControlBuilders.h"

#include <map>

namespace ControlLayout {

namespace {

struct Place
{
    // Must itself be a key of the table, or empty for the client area; PlaceInClient looks it up.
    QString parent;
    QRect twips;
};

QString indexed(const char *name, int index)
{
    return ControlBuilders::indexed(QString::fromLatin1(name), index);
}

std::map<QString, Place> buildTable()
{
    std::map<QString, Place> table;
    // Assigning by key means that a second put with the same name silently replaces the first, so
    // each name must be used once.
    const auto put = [&table](const QString &name, const QString &parent, int x, int y, int width, int height) {
        table[name] = Place{parent, QRect(x, y, width, height)};
    };
    // Left empty on purpose: the empty parent name is what ends the climb in PlaceInClient.
    const QString client;
    const QString frame1 = QStringLiteral("Frame1"), frame6 = QStringLiteral("Frame6"),
                  frame2 = QStringLiteral("Frame2"), fra1 = QStringLiteral("fra1"), frame4 = QStringLiteral("Frame4"),
                  fra3 = QStringLiteral("fra3");

    // The game column: the Players frame, the game buttons and the list boxes' check boxes.
    put(frame1, client, 120, 0, 2295, 2535);
    // The three lists share one rectangle, so they lie on top of each other.
    for (const char *list : {"lstAvatars", "lstDrawn", "lstWinners"})
        put(QString::fromLatin1(list), frame1, 120, 240, 2055, 1740);
    put(QStringLiteral("HScroll2"), frame1, 120, 2160, 2055, 255);
    const std::pair<const char *, int> gameButtons[] = {{"Command2", 120},  {"Command3", 480},  {"Command1", 840},
                                                        {"Command4", 1200}, {"Command7", 1560}, {"Command5", 1920},
                                                        {"Command6", 2280}};
    for (const auto &[name, y] : gameButtons)
        put(QString::fromLatin1(name), client, 2520, y, 1215, 255);
    const std::tuple<const char *, int, int> checks[] = {
        {"Check1", 120, 855}, {"Check2", 1080, 1455}, {"Check3", 2760, 975}, {"Check4", 4080, 1095}, {"Check5", 5280, 1215}};
    for (const auto &[name, x, width] : checks)
        put(QString::fromLatin1(name), client, x, 2640, width, 255);

    // The rolls: the attack and defence buttons with their dice, and the direction of play.
    put(frame6, client, 120, 3000, 3615, 1455);
    // Left edges of the six dice, 360 twips apart except for a step of 480 between the third and
    // the fourth, which splits them into two groups of three.
    constexpr int kDieX[] = {1320, 1680, 2040, 2520, 2880, 3240};
    put(indexed("Command10", 0), frame6, 120, 240, 975, 255);
    put(indexed("Command10", 7), frame6, 120, 600, 975, 255);
    // Indexes 0 and 7 are the wide buttons, so the dice of the two rows take 1 to 6 and 8 to 13.
    // Face 6, for example, gives indexes 6 and 13, both at x 3240.
    for (int face = 1; face <= 6; ++face) {
        put(indexed("Command10", face), frame6, kDieX[face - 1], 240, 255, 255);
        put(indexed("Command10", face + 7), frame6, kDieX[face - 1], 600, 255, 255);
    }
    put(QStringLiteral("Label1"), frame6, 120, 1080, 1815, 255);
    put(QStringLiteral("Command16"), frame6, 1680, 1080, 855, 255);
    put(QStringLiteral("Command17"), frame6, 2640, 1080, 855, 255);

    // The macro buttons, and the macro frame with its texts and labels, all in one place.
    put(frame2, client, 120, 4560, 3615, 615);
    // The step of 240 is 15 less than the width of 255, so neighbours overlap by 15 twips and
    // share a border. The last one starts at 2280 and is wider, ending at 2655, short of the
    // button at 2760.
    for (int i = 0; i < 10; ++i)
        put(indexed("cmdCommunicate", i), frame2, 120 + 240 * i, 240, i == 9 ? 375 : 255, 255);
    put(indexed("Rules", 10), frame2, 2760, 240, 735, 255);
    put(fra1, client, 120, 5400, 3615, 3015);
    for (int i = 0; i < 10; ++i) {
        put(indexed("txtText", i), fra1, 120, 240, 3375, 1575);
        put(indexed("txtLabel", i), fra1, 1680, 2280, 1815, 285);
    }
    put(QStringLiteral("HScroll1"), fra1, 120, 1920, 3375, 255);
    put(QStringLiteral("LabelNumber"), fra1, 120, 2280, 1455, 255);
    const std::pair<const char *, int> macroButtons[] = {
        {"Command28", 120}, {"Command27", 960}, {"Command26", 1920}, {"Command29", 2760}};
    for (const auto &[name, x] : macroButtons)
        put(QString::fromLatin1(name), fra1, x, 2640, 735, 255);

    // The door-prize draw: the Draw List frame, its buttons, and the prize frame.
    put(frame4, client, 3960, 0, 2295, 2535);
    for (const char *list : {"lstDraw", "lstDPWin"})
        put(QString::fromLatin1(list), frame4, 120, 240, 2055, 1740);
    put(QStringLiteral("HScroll3"), frame4, 120, 2160, 2055, 255);
    const std::pair<const char *, int> drawButtons[] = {{"Command14", 120},  {"Command11", 480},  {"Command13", 840},
                                                        {"Command9", 1200},  {"Command12", 1560}, {"Command15", 1920},
                                                        {"Command8", 2280}};
    for (const auto &[name, y] : drawButtons)
        put(QString::fromLatin1(name), client, 6360, y, 1215, 255);
    put(fra3, client, 3960, 3000, 3615, 2175);
    for (int i = 0; i < 14; ++i) {
        put(indexed("DPText", i), fra3, 120, 240, 2535, 285);
        // The last of the 14 starts at 120 + 240 * 13 = 3240 and ends at 3495, which leaves 120
        // twips to the frame's right edge.
        put(indexed("DPSelect", i), fra3, 120 + 240 * i, 960, 255, 255);
    }
    put(QStringLiteral("SayDP"), fra3, 2760, 240, 735, 255);
    put(QStringLiteral("HScroll4"), fra3, 120, 600, 2535, 255);
    put(QStringLiteral("SayAll"), fra3, 2760, 600, 735, 255);
    put(QStringLiteral("Command19"), fra3, 120, 1440, 1575, 255);
    put(QStringLiteral("Command20"), fra3, 1920, 1440, 1575, 255);
    put(QStringLiteral("Command18"), fra3, 120, 1800, 3375, 255);
    return table;
}

const std::map<QString, Place> &table()
{
    // Built once, at the first call; the references handed out by placeNamed stay valid because
    // the table lives until the program ends.
    static const std::map<QString, Place> theTable = buildTable();
    return theTable;
}

const Place &placeNamed(const QString &name)
{
    const auto found = table().find(name);
    // qFatal does not return, so the end iterator is never dereferenced below.
    if (found == table().end())
        qFatal("the window's layout has no control called %s", qPrintable(name));
    return found->second;
}

} // namespace

QStringList Names()
{
    // The order is that of the map's keys, compared as text, and not the order of the puts: index
    // 10 of an array comes before index 2.
    QStringList names;
    for (const auto &entry : table())
        names << entry.first;
    return names;
}

bool Holds(const QString &name)
{
    return table().count(name) > 0;
}

QRect PlaceOf(const QString &name)
{
    return placeNamed(name).twips;
}

QString ParentOf(const QString &name)
{
    return placeNamed(name).parent;
}

QRect PlaceInClient(const QString &name)
{
    const Place &place = placeNamed(name);
    if (place.parent.isEmpty())
        return place.twips;
    // Only the corner moves, the size stays. Command28 at (120, 2640) in fra1, which is at (120,
    // 5400), comes out at (240, 8040). The recursion ends because no frame is, directly or through
    // others, its own parent.
    return place.twips.translated(PlaceInClient(place.parent).topLeft());
}

} // namespace ControlLayout
