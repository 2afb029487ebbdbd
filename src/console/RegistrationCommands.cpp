#include "console/RegistrationCommands.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/UpdateDrawName.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "text/ListFile.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/NameList.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

using RegistrationWalkers::Roster;

namespace {
const QString kNoChatLogTitle = QStringLiteral("Chat log not received");

// What the record keeps of each new registration: the lines of one walk reach the disk
// together, before the first player is answered. Only the walk's own lines wait for that: the
// walk handles no window events, so no other command's line can fall among them.
RegistrationWalkers::Recording recordIn(GameRecord *record, const QString &kind)
{
    if (!record)
        return {};
    return {[record, kind](const QString &name, std::initializer_list<Roster> lists) {
                QStringList keys;
                for (const Roster list : lists)
                    keys << ListFile::keyOf(list);
                record->writeDeferred(RecordEvents::kRegistration, RecordFields()
                                                               .text(QStringLiteral("name"), name)
                                                               .names(QStringLiteral("lists"), keys)
                                                               .text(QStringLiteral("kind"), kind));
            },
            [record] { record->flush(); }};
}
} // namespace

bool ControlLists::IsInList(const QString &name, Roster list) const
{
    return NameList::IsInList(name, NameList::Control(ui_, list));
}

void ControlLists::AddSorted(Roster list, const QString &name)
{
    NameList::AddSorted(NameList::Control(ui_, list), name);
}

bool FetchChatLogAndWait(MessageBoxes &messageBoxes, QWidget *window, const QString &command,
                         const QString &whatHappensNow, LogKept kept)
{
    modDAPI::link().ChatLogText.clear();
    if (kept == LogKept::Whole) {
        modDAPI::FetchChatLog();
    } else {
        modDAPI::FetchChatLogKeeping([](QByteArrayView log) {
            const qsizetype lineBreak = log.indexOf("\r\n");
            return lineBreak < 0 ? log : log.first(lineBreak == 0 ? 2 : lineBreak);
        });
    }
    if (modUtil::WaitForChatLog(kChatLogWaitSeconds))
        return true;
    if (!modUtil::PausesEnded()) {
        messageBoxes.notice(window, kNoChatLogTitle,
                            QStringLiteral("%1: the chat client did not send its chat log within %2 seconds.\n\n%3")
                                .arg(command)
                                .arg(kChatLogWaitSeconds)
                                .arg(whatHappensNow));
    }
    return false;
}

RegistrationCommands::RegistrationCommands(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), hostName_(context.hostName), messageBoxes_(context.messageBoxes),
      window_(&context.window), saveRecovery_(context.saveRecovery), record_(context.record)
{
    connect(ui_.Command1, &QPushButton::clicked, this, &RegistrationCommands::Command1_Click);
    connect(ui_.Command13, &QPushButton::clicked, this, &RegistrationCommands::Command13_Click);
    connect(ui_.mnuAutoReg, &QAction::triggered, this, &RegistrationCommands::mnuAutoReg_Click);
}

void RegistrationCommands::Command1_Click()
{
    ui_.Command1->setEnabled(false);
    const QString whatHappensNow =
        QStringLiteral("No registrations were collected; ") +
        (ui_.mnuAutoReg->isChecked() ? QStringLiteral("AutoReg tries again at its next round.")
                                     : QStringLiteral("click Get Regs to try again."));
    if (hostName_.isEmpty())
        hostName_ = modDAPI::HostName().value_or(QString());
    if (FetchChatLogAndWait(messageBoxes_, window_, QStringLiteral("Get Regs"), whatHappensNow, keptForHostWalk())) {
        ControlLists lists(ui_);
        // The host as known when the command began decides whose markers count, in both
        // walks: a name first learned by this walk does not narrow the cut that follows it.
        const QString knownHost = hostName_;
        RegistrationWalkers::FindHostName(modDAPI::link().ChatLogText, lists, hostName_,
                                          RegistrationWalkers::HostRule::KnownHost);
        // CollectRegs walks the log as FindHostName left it: fetched afresh and cut past the
        // last start marker, so registrations of earlier games are never seen.
        RegistrationWalkers::CollectRegs(modDAPI::link().ChatLogText, lists, knownHost,
                                         recordIn(record_, RecordEvents::kGameKind));
        UpdateDrawName(ui_);
        saveRecovery_();
    }
    ui_.Command1->setEnabled(true);
}

void RegistrationCommands::Command13_Click()
{
    ui_.Command13->setEnabled(false);
    const QString whatHappensNow =
        QStringLiteral("No door-prize registrations were collected; click Get DP Regs to try again.");
    if (hostName_.isEmpty())
        hostName_ = modDAPI::HostName().value_or(QString());
    if (FetchChatLogAndWait(messageBoxes_, window_, QStringLiteral("Get DP Regs"), whatHappensNow,
                            keptForHostWalk())) {
        ControlLists lists(ui_);
        const QString knownHost = hostName_;
        RegistrationWalkers::FindDPHostName(modDAPI::link().ChatLogText, lists, hostName_);
        RegistrationWalkers::CollectDPRegs(modDAPI::link().ChatLogText, lists, knownHost,
                                           recordIn(record_, RecordEvents::kDoorPrizeKind));
        saveRecovery_();
    }
    ui_.Command13->setEnabled(true);
}

LogKept RegistrationCommands::keptForHostWalk() const
{
    // A known host is not learned again: the walk for host lines needs only the log's start.
    return hostName_.isEmpty() ? LogKept::Whole : LogKept::FirstLine;
}

void RegistrationCommands::mnuAutoReg_Click(bool checked)
{
    // The entry has already flipped its check mark: unchecked, a running loop ends after its
    // current pause; checked, a loop starts here.
    if (checked)
        RunAutoReg();
}

void RegistrationCommands::RunAutoReg()
{
    if (!ui_.Command1->isEnabled())
        return;
    // A closing program ends every pause at once: the loop must not go round without them.
    while (ui_.mnuAutoReg->isChecked() && !modUtil::PausesEnded()) {
        // A beacon draw waiting for its round holds Get Regs back: its pool must not change.
        if (ui_.Command1->isEnabled())
            Command1_Click();
        modUtil::PauseSeconds(kAutoRegSeconds);
    }
}
