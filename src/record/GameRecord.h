#pragma once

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
// and the game goes on.
class GameRecord : public QObject
{
    Q_OBJECT

public:
    explicit GameRecord(const QString &dataFolder, QObject *parent = nullptr);

    // On the disk before write returns, unless a Batch is open.
    void write(const QString &event, const RecordFields &fields = {});

    // While one is open, lines are written at once but reach the disk together, at flush() or
    // when the last batch closes: a command that records many lines before it says anything
    // (the registrations of a Get Regs) waits for the disk once.
    class Batch
    {
    public:
        explicit Batch(GameRecord *record);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        GameRecord *record_;
    };
    // Puts the lines written so far on the disk.
    void flush();
    Journal &journal() { return journal_; }

    // Makes a fresh seed, records the seal and returns it (hex). The draws from now on follow
    // from the seed until it is revealed.
    QString openSeal();
    // Records the open seed and returns it (hex), closing the seal; nothing when none is open.
    std::optional<QString> revealSeal();
    bool sealIsOpen() const { return seed_.has_value(); }
    // The position of the next draw from the pool while a seal is open, counting the draw.
    std::optional<int> sealedIndex(const QStringList &pool);

signals:
    // The first line that could not be written, and why; later failures are not told again.
    void writeFailed(const QString &reason);
    void sealChanged(bool open);

private:
    Journal journal_;
    void tell(const std::optional<QString> &failure);

    bool failureTold_ = false;
    int batches_ = 0;
    std::optional<QByteArray> seed_;
    std::uint64_t drawsSinceSeal_ = 0;
};
