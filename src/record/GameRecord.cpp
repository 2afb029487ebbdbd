#include "record/GameRecord.h"

#include "record/RecordEvents.h"
#include "record/SealedDraw.h"

GameRecord::GameRecord(const QString &dataFolder, QObject *parent) : QObject(parent), journal_(dataFolder)
{
}

void GameRecord::write(const QString &event, const QJsonObject &fields)
{
    const std::optional<QString> failure = journal_.append(event, fields);
    if (failure && !failureTold_) {
        failureTold_ = true;
        emit writeFailed(*failure);
    }
}

QString GameRecord::openSeal()
{
    seed_ = SealedDraw::newSeed();
    drawsSinceSeal_ = 0;
    const QString seal = QString::fromLatin1(SealedDraw::sealOf(*seed_).toHex());
    write(RecordEvents::kSeal, {{QStringLiteral("seal"), seal}, {QStringLiteral("seed"), QJsonValue()}});
    emit sealChanged(true);
    return seal;
}

std::optional<QString> GameRecord::revealSeal()
{
    if (!seed_)
        return std::nullopt;
    const QByteArray seed = *seed_;
    seed_.reset();
    const QString seedHex = QString::fromLatin1(seed.toHex());
    write(RecordEvents::kReveal, {{QStringLiteral("seal"), QString::fromLatin1(SealedDraw::sealOf(seed).toHex())},
                                  {QStringLiteral("seed"), seedHex}});
    emit sealChanged(false);
    return seedHex;
}

std::optional<int> GameRecord::sealedIndex(const QStringList &pool)
{
    if (!seed_ || pool.isEmpty())
        return std::nullopt;
    return SealedDraw::indexFor(*seed_, ++drawsSinceSeal_, pool);
}
