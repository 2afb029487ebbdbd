#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

// Saves the room's log as a text file for a person to read: one line per line of the log,
// in UTF-8 with a line feed after each. Says why when the file cannot be written; an old file
// of that name is then left as it was.
std::optional<QString> saveLogFile(const QString &path, const QByteArrayList &lines);
