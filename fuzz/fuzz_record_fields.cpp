// A record line's fields as the check reads them from its strict reading, against what Qt's
// JSON reader makes of the same bytes: a line read strictly without a fault is an object to
// Qt exactly when none of its numbers is past what a double holds, and then every member,
// nested or not, reads the same (kind, text, whole number, names).
#include "FuzzCheck.h"
#include "record/RecordHash.h"
#include "record/RecordValue.h"
#include "record/StrictJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

void sameObject(const RecordValue::Object &ours, const QJsonObject &qt);

void sameValue(const RecordValue::Value &ours, const QJsonValue &qt)
{
    fuzzCheck(!ours.isUndefined(), "a member Qt reads is there");
    fuzzCheck(ours.isString() == qt.isString() && ours.isDouble() == qt.isDouble() && ours.isNull() == qt.isNull(),
              "a value is of the kind Qt reads");
    fuzzCheck(ours.toString() == qt.toString(), "a text reads as Qt reads it");
    fuzzCheck(ours.toInteger(-7) == qt.toInteger(-7), "a whole number reads as Qt reads it");
    std::optional<QStringList> qtNames;
    if (qt.isArray()) {
        qtNames = QStringList();
        for (const QJsonValue &name : qt.toArray()) {
            if (!name.isString()) {
                qtNames.reset();
                break;
            }
            *qtNames << name.toString();
        }
    }
    const std::optional<RecordValue::Names> names = ours.names();
    fuzzCheck(names.has_value() == qtNames.has_value(), "an array of names is one to Qt");
    if (names) {
        fuzzCheck(names->toStringList() == *qtNames && names->sameAs(*qtNames), "the names read as Qt reads them");
        fuzzCheck(names->digest() == RecordHash::listDigest(*qtNames), "the names' digest is that of their texts");
    }
    if (qt.isObject())
        sameObject(ours.toObject(), qt.toObject());
}

void sameObject(const RecordValue::Object &ours, const QJsonObject &qt)
{
    for (auto member = qt.constBegin(); member != qt.constEnd(); ++member)
        sameValue(ours.value(member.key()), member.value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    StrictJson::Tree tree;
    StrictJson::parse(bytes, tree);
    if (tree.problem)
        return 0;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const bool qtTakes = error.error == QJsonParseError::NoError && document.isObject();
    fuzzCheck(qtTakes == !tree.numberOutOfRange, "Qt refuses a strict line only for a number past a double");
    if (qtTakes)
        sameObject(RecordValue::Record(tree).fields(), document.object());
    return 0;
}
