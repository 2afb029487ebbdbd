#pragma once

#include "record/StrictJson.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A record's fields as the checker reads them: straight from the nodes of a line read strictly,
// or, for a line that is not strict JSON and still an object to Qt's reader, from the object
// that reader makes of it. Either way they read as Qt's JSON values do, so that a rule finds
// the same in both. Nothing here outlives the line it reads.
namespace RecordValue {

class Object;

// The names of an array of strings. A draw's names are many: when none is escaped they are
// kept as their bytes in the line, and read as text only where a name must be shown.
class Names
{
public:
    static Names ofBytes(QList<QByteArrayView> names);
    static Names ofText(QStringList names);

    qsizetype size() const { return plain_ ? bytes_.size() : text_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype i) const;
    // Whether the name at i is this text.
    bool isAt(qsizetype i, const QString &name) const;
    // The same names in the same order.
    bool sameAs(const QStringList &names) const;
    QStringList toStringList() const;
    // RecordHash::listDigest of the names.
    QByteArray digest() const;

private:
    bool plain_ = true;
    QList<QByteArrayView> bytes_;
    QStringList text_;
};

class Value
{
public:
    Value() = default; // undefined, as a missing member is
    Value(const StrictJson::Tree *tree, int node) : tree_(tree), node_(node) {}
    explicit Value(QJsonValue json) : json_(std::move(json)) {}

    bool isUndefined() const;
    bool isString() const;
    bool isDouble() const;
    bool isNull() const;
    QString toString() const;
    // Whether it is a string of this text: toString() == text, without making the string.
    bool isText(QStringView text) const;
    qint64 toInteger(qint64 defaultValue) const;
    // An empty object when the value is none.
    Object toObject() const;
    // The names, when the value is an array of strings only.
    std::optional<Names> names() const;

private:
    const StrictJson::Node *node() const;

    const StrictJson::Tree *tree_ = nullptr;
    int node_ = -1;
    QJsonValue json_ = QJsonValue(QJsonValue::Undefined);
};

class Object
{
public:
    Object() = default;
    Object(const StrictJson::Tree *tree, int node) : tree_(tree), node_(node) {}
    explicit Object(QJsonObject json) : json_(std::move(json)) {}

    Value value(QStringView name) const;
    bool contains(QStringView name) const;

private:
    const StrictJson::Tree *tree_ = nullptr;
    int node_ = -1;
    QJsonObject json_;
};

// A line that is a record: its fields, and which of its own members are written as JSON
// integers.
class Record
{
public:
    // A line read strictly, without a fault.
    explicit Record(const StrictJson::Tree &tree) : fields_(&tree, 0), tree_(&tree) {}
    // A line Qt's reader takes as an object, and the integers found before its fault.
    Record(QJsonObject object, QSet<QString> integers) : fields_(std::move(object)), integers_(std::move(integers)) {}

    const Object &fields() const { return fields_; }
    bool writtenAsInteger(QStringView member) const;

private:
    Object fields_;
    const StrictJson::Tree *tree_ = nullptr;
    QSet<QString> integers_;
};

} // namespace RecordValue
