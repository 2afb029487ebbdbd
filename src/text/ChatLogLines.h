#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The lines of the chat log that the registration collector looks for, and the cut of the log
// past its last marker: plain text work, apart from fetching the log and the lists.
namespace RegistrationWalkers {

// Fixed texts of the chat log, matched exactly, letter case included.
inline const QString kStartMarker = QStringLiteral("*** Starting Brimlow ***");
inline const QString kHostLine = QStringLiteral(": *** Starting Brimlow ***");
inline const QString kDoorPrizeMarker = QStringLiteral("It's time to give away some Door Prizes!");
inline const QString kEspTo = QStringLiteral("ESP to");
inline const QString kEspFrom = QStringLiteral("ESP from");
inline const QString kRegistration = QStringLiteral(": $");
// What ends the sender's name in an "ESP from" line.
inline const QString kSenderEnd = QStringLiteral(": ");
inline const QString kSystemName = QStringLiteral("<system>");
inline const QString kGotcha = QStringLiteral("Gotcha!");

// ChatLogText with everything up to the line after the last marker dropped, exactly as
// repeating "drop through the first CR LF at or after 20 characters past the first marker"
// until no marker is left: empty when that line is the last. With a host name, only markers
// on lines the host spoke count ("Ann: ..." for the host Ann); with none, every marker does.
// Copies the text once at most.
QString CutPastMarkers(const QString &log, const QString &marker, const QString &hostName = {});

// The start of a room line of the host: the name, a colon and a blank.
QString RoomLineStart(const QString &hostName);

// The name of a host line ("Ann: *** Starting Brimlow ***", also after "ESP to " or
// "ESP from "), before any list is consulted.
std::optional<QString> HostLineName(QStringView line);
// The speaker of the first room line starting at or after the position (counted from 0) that
// reads exactly a name (without a colon and blank), a colon, a blank and the start marker;
// nothing when there is none. Private messages and notices never count: a player can put the
// marker into those too.
std::optional<QString> FirstHostLineFrom(QStringView log, qsizetype from);
// The name of a registration: an "ESP from" line containing ": $". The name is the sender's,
// as the chat client writes it: what follows "ESP from " up to the first ": ", so the text
// of the message never becomes part of it.
std::optional<QString> RegistrationName(QStringView line);

} // namespace RegistrationWalkers
