#include "console/frmBrimlow.h"
#include "text/Caption.h"
#include "text/Codepage.h"

#include "beacon/BeaconClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/ChatLinkNotices.h"
#include "console/GameCommands.h"
#include "console/GameRecordWindow.h"
#include "console/PlayerLists.h"
#include "console/RegistrationCommands.h"
#include "console/SnapshotAfterEdits.h"
#include "console/frmAdd.h"
#include "doorprize/DoorPrizes.h"
#include "files/DataFolder.h"
#include "macros/MacroBank.h"
#include "macros/MacroFiles.h"
#include "persistence/BeaconMenus.h"
#include "persistence/DrawSeal.h"
#include "persistence/ListFileCommands.h"
#include "persistence/SettingsMenus.h"
#include "record/GameRecord.h"
#include "rolls/RollsSubsystem.h"
#include "window/AfterFirstPaint.h"
#include "window/FileDialogs.h"
#include "window/MenuShortcuts.h"
#include "window/MessageBoxes.h"
#include "window/StayOnTop.h"
#include "window/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

frmBrimlow::frmBrimlow(wadapi::ChatClient &chatClient, MessageBoxes &messageBoxes, FileDialogs &fileDialogs,
                       QWidget *parent, Record record)
    : QMainWindow(parent), chatClient_(chatClient), messageBoxes_(messageBoxes), fileDialogs_(fileDialogs),
      context_{ui, *this, chatClient, hostName, messageBoxes, fileDialogs, [this] { SaveRecovery(); },
               &menuTheme_, &controlDoorPrize_}
{
    ui = BuildControls(*this);
    if (record == Record::Kept) {
        record_ = new GameRecord(DataFolder::path(), this);
        // The game goes on without its record; the host hears of it once.
        connect(record_, &GameRecord::writeFailed, this, [this](const QString &reason) {
            messageBoxes_.notice(this, kRecordFailedTitle,
                                 QStringLiteral("The game record cannot be written (%1). The game goes on, but "
                                                "what happens from now on may be missing from the record.")
                                     .arg(reason));
        });
        connect(record_, &GameRecord::sealNotKept, this, [this](const SafeFile::Failure &failure) {
            messageBoxes_.notice(this, kSealFileTitle,
                                 QStringLiteral("Brimlow could not keep the draw seed beside the recovery snapshot "
                                                "(%1). The game goes on, but if Brimlow ends before the seed is "
                                                "revealed, it is lost.")
                                     .arg(failure.describe()));
        });
    }
    context_.record = record_;
    // Beacon draws are recorded draws: a window without a record has none. Its settings are
    // read at start-up, where what is wrong with them can be told.
    if (record_) {
        beacon_ = new BeaconClient(BeaconSettings::defaults(), this);
        beacon_->setAbandoned([] { return modUtil::PausesEnded(); });
    }
    context_.beacon = beacon_;

    connect(ui.mnuExit, &QAction::triggered, this, &frmBrimlow::mnuExit_Click);
    connect(ui.mnuStay, &QAction::triggered, this, &frmBrimlow::mnuStay_Click);

    chatLinkNotices_ = std::make_unique<ChatLinkNotices>(*this, messageBoxes_);
    modDAPI::link().onNotTaken = [this](const QString &line) { chatLinkNotices_->notHeard(line); };
    modDAPI::link().onPresence = [this](bool present) { chatLinkNotices_->presence(present); };
    modDAPI::link().onHostNameRefused = [this](const QByteArray &answer) {
        chatLinkNotices_->hostNameRefused(answer);
    };

    // Subsystems: each connects its own handlers to the controls it is handed. The rolls come
    // first: the subsystems after them read the theme through the theme editor.
    rolls_ = new RollsSubsystem(context_, this);
    context_.theme = &rolls_->theme();
    new PlayerLists(ui, record_, this);
    auto *addDialog = new frmAdd(ui, messageBoxes_, this, record_);
    listFiles_ = new ListFileCommands(context_, this);
    SaveRecoveryAfterEdits(ui, *addDialog, this, [this] { SaveRecovery(); });
    new SettingsMenus(context_, this);
    auto *registration = new RegistrationCommands(context_, this);
    new GameCommands(context_, *registration, this);
    new MenuShortcuts(*this, this);
    new RevealSeedMenu(ui, record_, this);
    new BeaconMenus(context_, DataFolder::filePath(BeaconSettings::kFileName), this);
    if (record_)
        new GameRecordMenu(*this, ui.mnuGameRecord, *record_, fileDialogs_, messageBoxes_);
    ui.mnuGameRecord->setEnabled(record_ != nullptr);

    // What lies outside the window at start-up is made once the window has first painted
    // (or when the host reaches for it sooner): it is a third of the controls' cost.
    completion_ = new AfterFirstPaint(*this, [this] { buildLaterParts(); });
}

void frmBrimlow::CompleteBuild()
{
    completion_->runNow();
}

bool frmBrimlow::IsBuildComplete() const
{
    return completion_->hasRun();
}

