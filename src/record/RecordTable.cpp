#include "record/RecordTable.h"

#include "record/RecordEvents.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace RecordTable {

namespace {

QString text(const QJsonObject &record, const QString &field)
{
    const QJsonValue value = record.value(field);
    if (value.isDouble())
        return QString::number(value.toInteger());
    return value.toString();
}

QString perList(const QJsonObject &counts)
{
    QStringList parts;
    for (const ListFile::List list : ListFile::kAllLists) {
        const QString key = ListFile::keyOf(list);
        parts << QStringLiteral("%1 %2").arg(key, text(counts, key));
    }
    return parts.join(QStringLiteral(", "));
}

QString detailsOf(const QString &event, const QJsonObject &record)
{
    using namespace RecordEvents;
    if (event == kNewGame || event == kStartDraw)
        return QStringLiteral("theme ") + text(record, QStringLiteral("theme"));
    if (event == kRegistration) {
        QStringList lists;
        for (const QJsonValue &list : record.value(QStringLiteral("lists")).toArray())
            lists << list.toString();
        return QStringLiteral("%1, on %2").arg(text(record, QStringLiteral("kind")), lists.join(QStringLiteral(", ")));
    }
    if (event == kDraw || event == kDoorPrizeDraw) {
        QString details = QStringLiteral("index %1 of %2")
                              .arg(text(record, QStringLiteral("index")))
                              .arg(record.value(QStringLiteral("pool")).toArray().size());
        if (event == kDoorPrizeDraw) {
            details += QStringLiteral(", %1").arg(text(record, QStringLiteral("mode")));
            if (record.value(QStringLiteral("slot")).isDouble())
                details += QStringLiteral(", slot ") + text(record, QStringLiteral("slot"));
            details += QStringLiteral(": ") + text(record, QStringLiteral("prize"));
        }
        return details;
    }
    if (event == kReset || event == kClear || event == kRecover || event == kLoadLists)
        return perList(record.value(QStringLiteral("counts")).toObject());
    if (event == kMove || event == kRemove || event == kAdd) {
        QStringList parts;
        if (const QString from = text(record, QStringLiteral("from")); !from.isEmpty())
            parts << QStringLiteral("from ") + from;
        if (const QString to = text(record, QStringLiteral("to")); !to.isEmpty())
            parts << QStringLiteral("to ") + to;
        return parts.join(u' ');
    }
    if (event == kRoll)
        return QStringLiteral("%1 %2, theme %3")
            .arg(text(record, QStringLiteral("side")), text(record, QStringLiteral("value")),
                 text(record, QStringLiteral("theme")));
    if (event == kSeal)
        return QStringLiteral("seal ") + text(record, QStringLiteral("seal"));
    if (event == kReveal)
        return QStringLiteral("seed ") + text(record, QStringLiteral("seed"));
    return {};
}

QString csvField(const QString &field)
{
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

Row rowOf(const JournalLines::Line &line)
{
    if (!line.record)
        return {{}, kCutLine, {}, QString::fromUtf8(line.bytes)};
    const QJsonObject &record = *line.record;
    const QString event = text(record, QStringLiteral("event"));
    const QDateTime when = QDateTime::fromString(text(record, QStringLiteral("t")), Qt::ISODateWithMs);
    QString name = text(record, QStringLiteral("name"));
    if (name.isEmpty())
        name = text(record, QStringLiteral("winner"));
    if (name.isEmpty())
        name = text(record, QStringLiteral("host"));
    return {when.isValid() ? when.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : QString(), event, name,
            detailsOf(event, record)};
}

QList<Row> rowsOf(const QList<JournalLines::Line> &lines)
{
    QList<Row> rows;
    rows.reserve(lines.size());
    for (const JournalLines::Line &line : lines)
        rows.append(rowOf(line));
    return rows;
}

QByteArray toCsv(const QList<Row> &rows)
{
    QString out = QStringLiteral("\"time\",\"event\",\"name\",\"details\"\r\n");
    for (const Row &row : rows) {
        out += QStringList{csvField(row.time), csvField(row.event), csvField(row.name), csvField(row.details)}.join(u',');
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace RecordTable
