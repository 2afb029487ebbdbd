#pragma once

#include <QByteArrayView>
#include <QDateTime>

// The files of the evening going on: the day's file, and the day before's when the evening
// began there and runs on past midnight, so that the host sees (and the check takes) the
// whole of it, a seal opened before midnight with its reveal after.
namespace RecordEvening {

// Yesterday's file belongs to the evening when today's file holds no New Game or Start Draw
// (or does not exist yet), and yesterday's last record is at most this long before today's
// first (or before now, when today has none).
inline constexpr qint64 kEveningGapSeconds = 12 * 60 * 60;
// How much of the end of yesterday's file holds its last line, as a rule.
inline constexpr qint64 kYesterdaysEndBytes = 64 * 1024;

// `yesterdaysEnd`: the last bytes of yesterday's file (empty when there is none); `today`:
// today's file as read so far.
bool includesYesterday(QByteArrayView yesterdaysEnd, QByteArrayView today, const QDateTime &nowUtc);

} // namespace RecordEvening
