#pragma once

#include "record/RecordValue.h"
#include "text/ListFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The five lists as the record's events build them, each in the order Brimlow keeps it
// (FoldedName's sort key; a name comes after the names of the same key already there). A list
// the record does not show being built (the file starts in the middle of an evening, or an
// older record loaded it without its names) is not known until a draw from it shows its names;
// a digest recorded meanwhile is still checked.
class ListReplay
{
public:
    using List = ListFile::List;

    // How the checker describes what it finds: faults of the lists are sentences.
    using Fault = std::optional<QString>;

    // Five empty lists, as a start of Brimlow or New Game leaves them.
    void emptyAll();
    void empty(List list);
    // Lists whose names were recorded.
    void set(List list, const QStringList &names);
    // A list whose names are not known from here on; its digest when one was recorded.
    void forget(List list, const std::optional<QByteArray> &digest = std::nullopt);

    bool isKnown(List list) const { return lists_[index(list)].names.has_value(); }

    void add(List list, const QString &name);
    [[nodiscard]] Fault remove(List list, const QString &name);
    [[nodiscard]] Fault move(List from, List to, const QString &name);
    void moveAll(List from, List to);

    // A draw from the list: the pool must be its names in its order, each once. A list not
    // known takes the pool's names when they are in Brimlow's order. The winner then moves on.
    [[nodiscard]] Fault checkPool(List list, const QStringList &pool) const;
    [[nodiscard]] Fault checkPool(List list, const RecordValue::Names &pool) const;
    void adopt(List list, const QStringList &pool);

    // The digest a command recorded of the list as it was after it.
    [[nodiscard]] Fault checkDigest(List list, const QByteArray &digest) const;

private:
    struct State
    {
        std::optional<QStringList> names;
        // When the names are not known: the digest recorded of them, while nothing has
        // changed them since.
        std::optional<QByteArray> digest;
        // Whether the names are each there once, while that is known: a draw whose names are
        // the list's then needs no set of its thousands of names to find none twice.
        mutable std::optional<bool> distinct;
    };
    static bool isDistinct(const State &s);
    static std::size_t index(List list) { return static_cast<std::size_t>(list); }
    State &state(List list) { return lists_[index(list)]; }

    std::array<State, ListFile::kAllLists.size()> lists_{};
};
