#include "record/RecordFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace RecordJson {

void appendString(QByteArray &out, const QString &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Most names are plain ASCII with nothing to escape: their bytes are their characters,
    // copied in one pass, which stops at the first character that is not.
    const qsizetype start = out.size();
    out.resize(start + text.size() + 2);
    char *bytes = out.data() + start;
    *bytes++ = '"';
    bool plain = true;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F || c == u'"' || c == u'\\') {
            plain = false;
            break;
        }
        *bytes++ = static_cast<char>(c.unicode());
    }
    if (plain) {
        *bytes = '"';
        return;
    }
    out.resize(start + 1);
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out.append('\\');
            out.append(c);
        } else if (byte < 0x20) {
            out.append("\\u00");
            out.append(kHex[byte >> 4]);
            out.append(kHex[byte & 0xF]);
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

} // namespace RecordJson

RecordFields::RecordFields(const QJsonObject &object)
{
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        key(member.key());
        // A lone value is written as the one element of an array, and taken out of it.
        QByteArray array = QJsonDocument(QJsonArray{member.value()}).toJson(QJsonDocument::Compact);
        members_.append(array.mid(1, array.size() - 2));
    }
}

void RecordFields::key(const QString &key)
{
    if (!members_.isEmpty())
        members_.append(',');
    RecordJson::appendString(members_, key);
    members_.append(':');
}

RecordFields &RecordFields::text(const QString &key, const QString &value)
{
    this->key(key);
    RecordJson::appendString(members_, value);
    return *this;
}

RecordFields &RecordFields::number(const QString &key, qint64 value)
{
    this->key(key);
    members_.append(QByteArray::number(value));
    return *this;
}

RecordFields &RecordFields::names(const QString &key, const QStringList &value)
{
    this->key(key);
    // Room for a list of plain names: each between quotes, and a comma after all but the last.
    qsizetype length = members_.size() + 2;
    for (const QString &name : value)
        length += name.size() + 3;
    members_.reserve(length);
    members_.append('[');
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            members_.append(',');
        RecordJson::appendString(members_, value.at(i));
    }
    members_.append(']');
    return *this;
}

RecordFields &RecordFields::null(const QString &key)
{
    this->key(key);
    members_.append("null");
    return *this;
}

RecordFields &RecordFields::object(const QString &key, const QJsonObject &value)
{
    this->key(key);
    members_.append(QJsonDocument(value).toJson(QJsonDocument::Compact));
    return *this;
}

RecordFields &RecordFields::append(const RecordFields &more)
{
    if (!members_.isEmpty() && !more.members_.isEmpty())
        members_.append(',');
    members_.append(more.members_);
    return *this;
}
