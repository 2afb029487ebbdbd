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
inline const QString kSystemName = QStringLiteral("<system>");
inline const QString kGotcha = QStringLiteral("Gotcha!");

// ChatLogText with everything up to the line after the last marker dropped, exactly as
// repeating "drop through the first CR LF at or after 20 characters past the first marker"
// until no marker is left: empty when that line is the last. Copies the text once at most.
QString CutPastMarkers(const QString &log, const QString &marker);

// The name of a host line ("Ann: *** Starting Brimlow ***", also after "ESP to " or
// "ESP from "), before any list is consulted.
std::optional<QString> HostLineName(QStringView line);
// The name of a registration: an "ESP from" line containing ": $", cut at its first ": $".
std::optional<QString> RegistrationName(QStringView line);

} // namespace RegistrationWalkers
