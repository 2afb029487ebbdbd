#pragma once

#include <QObject>
#include <QString>

struct BrimlowControls;
class GameRecord;

// Sealed draws as the room hears them. Sealed Draws is read when a game or a door-prize
// drawing opens: the seal then holds for every draw until its seed is revealed, whatever the
// setting says meanwhile. With Sealed Draws off nothing is said. Each of the two lines ends
// with the record's head as it stands once the line's own record is on the disk, so that a
// player who notes the lines can later tie the record file to what the room heard.
namespace DrawSeal {

inline const QString kSealedLine = QStringLiteral("Draws are sealed: ");
inline const QString kSeedLine = QStringLiteral("Draw seed: ");
// Put after the seal or the seed, around the head.
inline const QString kHeadOpening = QStringLiteral(" (record ");
inline const QString kHeadClosing = QStringLiteral(")");

// " (record HEAD)" as the record's head stands now, for the end of a line that ties the room
// to the record; empty when the record could not be written at all.
QString HeadOf(const GameRecord &record);

// Says the seed of the open seal, if any, and closes it.
void RevealSeed(GameRecord *record);
// With Sealed Draws on, opens a seal and says it.
void SealIfOn(const BrimlowControls &ui, GameRecord *record);

} // namespace DrawSeal

// Settings > "Reveal Draw Seed", usable while a seal is open.
class RevealSeedMenu : public QObject
{
    Q_OBJECT

public:
    RevealSeedMenu(BrimlowControls &ui, GameRecord *record, QObject *parent);
};
