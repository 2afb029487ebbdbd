#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The check anyone can make of a game record: every line one well-formed record, the chain of
// `prev` digests, the lists replayed from the events against every draw's names, each sealed
// game's seed against its seal and its draws, and the heads said in the room against the lines.
// An evening may run over several files (one a day): they are checked in order as one record,
// each file with a chain of its own.
namespace JournalCheck {

struct Place
{
    int file = 0; // in the order the files were given
    int line = 0; // from 1
};

struct Finding
{
    Place place;
    // A fault makes the record not hold; a note (a line cut by a crash, what could not be
    // checked) does not, and neither does a change by hand after a seal, which is named.
    bool fault = true;
    bool byHand = false;
    QString text;
};

// A head said in the room, and the line it is the SHA-256 of.
struct Head
{
    QString hex;
    std::optional<Place> place;
    QString event;
};

struct Report
{
    QStringList files;
    int lines = 0;
    int records = 0;
    // The first line whose `prev` is not the digest of the record line before it in its file.
    std::optional<Place> chainBreak;
    int sealedGames = 0;
    int changesByHandAfterSeal = 0;
    QList<Head> heads;
    QList<Finding> findings;

    bool holds() const;
    // Where a place is, as the text says it: "line 7", or with several files "FILE line 7".
    QString where(const Place &place) const;
    // What the check found, a sentence a line, the verdict last.
    QStringList text() const;
};

// Whether the record's last seal may still be open: it is while its game goes on, and its draws
// are checked once its seed is revealed. Any other seal without a seed is a fault.
enum class LastSeal { Revealed, MayBeOpen };

struct File
{
    QString name;
    QByteArray content;
};

struct Options
{
    LastSeal lastSeal = LastSeal::Revealed;
    // Heads said in the room (lower-case hex SHA-256 of a record line).
    QStringList heads;
};

Report check(const QList<File> &files, const Options &options = {});
// One file.
Report check(const QByteArray &content, LastSeal lastSeal = LastSeal::Revealed);

} // namespace JournalCheck
