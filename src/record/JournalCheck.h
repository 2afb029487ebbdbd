#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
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

// A beacon round a draw was made by: the check cannot verify the beacon's signature, so it
// names the round for anyone to look up.
struct BeaconRound
{
    Place place;
    QString chain;
    qint64 round = 0;
    QString randomness;
    QString signature;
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
    QList<BeaconRound> beaconRounds;
    QList<Finding> findings;
    // Findings past kMaxFindings, and whether one of them was a fault.
    int findingsLeftOut = 0;
    bool faultLeftOut = false;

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

// A line longer than this is a fault and is not read: a draw of a hundred thousand names is
// a few megabytes.
inline constexpr qint64 kMaxLineBytes = qint64{16} * 1024 * 1024;
// Findings past this many are counted, not kept: a file of garbage has a fault a line.
inline constexpr int kMaxFindings = 1000;

// The check fed a line at a time, so that a record of any size is checked in the memory of
// its lists, one line, the kept findings and about a hundred bytes for each sealed draw
// waiting for its seed: never the whole file.
class Stream
{
public:
    // The names of the files to come, in order: findings name their places by them.
    explicit Stream(const QStringList &fileNames, const Options &options = {});
    ~Stream();
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    void beginFile();
    // The next line of the file, without its line end; nothing of its bytes is kept past the
    // call, so they may be those of a buffer read into.
    void line(const QByteArray &bytes);
    // The next line was longer than kMaxLineBytes and was passed over unread.
    void overlongLine(qint64 length);
    void endFile();
    Report finish();
    // The report as it stands, the stream going on: as if the file ended here after the
    // given last line (a line still being written, or none).
    Report snapshot(LastSeal lastSeal, const QByteArray &lastLine = {}) const;

private:
    struct State;
    explicit Stream(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

Report check(const QList<File> &files, const Options &options = {});
// One file.
Report check(const QByteArray &content, LastSeal lastSeal = LastSeal::Revealed);

} // namespace JournalCheck
