#include "record/RecordEvening.h"

#include "record/JournalLines.h"
#include "record/RecordEvents.h"

namespace RecordEvening {

namespace {

QDateTime timeOf(const JournalLines::Line &line)
{
    return QDateTime::fromString(line.record->value(QStringLiteral("t")).toString(), Qt::ISODateWithMs);
}

} // namespace

QList<DayFile> evening(const DayFile &yesterday, const DayFile &today, const QDateTime &nowUtc)
{
    QList<DayFile> files;
    if (!yesterday.content.isEmpty()) {
        const QList<JournalLines::Line> earlier = JournalLines::split(yesterday.content);
        QDateTime lastOfYesterday;
        for (auto line = earlier.crbegin(); line != earlier.crend() && !lastOfYesterday.isValid(); ++line) {
            if (line->record)
                lastOfYesterday = timeOf(*line);
        }
        bool opensToday = false;
        QDateTime firstOfToday;
        for (const JournalLines::Line &line : JournalLines::split(today.content)) {
            if (!line.record)
                continue;
            if (!firstOfToday.isValid())
                firstOfToday = timeOf(line);
            const QString event = line.record->value(QStringLiteral("event")).toString();
            if (event == RecordEvents::kNewGame || event == RecordEvents::kStartDraw) {
                opensToday = true;
                break;
            }
        }
        const QDateTime resumed = firstOfToday.isValid() ? firstOfToday : nowUtc;
        if (!opensToday && lastOfYesterday.isValid() && lastOfYesterday.secsTo(resumed) <= kEveningGapSeconds)
            files.append(yesterday);
    }
    if (!today.content.isEmpty())
        files.append(today);
    return files;
}

} // namespace RecordEvening
