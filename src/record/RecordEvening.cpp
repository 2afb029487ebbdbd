#include "record/RecordEvening.h"

#include "record/JournalLines.h"
#include "record/RecordEvents.h"

namespace RecordEvening {

namespace {

QDateTime timeOf(QByteArrayView bytes)
{
    const JournalLines::Line line = JournalLines::lineOf(0, bytes.toByteArray());
    if (!line.record)
        return {};
    return QDateTime::fromString(line.record->value(QStringLiteral("t")).toString(), Qt::ISODateWithMs);
}

// The time of the last record among the lines; invalid when they hold none.
QDateTime lastTime(QByteArrayView lines)
{
    qsizetype end = lines.endsWith('\n') ? lines.size() - 1 : lines.size();
    while (end > 0) {
        const qsizetype start = lines.first(end).lastIndexOf('\n') + 1;
        if (const QDateTime t = timeOf(lines.sliced(start, end - start)); t.isValid())
            return t;
        end = start - 1;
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
