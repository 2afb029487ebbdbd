#pragma once

#include "record/RecordFields.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The game record on disk: one JSON object per line, appended to the file of the day
// (records/YYYY-MM-DD.jsonl, the local date) in the given folder. Every line carries the time
// (`t`, UTC with milliseconds), the `event`, its fields and `prev`, the SHA-256 of the bytes of
// the file's line before it (without its line end; for the first line, of no bytes), so that a
// line changed, removed or put in afterwards breaks the chain from there on. Each line reaches
// the disk (fsync) before append returns, or for lines written in a run, before the run goes
// on to say anything (see Durability); a crash can only leave the last line cut short,
// and the next start ends that line so that new lines follow on lines of their own, the
// first of them a `cut-line` naming the cut line's digest.
class Journal : public QObject
{
    Q_OBJECT

public:
    // Where the files of the days lie: "records" in the given folder.
    explicit Journal(const QString &dataFolder, QObject *parent = nullptr);
    ~Journal() override;
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    static QString fileNameFor(const QDate &day);
    QString folder() const { return folder_; }
    // The file today's lines go to.
    QString todaysPath() const;
    // The file the lines go to now: of the day it was opened for; empty before the first line.
    QString openPath() const;
    // The SHA-256 (hex) of the last record line on the disk, the one the next line's `prev`
    // names; nothing before a file of the day has been opened.
    std::optional<QString> head() const;

    // Synced: the line is on the disk when append returns. Deferred: it is written to the
    // file (a killed program does not lose it) and reaches the disk at the next sync().
    enum class Durability { Synced, Deferred };

    // Writes one line; the reason when it could not be written whole.
    [[nodiscard]] std::optional<QString> append(const QString &event, const RecordFields &fields,
                                                Durability durability = Durability::Synced);
    // Puts the deferred lines on the disk.
    [[nodiscard]] std::optional<QString> sync();

    // Where the time of each line comes from (the system's clock unless set), in UTC.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // The time by that clock, in UTC.
    QDateTime now() const;
    // What puts a file's written lines on the disk (fsync unless set): 0 when they are there,
    // else the system's error number. Handed the open file and its path.
    using Sync = std::function<int(int fd, const QString &path)>;
    void setSync(Sync sync) { sync_ = std::move(sync); }

signals:
    // A line has reached the file at this path.
    void appended(const QString &path);

private:
    std::optional<QString> openFor(const QDate &day);
    // Writes one line to the open file, synced or not; the reason when it could not.
    std::optional<QString> writeLine(const QDateTime &utc, const QString &event, const RecordFields &fields,
                                     bool synced);
    int syncFile() const;
    void closeFile();

    QString folder_;
    Clock clock_;
    Sync sync_;
    QDate day_;
    QString path_; // of day_'s file, while it is open
    // When the local day of day_ ends, in UTC: before it, a line goes to the same file without
    // asking the system for the local time zone.
    QDateTime dayEndsUtc_;
    int fd_ = -1;
    bool unsynced_ = false;
    QByteArray previous_; // SHA-256 of the last whole line, raw
};
