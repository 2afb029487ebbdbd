#include "record/JournalLines.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonParseError>

namespace JournalLines {

QByteArray makeLine(const QDateTime &utc, const QString &event, const RecordFields &fields,
                    const QByteArray &previousDigest)
{
    RecordFields line;
    line.text(QStringLiteral("t"), utc.toString(Qt::ISODateWithMs)).text(QStringLiteral("event"), event);
    line.append(fields).text(QStringLiteral("prev"), QString::fromLatin1(previousDigest.toHex()));
    return '{' + line.members() + '}';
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
        Line line;
        line.number = ++number;
        line.bytes = content.mid(start, end - start);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line.bytes, &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            line.record = document.object();
        lines.append(std::move(line));
        start = end + 1;
    }
    return lines;
}

Chain chainEnd(const QByteArray &content)
{
    const QList<Line> lines = split(content);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->record)
            return {QCryptographicHash::hash(line->bytes, QCryptographicHash::Sha256)};
    }
    return {emptyDigest()};
}

QByteArray emptyDigest()
{
    return QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256);
}

} // namespace JournalLines
