/*
 * Replays a record's changes on the lists and compares the result with what draws and commands
 * recorded. A list is either known, with its names kept in sort-key order, or unknown, with at
 * most a digest to hold a later pool against. On a known list add and remove edit the names in
 * place; on an unknown one they only drop the digest. The checks change no names, so taking over a
 * pool is a separate call to adopt.
 */
#include "record/ListReplay.h"

#include "record/RecordHash.h"
#include "text/FoldedName.h"
#include "text/NameListNames.h"

#include <QSet>

#include <algorithm>

namespace {

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

QString shown(ListReplay::List list)
{
    return NameList::ShownName(list);
}

// Where a name goes among names in Brimlow's order: after those of the same key.
qsizetype insertionPoint(const QStringList &names, const QByteArray &key)
{
    // Equal keys send the search right, so the result is one past the last of them: keys a, b, b,
    // c searched for b give 3. The names must already be sorted by key.
    qsizetype low = 0;
    qsizetype high = names.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (FoldedName::sortKey(names.at(middle)) <= key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Where the names of this key begin.
qsizetype firstOfKey(const QStringList &names, const QByteArray &key)
{
    // Equal keys send the search left here: a, b, b, c searched for b give 1, so with
    // insertionPoint's 3 the equal names stand at 1 and 2.
    qsizetype low = 0;
    qsizetype high = names.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (FoldedName::sortKey(names.at(middle)) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

bool ListReplay::isDistinct(const State &s)
{
    // Worked out once, then cached until a change makes the answer uncertain. The list must be
    // known, as its names are read without a test.
    if (!s.distinct) {
        const QSet<QString> seen(s.names->cbegin(), s.names->cend());
        s.distinct = seen.size() == s.names->size();
    }
    return *s.distinct;
}

void ListReplay::emptyAll()
{
    for (const List list : ListFile::kAllLists)
        empty(list);
}

void ListReplay::empty(List list)
{
    state(list) = {QStringList(), std::nullopt, true};
}

void ListReplay::set(List list, const QStringList &names)
{
    // The names are kept as given, not sorted, and add's searches rely on their order. Whether one
    // is there twice stays open until a draw asks.
    state(list) = {names, std::nullopt, std::nullopt};
}

void ListReplay::forget(List list, const std::optional<QByteArray> &digest)
{
    state(list) = {std::nullopt, digest, std::nullopt};
}

void ListReplay::add(List list, const QString &name)
{
    State &s = state(list);
    if (!s.names) {
        // The digest described the names before this change; kept, it would fault a later pool
        // that is right.
        s.digest.reset();
        return;
    }
    const QByteArray key = FoldedName::sortKey(name);
    const qsizetype at = insertionPoint(*s.names, key);
    // A name there already has the same key, so it stands among the names just before.
    if (s.distinct.value_or(false)) {
        for (qsizetype i = firstOfKey(*s.names, key); i < at; ++i) {
            if (s.names->at(i) == name) {
                s.distinct = false;
                break;
            }
        }
    }
    s.names->insert(at, name);
}

ListReplay::Fault ListReplay::remove(List list, const QString &name)
{
    State &s = state(list);
    if (!s.names) {
        s.digest.reset();
        return std::nullopt;
    }
    const qsizetype at = s.names->indexOf(name);
    // Both texts go in with one arg call, so a name that itself contains "%2" is not replaced in
    // turn.
    if (at < 0)
        return QStringLiteral("%1 is not on %2 as the record builds it").arg(quoted(name), shown(list));
    s.names->removeAt(at);
    // Taking away one of two equal names may leave the rest distinct, so a false becomes unknown,
    // while a true stays true.
    if (s.distinct == false)
        s.distinct.reset();
    return std::nullopt;
}

ListReplay::Fault ListReplay::move(List from, List to, const QString &name)
{
    // The name joins the target even when the source lacked it: the replay follows the record, and
    // the fault is still returned.
    Fault fault = remove(from, name);
    add(to, name);
    return fault;
}

void ListReplay::moveAll(List from, List to)
{
    State &source = state(from);
    // The result can be built only from two known lists; otherwise both become unknown and lose
    // any digest.
    if (!source.names || !state(to).names) {
        forget(from);
        forget(to);
        return;
    }
    for (const QString &name : std::as_const(*source.names))
        add(to, name);
    source.names->clear();
    source.distinct = true;
}

ListReplay::Fault ListReplay::checkPool(List list, const QStringList &pool) const
{
    // A name twice is a fault whatever the list holds.
    QSet<QString> seen;
    for (const QString &name : pool) {
        if (seen.contains(name))
            return QStringLiteral("%1 is twice in the names drawn from").arg(quoted(name));
        seen.insert(name);
    }
    const State &s = lists_[index(list)];
    if (!s.names) {
        // With no names to compare, the pool's keys must not fall from one name to the next; names
        // of equal key may stand in either order.
        for (qsizetype i = 1; i < pool.size(); ++i) {
            if (FoldedName::sortKey(pool.at(i)) < FoldedName::sortKey(pool.at(i - 1)))
                return QStringLiteral("the names drawn from are not in the order %1 keeps them (%2 before %3)")
                    .arg(shown(list), quoted(pool.at(i - 1)), quoted(pool.at(i)));
        }
        if (s.digest && RecordHash::listDigest(pool) != *s.digest)
            return QStringLiteral("the names drawn from are not those recorded of %1 before").arg(shown(list));
        return std::nullopt;
    }
    const QStringList &names = *s.names;
    if (pool == names)
        return std::nullopt;
    const QSet<QString> listed(names.cbegin(), names.cend());
    for (const QString &name : pool) {
        if (!listed.contains(name))
            return QStringLiteral("%1 is among the names drawn from, but is not on %2 as the record builds it")
                .arg(quoted(name), shown(list));
    }
    for (const QString &name : names) {
        if (!seen.contains(name))
            return QStringLiteral("%1 is on %2 as the record builds it, but not among the names drawn from")
                .arg(quoted(name), shown(list));
    }
    // Neither side has a name the other lacks, yet they differ: a list A, B against a pool B, A
    // ends here, as does a list holding a name twice.
    return QStringLiteral("the names drawn from are not in the order of %1 as the record builds it").arg(shown(list));
}

ListReplay::Fault ListReplay::checkPool(List list, const RecordValue::Names &pool) const
{
    // The names of a draw are nearly always the list's, in its order: the same names each
    // once, found so without reading them as text.
    const State &s = lists_[index(list)];
    // The names are tested for first because both later conditions read them. A list with a name
    // twice goes on to the slower check, which says which name it is.
    if (s.names && pool.sameAs(*s.names) && isDistinct(s))
        return std::nullopt;
    return checkPool(list, pool.toStringList());
}

void ListReplay::adopt(List list, const QStringList &pool)
{
    set(list, pool);
}

ListReplay::Fault ListReplay::checkDigest(List list, const QByteArray &digest) const
{
    const State &s = lists_[index(list)];
    // An unknown list has nothing to compare, and the digest given is not kept.
    if (!s.names)
        return std::nullopt;
    if (RecordHash::listDigest(*s.names) != digest)
        return QStringLiteral("%1 as recorded here is not %1 as the record builds it (%2 names)")
            .arg(shown(list))
            .arg(s.names->size());
    return std::nullopt;
}
