#pragma once

#include <QString>
#include <QStringList>

// What the status bar tells the host about the programs on the chat client's interface, in
// words rather than the interface's statuses.
namespace LinkWords {

// A program as a host knows it: "brimlow" is Brimlow.
QString programName(const QString &app);

// "Brimlow is connected", "No program is connected", and after a request that was not
// carried out, what the program was told: "Brimlow is connected. The room was busy: Brimlow
// asks again." `app` and `statuses` are the last answer's.
QString describe(const QStringList &programs, const QString &app, const QStringList &statuses);

} // namespace LinkWords
