#pragma once

#include "window/BrimlowControls.h"
#include "window/DoorPrizeQuery.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QTimer;

class AfterFirstPaint;
class BeaconClient;
class ChatLinkNotices;
class FileDialogs;
class GameRecord;
class ListFileCommands;
class MessageBoxes;
class RollsSubsystem;
namespace wadapi {
class ChatClient;
}

// The host window and the composition root: it creates the controls, hands each subsystem a
// SubsystemContext (the controls and the services it works on), connects to the chat client
// at start-up and lets it go at shutdown. A subsystem plugs in with one line in the
// constructor: `new Subsystem(context_, this);` (Qt-parented to the window).
class frmBrimlow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kStartupErrorNumber = 10001;
    inline static const QString kStartupErrorText = QStringLiteral("Failed to initialize DDE layer");
    // What a host who started Brimlow without its chat client is to do; said on standard error
    // beside the error box, and by --help.
    inline static const QString kChatClientFirst = QStringLiteral(
        "The chat client must be running first: start it with \"Brimlow Chat Client\" in the desktop's "
        "menu or the command brimlow-chatclient (chatclient in a build of the source), then start Brimlow.");
    inline static const QString kNoChatClientLine =
        QStringLiteral("brimlow: no chat client took the connection (error %1). ").arg(kStartupErrorNumber) +
        kChatClientFirst;
    inline static const QString kRecordFailedTitle = QStringLiteral("Game record");
    // The seed of an open seal could not be kept, or the one kept could not be taken up.
    inline static const QString kSealFileTitle = QStringLiteral("Draw seed");

    // The program always keeps the game record; a measurement of what the record costs makes
    // the same window without it.
    enum class Record { Kept, NotKept };

    frmBrimlow(wadapi::ChatClient &chatClient, MessageBoxes &messageBoxes, FileDialogs &fileDialogs,
               QWidget *parent = nullptr, Record record = Record::Kept);
    ~frmBrimlow() override;

    inline static const QString kNoCodepageText = QStringLiteral(
        "Brimlow cannot start: this system cannot convert text to and from Windows-1252, the "
        "code page of the chat client and of Brimlow's files (its Qt was built without ICU). "
        "Every line said in the room would be empty.");

    // Start-up, run once before the window is first shown. False when the system cannot
    // convert the 8-bit text or the chat client could not be reached: the error has been
    // shown and the window must not be shown.
    bool Load();
    // The same on a system that has, or lacks, the 8-bit code page.
    bool Load(bool codepageAvailable);

    // The name the program gives itself on the chat client: its executable's file name
    // without folder and extension.
    static QString AppName();

    // Beacon bases given on the command line: they take the place of the settings file's
    // bases for this run. Each is one BeaconSettings::checkBase allows.
    void setBeaconBases(const QStringList &bases);
    inline static const QString kBeaconTitle = QStringLiteral("Beacon");

    // Rewrites the recovery snapshot; the last step of the commands that change or announce
    // the lists.
    void SaveRecovery();

    // The macro editor, the prize catalogue, the theme editor and their subsystems are made
    // after the window first paints, or before the first input to the program. This makes
    // them now, if they are not made yet (tests that work on them start with it).
    void CompleteBuild();
    bool IsBuildComplete() const;

    // What each subsystem is handed (tests build extra subsystems on the window with it).
    const SubsystemContext &context() const { return context_; }

    BrimlowControls ui;
    // The host's own avatar name as last learned from the chat log; empty until then.
    QString hostName;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLaterParts();
    // Removes the temporary files a killed write left beside the snapshot; one too young to
    // go yet is looked at again once it is old enough.
    void sweepTemporaries();
    // The beacon settings file, told of when it cannot be used; the command line's bases win.
    void loadBeaconSettings();
    void Shutdown();
    void mnuExit_Click();
    void mnuStay_Click();

    wadapi::ChatClient &chatClient_;
    MessageBoxes &messageBoxes_;
    FileDialogs &fileDialogs_;
    bool shutDown_ = false;
    QTimer *sweepAgain_ = nullptr;

    // Until the theme editor and the prize catalogue answer, the menus and boxes do.
    MenuThemeQuery menuTheme_{ui};
    ControlDoorPrizeQuery controlDoorPrize_{ui};
    SubsystemContext context_;

    // Subsystems, Qt-parented to the window.
    GameRecord *record_ = nullptr;
    BeaconClient *beacon_ = nullptr;
    QStringList commandLineBases_;
    ListFileCommands *listFiles_ = nullptr;
    RollsSubsystem *rolls_ = nullptr;
    AfterFirstPaint *completion_ = nullptr;
    std::unique_ptr<ChatLinkNotices> chatLinkNotices_;
};
