#pragma once

#include "files/SafeFile.h"
#include "record/Journal.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The game record as the commands keep it: the journal, and the seal of the draws while one
// is open. Writing never stops a command: a line that cannot be written is reported once,
// and the game goes on. The seed of an open seal is kept in the data folder until it is
// revealed, so that a run that crashed leaves it to the next one to reveal.
class GameRecord : public QObject
{
    Q_OBJECT

public:
    explicit GameRecord(const QString &dataFolder, QObject *parent = nullptr);

    // A run of Brimlow starts with its five lists empty: its first line is preceded by a
    // `run-start` line, so that the check's lists start empty there too.
    void beginRun() { runStartDue_ = true; }

    // On the disk before write returns, with every line written before it.
    void write(const QString &event, const RecordFields &fields = {});
    // Written to the file at once, on the disk at the next flush() or write(): for the lines
    // of one walk over the chat log, which reach the disk together before anyone hears of them.
    void writeDeferred(const QString &event, const RecordFields &fields = {});
    // Puts the lines written so far on the disk.
    void flush();
    Journal &journal() { return journal_; }
    // The SHA-256 (hex) of the last line on the disk, for the room to hear.
    std::optional<QString> head() const { return journal_.head(); }

    // Makes a fresh seed, keeps it, records the seal and returns it (hex). The draws from now
    // on follow from the seed until it is revealed.
    QString openSeal();
    // Records the open seed and returns it (hex), closing the seal and forgetting the kept
    // seed; nothing when none is open.
    std::optional<QString> revealSeal();
    bool sealIsOpen() const { return seed_.has_value(); }
    // The position of the next draw from the pool while a seal is open, counting the draw.
    std::optional<int> sealedIndex(const QStringList &pool);

    // The number of the next beacon draw of this run, counting it (the first is 1).
    std::uint64_t nextBeaconDraw() { return ++beaconDraws_; }

    // At start: the seal an earlier run left open, taken up again with the number of draws
    // the record holds since it. Nothing when there was none or it was taken up; why the kept
    // seed cannot be used otherwise (it is then let go).
    [[nodiscard]] std::optional<SafeFile::Failure> takeUpOpenSeal();

signals:
    // The first line that could not be written, and why; later failures are not told again.
    void writeFailed(const QString &reason);
    // The seed of the seal just opened could not be kept beside the snapshot.
    void sealNotKept(const SafeFile::Failure &failure);
    void sealChanged(bool open);

private:
    void tell(const std::optional<QString> &failure);
    void append(const QString &event, const RecordFields &fields, Journal::Durability durability);

    Journal journal_;
    QString dataFolder_;
    bool failureTold_ = false;
    bool runStartDue_ = false;
    std::optional<QByteArray> seed_;
    std::uint64_t drawsSinceSeal_ = 0;
    std::uint64_t beaconDraws_ = 0;
};
