#include "record/JournalLines.h"

#include "record/RecordHash.h"
#include "record/StrictJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <cstdio>

namespace JournalLines {

namespace {

// The record a line holds, when it is one: a JSON object.
std::optional<QJsonObject> recordOf(QByteArrayView bytes)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    return std::nullopt;
}

// The time as Qt::ISODateWithMs writes a UTC time ("2026-12-25T19:04:05.123Z"), formatted
// here for the years of four digits: Qt's own formatting costs more than the rest of a short
// line.
QString timeText(const QDateTime &utc)
{
    const QDate date = utc.date();
    if (utc.timeSpec() != Qt::UTC || date.year() < 1 || date.year() > 9999)
        return utc.toString(Qt::ISODateWithMs);
    const QTime time = utc.time();
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(),
                                     date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text.data(), length);
}

} // namespace

QByteArray makeLine(const QDateTime &utc, const QString &event, const RecordFields &fields,
                    const QByteArray &previousDigest)
{
    RecordFields opening;
    opening.text(QStringLiteral("t"), timeText(utc)).text(QStringLiteral("event"), event);
    RecordFields closing;
    closing.text(QStringLiteral("prev"), QString::fromLatin1(previousDigest.toHex()));
    // Built once in place: a draw's line holds thousands of names. One byte more is kept for
    // the line end the writer adds.
    QByteArray line;
    line.reserve(opening.members().size() + fields.members().size() + closing.members().size() + 5);
    line.append('{').append(opening.members());
    if (!fields.members().isEmpty())
        line.append(',').append(fields.members());
    line.append(',').append(closing.members()).append('}');
    return line;
}

Line lineOf(int number, const QByteArray &bytes)
{
    Line line;
    line.number = number;
    line.bytes = bytes;
    line.record = recordOf(line.bytes);
    StrictJson::Shape shape = StrictJson::shapeOf(line.bytes);
    line.problem = std::move(shape.problem);
    if (!line.record && !line.problem)
        line.problem = QStringLiteral("not a JSON object");
    line.integers = std::move(shape.integers);
    return line;
}

QList<Line> split(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype start = 0;
    int number = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        lines.append(lineOf(++number, content.mid(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::optional<LastRecord> lastRecord(QByteArrayView lines)
{
    // From the last line back: the lines before the last record are not read as records.
    qsizetype end = lines.endsWith('\n') ? lines.size() - 1 : lines.size();
    while (end >= 0) {
        const qsizetype start = end == 0 ? 0 : lines.first(end).lastIndexOf('\n') + 1;
        const QByteArrayView line = lines.sliced(start, end - start);
        if (std::optional<QJsonObject> record = recordOf(line))
            return LastRecord{line, std::move(*record)};
        end = start - 1;
    }
    return std::nullopt;
}

std::optional<QByteArray> lastRecordDigest(QByteArrayView lines)
{
    if (const std::optional<LastRecord> last = lastRecord(lines))
        return RecordHash::sha256(last->bytes);
    return std::nullopt;
}

QByteArray emptyDigest()
{
    return RecordHash::sha256({});
}

} // namespace JournalLines
