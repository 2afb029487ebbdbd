#pragma once

#include "record/JournalCheck.h"
#include "record/RecordValue.h"
#include "text/ListFile.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ListReplay;

// The check of the beacon draws in a game record: each pool closed against the lists as
// replayed, before its round was due by the margin recorded; the round's randomness against
// its signature; the position against the randomness. The beacon's own signature cannot be
// checked here, so every round is listed for anyone to look up.
class BeaconCheck
{
public:
    using Keep = std::function<void(JournalCheck::Finding)>;

    BeaconCheck(Keep keep, QList<JournalCheck::BeaconRound> *rounds) : keep_(std::move(keep)), rounds_(rounds) {}
    // The same check gone as far, telling another report.
    BeaconCheck(const BeaconCheck &other, Keep keep, QList<JournalCheck::BeaconRound> *rounds)
        : keep_(std::move(keep)), rounds_(rounds), open_(other.open_), used_(other.used_)
    {
    }

    // A `beacon-close` line, with the lists as they stood when it was written.
    void close(const JournalCheck::Place &place, const RecordValue::Object &record, const ListReplay &lists);
    // A draw from `from` (its pool and position well formed): one by a round, or one made while
    // a pool was closed for a round.
    void draw(const JournalCheck::Place &place, const RecordValue::Object &record, ListFile::List from, const RecordValue::Names &pool,
              qint64 index);
    // A `beacon-off` line.
    void calledOff(const JournalCheck::Place &place, const RecordValue::Object &record);
    // The record ends here.
    void end();

private:
    struct Closed
    {
        JournalCheck::Place place;
        qint64 number = 0;
        qint64 round = 0;
        QString chain;
        QByteArray poolDigest;
        qint64 count = 0;
        std::optional<ListFile::List> list;
    };

    void fault(const JournalCheck::Place &place, const QString &text) { keep_({place, true, false, text}); }
    void note(const JournalCheck::Place &place, const QString &text) { keep_({place, false, false, text}); }

    Keep keep_;
    QList<JournalCheck::BeaconRound> *rounds_ = nullptr;
    std::optional<Closed> open_;
    // Rounds already closed for, each decides one draw only.
    QHash<QString, JournalCheck::Place> used_;
};
