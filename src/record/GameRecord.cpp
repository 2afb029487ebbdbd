#include "record/GameRecord.h"

#include "files/OpenSealFile.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordFileLines.h"
#include "record/RegularFile.h"
#include "record/SealedDraw.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace {

// How the record goes on after a seal: whether its line is there and still open, and how
// many draws follow it.
struct SinceSeal
{
    bool open = false;
    std::uint64_t draws = 0;
};

// Looks for the seal in the record files of its day and the days after, in their order:
// a game that runs past midnight goes on in the next day's file.
std::optional<SafeFile::Failure> followSeal(const QString &recordsFolder, const QString &firstFile,
                                            const QString &seal, SinceSeal &since)
{
    QStringList files = QDir(recordsFolder).entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name);
    files.erase(files.begin(), std::lower_bound(files.begin(), files.end(), firstFile));
    const auto follow = [&seal, &since](const QByteArray &bytes) {
        const std::optional<QJsonObject> record = JournalLines::lineOf(0, bytes).record;
        if (!record)
            return;
        const QString event = record->value(QStringLiteral("event")).toString();
        const bool thisSeal = record->value(QStringLiteral("seal")).toString() == seal;
        if (event == RecordEvents::kSeal && thisSeal) {
            since = {true, 0};
        } else if (since.open && (event == RecordEvents::kReveal || event == RecordEvents::kSeal)) {
            // Revealed before the kept seed was let go, or followed by a later seal.
            since.open = false;
        } else if (since.open && (event == RecordEvents::kDraw || event == RecordEvents::kDoorPrizeDraw)) {
            ++since.draws;
        }
    };
    // Read a line at a time, as the check reads: a line too long to be a record is none.
    for (const QString &file : files) {
        RegularFile records;
        std::optional<SafeFile::Failure> failure = RegularFile::open(QDir(recordsFolder).filePath(file), records);
        if (!failure)
            failure = RecordFileLines::forEach(records, JournalCheck::kMaxLineBytes, follow, [](qint64) {});
        if (failure)
            return failure;
    }
    return std::nullopt;
}

} // namespace

GameRecord::GameRecord(const QString &dataFolder, QObject *parent)
    : QObject(parent), journal_(dataFolder), dataFolder_(dataFolder)
{
}

void GameRecord::write(const QString &event, const RecordFields &fields)
{
    append(event, fields, Journal::Durability::Synced);
}

void GameRecord::writeDeferred(const QString &event, const RecordFields &fields)
{
    append(event, fields, Journal::Durability::Deferred);
}

void GameRecord::append(const QString &event, const RecordFields &fields, Journal::Durability durability)
{
    if (runStartDue_) {
        runStartDue_ = false;
        tell(journal_.append(RecordEvents::kRunStart, {}, durability));
    }
    tell(journal_.append(event, fields, durability));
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

QString GameRecord::openSeal()
{
    seed_ = SealedDraw::newSeed();
    drawsSinceSeal_ = 0;
    // Kept before the seal is recorded: a crash between the two leaves a seed whose seal no
    // one heard, never a seal whose seed is lost. The seal goes to today's file, or, past
    // midnight meanwhile, to a later one, where the next run looks too.
    if (!dataFolder_.isEmpty()) {
        const QString recordFile = QFileInfo(journal_.todaysPath()).fileName();
        if (const std::optional<SafeFile::Failure> failure = OpenSealFile::save(dataFolder_, {*seed_, recordFile}))
            emit sealNotKept(*failure);
    }
    const QString seal = QString::fromLatin1(SealedDraw::sealOf(*seed_).toHex());
    write(RecordEvents::kSeal, RecordFields().text(QStringLiteral("seal"), seal).null(QStringLiteral("seed")));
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
    write(RecordEvents::kReveal, RecordFields()
                                     .text(QStringLiteral("seal"), QString::fromLatin1(SealedDraw::sealOf(seed).toHex()))
                                     .text(QStringLiteral("seed"), seedHex));
    // Let go only once the reveal is on the disk; a seed kept after it is found revealed at
    // the next start and let go then.
    if (!dataFolder_.isEmpty())
        (void)OpenSealFile::remove(dataFolder_);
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

std::optional<SafeFile::Failure> GameRecord::takeUpOpenSeal()
{
    if (seed_ || dataFolder_.isEmpty())
        return std::nullopt;
    const OpenSealFile::Loaded loaded = OpenSealFile::load(dataFolder_);
    if (const auto *failure = std::get_if<SafeFile::Failure>(&loaded))
        return *failure;
    const auto *kept = std::get_if<OpenSealFile::Kept>(&loaded);
    if (!kept)
        return std::nullopt;
    const QString seal = QString::fromLatin1(SealedDraw::sealOf(kept->seed).toHex());
    SinceSeal since;
    if (std::optional<SafeFile::Failure> failure = followSeal(journal_.folder(), kept->recordFile, seal, since))
        return failure;
    if (!since.open) {
        // Its seal was never recorded, so never said, or its seed has been said already.
        (void)OpenSealFile::remove(dataFolder_);
        return std::nullopt;
    }
    seed_ = kept->seed;
    drawsSinceSeal_ = since.draws;
    emit sealChanged(true);
    return std::nullopt;
}
