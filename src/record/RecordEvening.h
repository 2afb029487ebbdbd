#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The files of the evening going on: the day's file, and the day before's when the evening
// began there and runs on past midnight, so that the host sees (and the check takes) the
// whole of it, a seal opened before midnight with its reveal after.
namespace RecordEvening {

struct DayFile
{
    QString path;
    QByteArray content;
};

// Yesterday's file belongs to the evening when today's file holds no New Game or Start Draw
// (or does not exist yet), and yesterday's last record is at most this long before today's
// first (or before now, when today has none).
inline constexpr qint64 kEveningGapSeconds = 12 * 60 * 60;

// `yesterday` and `today`: the days' files, each empty of content when it does not exist.
// The files of the evening, earliest first; none when neither exists.
QList<DayFile> evening(const DayFile &yesterday, const DayFile &today, const QDateTime &nowUtc);

} // namespace RecordEvening
