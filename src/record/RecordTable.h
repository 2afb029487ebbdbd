#pragma once

#include "record/JournalLines.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The game record as a table the host reads: time, event, name, details, one row a line. Events,
// lists and modes go by the captions of the commands, lists and menus the host knows them by.
namespace RecordTable {

struct Row
{
    QString time;
    QString event;
    QString name;
    QString details;
};

inline const QString kCutLine = QStringLiteral("(cut line)");
// Added to the details of a line that changed the lists between a seal and its reveal.
inline const QString kChangedByHand = QStringLiteral("changed by hand after the seal");

// The time as local time of day; a line that is no record is a row of its own.
Row rowOf(const JournalLines::Line &line);
QList<Row> rowsOf(const QList<JournalLines::Line> &lines);
// The rows with a heading row, as comma-separated values (RFC 4180: every field quoted,
// quotes doubled, CR LF line ends), in UTF-8. A field that begins with =, +, -, @, a tab or a
// CR starts with a ' inside its quotes, so that a spreadsheet shows it rather than runs it.
QByteArray toCsv(const QList<Row> &rows);

} // namespace RecordTable
