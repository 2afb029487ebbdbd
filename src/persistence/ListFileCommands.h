#pragma once

#include "files/ListFileStore.h"
#include "persistence/FileCommand.h"

#include <QObject>
#include <QString>

#include <optional>

struct BrimlowControls;
class GameRecord;
class QListWidget;
class QWidget;
struct SubsystemContext;

// File > "Save Players Lists", "Load Players Lists" and "Recover Game", and the recovery
// snapshot that most commands rewrite as their last step. The whole window is disabled while
// a list file is written or read. A file that cannot be written or read is told to the host
// outside the room, with the file and the system's reason; the lists, the buttons and the room
// are then left as they were.
class ListFileCommands : public QObject
{
    Q_OBJECT

public:
    inline static const QString kSaved = QStringLiteral("Players List has been Saved.");
    inline static const QString kLoaded = QStringLiteral("Players List has been loaded!");
    inline static const QString kRecoveryInProgress = QStringLiteral("*** Recovery In Progress ***");
    inline static const QString kRecoveryComplete = QStringLiteral("*** Recovery Complete ***");

    inline static const QString kSaveFailedTitle = QStringLiteral("Lists not saved");
    inline static const QString kLoadFailedTitle = QStringLiteral("Lists not loaded");

    ListFileCommands(const SubsystemContext &context, QObject *parent);

    void mnuSavePlayers_Click();
    void mnuLoadPlayers_Click();
    void mnuRecover_Click();

    // Rewrites "Recover.bak" with the five lists, silently, and keeps the host name beside it.
    void SaveRecovery();
    // The lists held in "Recover.bak", or nothing when it cannot be read (the host told).
    std::optional<ListFile::Lists> ReadRecovery();
    // Replaces the five lists by those read from the snapshot.
    void LoadRecovery(const ListFile::Lists &snapshot);

private:
    // Keeps the window disabled while it lives; the outermost one, when it ends, puts the
    // window back as it found it, so nested uses do not enable it early.
    class WindowDisabled
    {
    public:
        explicit WindowDisabled(ListFileCommands &commands);
        ~WindowDisabled();
        WindowDisabled(const WindowDisabled &) = delete;
        WindowDisabled &operator=(const WindowDisabled &) = delete;

    private:
        ListFileCommands &commands_;
    };

    void replaceLists(const ListFile::Lists &lists);
    // Writes the lists to the file in the data folder; false when it failed (the host told).
    bool writeFile(const QString &fileName);
    // The lists in the file of the data folder, or nothing when it failed (the host told).
    std::optional<ListFile::Lists> readFile(const QString &fileName);

    BrimlowControls &ui_;
    QWidget &window_;
    QString &hostName_;
    // The host name last written beside the snapshot, so it is written only when it changed.
    QString keptHost_;
    GameRecord *record_;
    FileCommand files_;
    int disabledDepth_ = 0;
    bool enabledBefore_ = true;
};