void frmBrimlow::buildLaterParts()
{
    BuildLaterControls(*this, ui);
    rolls_->editor();
    new DoorPrizes(context_, this);
    new MacroBank(context_, this);
    new MacroFiles(context_, this);
}

frmBrimlow::~frmBrimlow()
{
    Shutdown();
    modDAPI::link().onNotTaken = nullptr;
    modDAPI::link().onPresence = nullptr;
    modDAPI::link().onHostNameRefused = nullptr;
}

bool frmBrimlow::Load()
{
    return Load(Codepage::isAvailable());
}

bool frmBrimlow::Load(bool codepageAvailable)
{
    // Checked first: without the code page nothing said or read would be what it was.
    if (!codepageAvailable) {
        messageBoxes_.critical(nullptr, BrimlowCaption(), kNoCodepageText);
        return false;
    }

    Twips::applyWindowSize(*this, Twips::kLeftColumnWidth, Twips::kStartHeight);

    ui.HScroll2->setMaximum(2);
    ui.HScroll3->setMaximum(1);

    modUtil::SetStayOnTop(this, true);
    sweepTemporaries();

    if (modDAPI::Connect(chatClient_, AppName()) != 0) {
        // The box says what failed; the terminal, or the session's log for a start from the
        // menu, also says what to do about it, before the box holds the program.
        std::fprintf(stderr, "%s\n", kNoChatClientLine.toLocal8Bit().constData());
        std::fflush(stderr);
        messageBoxes_.critical(nullptr, BrimlowCaption(),
                               QStringLiteral("Run-time error '%1':\n\n%2").arg(kStartupErrorNumber).arg(kStartupErrorText));
        return false;
    }
    // A sealed game that an earlier run left open is taken up, so that its seed is said.
    if (record_) {
        record_->beginRun();
        if (const std::optional<SafeFile::Failure> failure = record_->takeUpOpenSeal()) {
            messageBoxes_.notice(this, kSealFileTitle,
                                 QStringLiteral("Brimlow could not take up the draw seed an earlier run kept (%1). "
                                                "The sealed game it belonged to cannot be revealed.")
                                     .arg(failure->describe()));
        }
    }
    if (beacon_)
        loadBeaconSettings();
    return true;
}

void frmBrimlow::loadBeaconSettings()
{
    auto loaded = BeaconSettings::load(DataFolder::filePath(BeaconSettings::kFileName));
    if (const auto *problem = std::get_if<QString>(&loaded)) {
        messageBoxes_.notice(this, kBeaconTitle,
                             QStringLiteral("The beacon settings cannot be used (%1). Beacon draws use the public "
                                            "beacon until they are set again (Settings > Beacon...).")
                                 .arg(*problem));
        loaded = BeaconSettings::defaults();
    }
    BeaconSettings settings = std::get<BeaconSettings>(loaded);
    if (!commandLineBases_.isEmpty())
        settings.bases = commandLineBases_;
    beacon_->setSettings(settings);
}

void frmBrimlow::setBeaconBases(const QStringList &bases)
{
    commandLineBases_ = bases;
    if (beacon_ && !bases.isEmpty()) {
        BeaconSettings settings = beacon_->settings();
        settings.bases = bases;
        beacon_->setSettings(settings);
    }
}

void frmBrimlow::sweepTemporaries()
{
    // A killed Brimlow started again at once finds its temporary file still young; it is not
    // left there until the next start, which may be days away.
    const DataFolder::Sweep sweep = DataFolder::sweepStaleTemporaries();
    if (!sweep.nextStaleInMs)
        return;
    if (!sweepAgain_) {
        sweepAgain_ = new QTimer(this);
        sweepAgain_->setSingleShot(true);
        connect(sweepAgain_, &QTimer::timeout, this, &frmBrimlow::sweepTemporaries);
    }
    // A moment past the stale time, so the file's age is past it on any clock.
    constexpr int kMarginMs = 250;
    sweepAgain_->start(static_cast<int>(*sweep.nextStaleInMs) + kMarginMs);
}

void frmBrimlow::SaveRecovery()
{
    listFiles_->SaveRecovery();
}

QString frmBrimlow::AppName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("brimlow") : name;
}

void frmBrimlow::closeEvent(QCloseEvent *event)
{
    Shutdown();
    QMainWindow::closeEvent(event);
}

void frmBrimlow::Shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // The room hears the seed of a sealed game before Brimlow lets the chat client go.
    DrawSeal::RevealSeed(record_);
    // Handlers waiting in a pause or for the chat log end their waits now, and say nothing
    // more to the chat client once it has been let go.
    modUtil::EndAllPauses();
    modDAPI::Disconnect();
    const QList<QWidget *> ownWindows = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : ownWindows) {
        if (child->isWindow())
            child->close();
    }
}

void frmBrimlow::mnuExit_Click()
{
    DrawSeal::RevealSeed(record_);
    modDAPI::Disconnect();
    close();
}

void frmBrimlow::mnuStay_Click()
{
    modUtil::SetStayOnTop(this, ui.mnuStay->isChecked());
}
