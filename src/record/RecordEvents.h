#pragma once

#include "record/RecordFields.h"
#include "text/ListFile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The events of the game record and the fields they carry, named once for the writers and
// the checker.
namespace RecordEvents {

inline const QString kNewGame = QStringLiteral("new-game");
inline const QString kStartDraw = QStringLiteral("start-draw");
inline const QString kRegistration = QStringLiteral("registration");
inline const QString kDraw = QStringLiteral("draw");
inline const QString kDoorPrizeDraw = QStringLiteral("dp-draw");
inline const QString kReset = QStringLiteral("reset");
inline const QString kClear = QStringLiteral("clear");
inline const QString kRecover = QStringLiteral("recover");
inline const QString kLoadLists = QStringLiteral("load-lists");
inline const QString kMove = QStringLiteral("move");
inline const QString kRemove = QStringLiteral("remove");
inline const QString kAdd = QStringLiteral("add");
inline const QString kRoll = QStringLiteral("roll");
inline const QString kSeal = QStringLiteral("seal");
inline const QString kReveal = QStringLiteral("reveal");
// A beacon draw's pool closed in the room, waiting for its round; and the draw called off
// because no valid round came in time.
inline const QString kBeaconClose = QStringLiteral("beacon-close");
inline const QString kBeaconOff = QStringLiteral("beacon-off");
// The host's name, learned after the `new-game` line was written (whose `host` is then null).
inline const QString kHost = QStringLiteral("host");
// Written first by a run that found the file's last line cut short by a crash: `sha256`, the
// SHA-256 (hex) of the cut line's bytes, so that the checker knows the line was cut, not put in.
inline const QString kCutLine = QStringLiteral("cut-line");
// The first line of each run of Brimlow, which starts with its five lists empty.
inline const QString kRunStart = QStringLiteral("run-start");

// The `kind` of a registration.
inline const QString kGameKind = QStringLiteral("game");
inline const QString kDoorPrizeKind = QStringLiteral("door-prizes");
// The `mode` of a door-prize draw.
inline const QString kInOrder = QStringLiteral("in-order");
inline const QString kPlayersChoice = QStringLiteral("players-choice");
// The `side` of a roll.
inline const QString kAttack = QStringLiteral("attack");
inline const QString kDefence = QStringLiteral("defence");

// `counts` and `lists-sha256` of the five lists: for each list key, the number of names and
// the digest of its names (RecordHash::listDigest).
QJsonObject listsFields(const ListFile::Lists &lists);
// The same, and `names`: for each list key, its names in list order. What a `recover` or
// `load-lists` put on the lists can then be followed by the checker.
RecordFields listsWithNames(const ListFile::Lists &lists);
// `name`, `from` and `to` of a change by hand; an empty key is written as null.
QJsonObject changeFields(const QString &name, const QString &fromKey, const QString &toKey);
QJsonArray namesArray(const QStringList &names);

} // namespace RecordEvents
