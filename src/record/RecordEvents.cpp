/*
 * Builds the JSON members that describe the lists and the change of a name from one to another.
 * Values are filed under each list's ListFile key, and listsWithNames adds the names to what
 * listsFields gives, so both forms carry the same counts and digests.
 */
#include "record/RecordEvents.h"

#include "record/RecordHash.h"

namespace RecordEvents {

QJsonObject listsFields(const ListFile::Lists &lists)
{
    QJsonObject counts;
    QJsonObject digests;
    for (const ListFile::List list : ListFile::kAllLists) {
        counts.insert(ListFile::keyOf(list), static_cast<qint64>(lists[list].size()));
        digests.insert(ListFile::keyOf(list), RecordHash::listDigestHex(lists[list]));
    }
    return {{QStringLiteral("counts"), counts}, {QStringLiteral("lists-sha256"), digests}};
}

RecordFields listsWithNames(const ListFile::Lists &lists)
{
    QJsonObject names;
    for (const ListFile::List list : ListFile::kAllLists)
        names.insert(ListFile::keyOf(list), namesArray(lists[list]));
    RecordFields fields(listsFields(lists));
    fields.object(QStringLiteral("names"), names);
    return fields;
}

QJsonObject changeFields(const QString &name, const QString &fromKey, const QString &toKey)
{
    // An empty key is written as null rather than left out, so both members are present in every
    // change: an empty fromKey with toKey "x" gives a null from and "x" as to.
    const auto keyOrNull = [](const QString &key) { return key.isEmpty() ? QJsonValue() : QJsonValue(key); };
    return {{QStringLiteral("name"), name}, {QStringLiteral("from"), keyOrNull(fromKey)},
            {QStringLiteral("to"), keyOrNull(toKey)}};
}

QJsonArray namesArray(const QStringList &names)
{
    return QJsonArray::fromStringList(names);
}

} // namespace RecordEvents
