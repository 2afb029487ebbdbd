#include "record/RecordEvening.h"

#include "record/JournalLines.h"
#include "record/RecordEvents.h"

namespace RecordEvening {

namespace {

QDateTime timeIn(const QJsonObject &record)
{
    return QDateTime::fromString(record.value(QStringLiteral("t")).toString(), Qt::ISODateWithMs);
}

QDateTime timeOf(QByteArrayView bytes)
{
    const JournalLines::Line line = JournalLines::lineOf(0, bytes.toByteArray());
    return line.record ? timeIn(*line.record) : QDateTime();
}

// The time of the last record among the lines that has one; invalid when they hold none.
QDateTime lastTime(QByteArrayView lines)
{
    while (const std::optional<JournalLines::LastRecord> last = JournalLines::lastRecord(lines)) {
        if (const QDateTime t = timeIn(last->record); t.isValid())
            return t;
        lines = lines.first(last->bytes.data() - lines.data());
    }
    return {};
}

// Written by New Game or Start Draw, as Brimlow writes those lines.
bool opensAGame(QByteArrayView today)
{
    for (const QString &event : {RecordEvents::kNewGame, RecordEvents::kStartDraw}) {
        if (today.indexOf(QByteArray("\"event\":\"") + event.toLatin1() + '"') >= 0)
            return true;
    }
    return false;
}

} // namespace

bool includesYesterday(QByteArrayView yesterdaysEnd, QByteArrayView today, const QDateTime &nowUtc)
{
    if (yesterdaysEnd.isEmpty() || opensAGame(today))
        return false;
    const QDateTime lastOfYesterday = lastTime(yesterdaysEnd);
    const qsizetype firstEnd = today.indexOf('\n');
    const QDateTime firstOfToday = timeOf(firstEnd < 0 ? today : today.first(firstEnd));
    const QDateTime resumed = firstOfToday.isValid() ? firstOfToday : nowUtc;
    return lastOfYesterday.isValid() && lastOfYesterday.secsTo(resumed) <= kEveningGapSeconds;
}

} // namespace RecordEvening
