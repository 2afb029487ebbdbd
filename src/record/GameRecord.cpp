/*
 * Writes game events to the journal and manages the seed behind sealed draws. Each append or sync
 * passes its result through tell, which signals only the first failure. The seal runs in order:
 * openSeal, then draws through sealedIndex, then revealSeal.
 */
#include "record/GameRecord.h"

#include "record/RecordEvents.h"
#include "record/SealedDraw.h"

GameRecord::GameRecord(const QString &dataFolder, QObject *parent) : QObject(parent), journal_(dataFolder)
{
}

void GameRecord::write(const QString &event, const RecordFields &fields)
{
    tell(journal_.append(event, fields, batches_ > 0 ? Journal::Durability::Deferred : Journal::Durability::Synced));
}

void GameRecord::flush()
{
    tell(journal_.sync());
}

void GameRecord::tell(const std::optional<QString> &failure)
{
    if (failure && !failureTold_) {
        // Set before the signal, so a handler that writes again cannot set off a second report.
        failureTold_ = true;
        emit writeFailed(*failure);
    }
}

GameRecord::Batch::Batch(GameRecord *record) : record_(record)
{
    if (record_)
        ++record_->batches_;
}

GameRecord::Batch::~Batch()
{
    // Batches may nest: closing an inner one takes the count from 2 to 1 and syncs nothing; only
    // reaching 0 does.
    if (record_ && --record_->batches_ == 0)
        record_->flush();
}

QString GameRecord::openSeal()
{
    seed_ = SealedDraw::newSeed();
    // Restarts the numbering, so the first draw under each seal is number 1.
    drawsSinceSeal_ = 0;
    const QString seal = QString::fromLatin1(SealedDraw::sealOf(*seed_).toHex());
    write(RecordEvents::kSeal, RecordFields().text(QStringLiteral("seal"), seal).null(QStringLiteral("seed")));
    emit sealChanged(true);
    return seal;
}

std::optional<QString> GameRecord::revealSeal()
{
    if (!seed_)
        return std::nullopt;
    // Copied before the reset, since the seed is still needed for the record. The seal already
    // counts as closed when the line is written and the signal sent.
    const QByteArray seed = *seed_;
    seed_.reset();
    const QString seedHex = QString::fromLatin1(seed.toHex());
    write(RecordEvents::kReveal, RecordFields()
                                     .text(QStringLiteral("seal"), QString::fromLatin1(SealedDraw::sealOf(seed).toHex()))
                                     .text(QStringLiteral("seed"), seedHex));
    emit sealChanged(false);
    return seedHex;
}

std::optional<int> GameRecord::sealedIndex(const QStringList &pool)
{
    // An empty pool returns before the increment, so it uses up no draw number.
    if (!seed_ || pool.isEmpty())
        return std::nullopt;
    return SealedDraw::indexFor(*seed_, ++drawsSinceSeal_, pool);
}
