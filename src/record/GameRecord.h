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

    void write(const QString &event, const QJsonObject &fields = {});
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
    bool failureTold_ = false;
    std::optional<QByteArray> seed_;
    std::uint64_t drawsSinceSeal_ = 0;
};
