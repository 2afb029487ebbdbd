#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The check anyone can make of a game record: the chain of `prev` digests, and for each sealed
// game that the seed said at its end gives the seal said at its start and every draw between.
namespace JournalCheck {

struct Finding
{
    int line = 0;
    // A fault makes the record not hold; a note (a line cut by a crash) does not.
    bool fault = true;
    QString text;
};

struct Report
{
    int lines = 0;
    int records = 0;
    // The first line whose `prev` is not the digest of the record line before it.
    std::optional<int> chainBreak;
    int sealedGames = 0;
    QList<Finding> findings;

    bool holds() const;
    // What the check found, a sentence a line, the verdict last.
    QStringList text() const;
};

// Whether the record's last seal may still be open: it is while its game goes on, and its draws
// are checked once its seed is revealed. Any other seal without a seed is a fault.
enum class LastSeal { Revealed, MayBeOpen };

Report check(const QByteArray &content, LastSeal lastSeal = LastSeal::Revealed);

} // namespace JournalCheck
