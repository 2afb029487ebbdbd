#include "persistence/ListFileCommands.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "files/DataFolder.h"
#include "files/RecoveryHostFile.h"
#include "persistence/DrawSeal.h"
#include "persistence/RecordWriting.h"
#include "record/RecordEvents.h"
#include "window/BrimlowControls.h"
#include "window/GameButtons.h"
#include "window/NameList.h"
#include "window/SubsystemContext.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

ListFileCommands::WindowDisabled::WindowDisabled(ListFileCommands &commands) : commands_(commands)
{
    if (commands_.disabledDepth_++ == 0) {
        commands_.enabledBefore_ = commands_.window_.isEnabled();
        commands_.window_.setEnabled(false);
    }
}

ListFileCommands::WindowDisabled::~WindowDisabled()
{
    if (--commands_.disabledDepth_ == 0)
        commands_.window_.setEnabled(commands_.enabledBefore_);
}

ListFileCommands::ListFileCommands(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), window_(context.window), hostName_(context.hostName),
      record_(context.record),
      files_(context.window, context.fileDialogs, context.messageBoxes)
{
    connect(ui_.mnuSavePlayers, &QAction::triggered, this, &ListFileCommands::mnuSavePlayers_Click);
    connect(ui_.mnuLoadPlayers, &QAction::triggered, this, &ListFileCommands::mnuLoadPlayers_Click);
    connect(ui_.mnuRecover, &QAction::triggered, this, &ListFileCommands::mnuRecover_Click);
}

void ListFileCommands::mnuSavePlayers_Click()
{
    const WindowDisabled disabled(*this);
    if (writeFile(DataFolder::kPlayersFile))
        modUtil::SayLine(kSaved);
}

void ListFileCommands::mnuLoadPlayers_Click()
{
    const WindowDisabled disabled(*this);
    const std::optional<ListFile::Lists> lists = readFile(DataFolder::kPlayersFile);
    if (!lists)
        return;
    replaceLists(*lists);
    RecordWriting::RecordListsWithNames(record_, ui_, RecordEvents::kLoadLists);
    EnableGameButtons(ui_);
    modUtil::SayLine(kLoaded);
}

void ListFileCommands::mnuRecover_Click()
{
    // The snapshot is read before anything is said, so a snapshot that cannot be read leaves
    // the room hearing nothing of it.
    const std::optional<ListFile::Lists> snapshot = ReadRecovery();
    if (!snapshot)
        return;
    // A sealed game left open, by this run or by one that crashed, ends before the game is
    // taken up: the room hears its seed first.
    DrawSeal::RevealSeed(record_);
    modUtil::SayLine(kRecoveryInProgress);
    LoadRecovery(*snapshot);
    // The host of the game taken up: as the chat client says, or as kept beside the snapshot.
    if (std::optional<QString> host = modDAPI::HostName())
        hostName_ = *host;
    else if ((host = RecoveryHostFile::load()))
        hostName_ = *host;
    RecordWriting::RecordListsWithNames(record_, ui_, RecordEvents::kRecover);
    modUtil::SayLine(kRecoveryComplete);
    EnableGameButtons(ui_, {ui_.Command2, ui_.Command7});
}

void ListFileCommands::SaveRecovery()
{
    const WindowDisabled disabled(*this);
    if (!writeFile(DataFolder::kRecoveryFile))
        return;
    // Kept with the lists it belongs to. A folder that cannot be written has just been told.
    if (!hostName_.isEmpty() && hostName_ != keptHost_ && !RecoveryHostFile::save(hostName_))
        keptHost_ = hostName_;
}

std::optional<ListFile::Lists> ListFileCommands::ReadRecovery()
{
    const WindowDisabled disabled(*this);
    return readFile(DataFolder::kRecoveryFile);
}

void ListFileCommands::LoadRecovery(const ListFile::Lists &snapshot)
{
    const WindowDisabled disabled(*this);
    replaceLists(snapshot);
}

void ListFileCommands::replaceLists(const ListFile::Lists &lists)
{
    // The file has been read whole already, so the lists change in one go, with no window
    // events handled in between: a handler woken meanwhile never sees them half loaded.
    for (const ListFile::List list : ListFile::kAllLists)
        NameList::FillSorted(NameList::Control(ui_, list), lists[list]);
}

bool ListFileCommands::writeFile(const QString &fileName)
{
    const QString path = DataFolder::filePath(fileName);
    std::optional<SafeFile::Failure> failure = DataFolder::ensureExists();
    if (!failure)
        failure = ListFile::save(path, RecordWriting::CurrentLists(ui_));
    if (failure) {
        files_.tell(kSaveFailedTitle, QStringLiteral("write"), fileName, *failure, QStringLiteral("The file is as it was before."));
        return false;
    }
    return true;
}

std::optional<ListFile::Lists> ListFileCommands::readFile(const QString &fileName)
{
    const ListFile::Loaded loaded = ListFile::load(DataFolder::filePath(fileName));
    if (!loaded.lists) {
        files_.tell(kLoadFailedTitle, QStringLiteral("read"), fileName, *loaded.failure, QStringLiteral("The lists are as they were."));
    }
    return loaded.lists;
}
