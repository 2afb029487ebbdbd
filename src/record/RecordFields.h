#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The fields of one record line, written out as JSON members as they are added, in that
// order. A draw's names go straight into the line's bytes: a list of thousands of names is
// written once, not built up as a JSON value first.
class RecordFields
{
public:
    RecordFields() = default;
    // Every member of the object, in its own order.
    RecordFields(const QJsonObject &object); // implicit: an object reads as its fields

    RecordFields &text(const QString &key, const QString &value);
    RecordFields &number(const QString &key, qint64 value);
    RecordFields &names(const QString &key, const QStringList &value);
    RecordFields &null(const QString &key);
    RecordFields &object(const QString &key, const QJsonObject &value);
    RecordFields &append(const RecordFields &more);

    // `"key":value` pairs joined by commas; empty when there is none.
    const QByteArray &members() const { return members_; }

private:
    void key(const QString &key);
    QByteArray members_;
};

namespace RecordJson {
// A JSON string: the text in UTF-8 between double quotes, with `"`, `\` and the control
// characters escaped.
void appendString(QByteArray &out, const QString &text);
} // namespace RecordJson
