#pragma once

#include "record/RecordFields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The line format of the game record, shared by the writer and the reader.
namespace JournalLines {

// One line of the file, numbered from 1, without its line end. A line is a record when it is
// a JSON object; anything else stands outside the chain, as a line cut short by a crash does.
struct Line
{
    int number = 0;
    QByteArray bytes;
    std::optional<QJsonObject> record;
    // Why the line is not one well-formed JSON object (a record with a member written twice
    // is on the chain, and still at fault); nothing when it is.
    std::optional<QString> problem;
    // The record's members written as JSON integers.
    QSet<QString> integers;
};

// The line of one record as one JSON object: `t`, `event`, its fields, then `prev` (the raw
// SHA-256 of the record line before it, written in hex).
QByteArray makeLine(const QDateTime &utc, const QString &event, const RecordFields &fields,
                    const QByteArray &previousDigest);

// One line as read, numbered; its record and its problems found.
Line lineOf(int number, const QByteArray &bytes);
QList<Line> split(const QByteArray &content);

// The last record line among these lines (its bytes, within them, and its record), when they
// hold one. A line end that closes the bytes starts no line of its own.
struct LastRecord
{
    QByteArrayView bytes;
    QJsonObject record;
};
std::optional<LastRecord> lastRecord(QByteArrayView lines);
// The SHA-256 of that line.
std::optional<QByteArray> lastRecordDigest(QByteArrayView lines);

// The SHA-256 of no bytes, the `prev` of a file's first line.
QByteArray emptyDigest();

} // namespace JournalLines
