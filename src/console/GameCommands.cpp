#include "console/GameCommands.h"

#include "announce/DrawAndMove.h"
#include "announce/ListAnnouncer.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/AutoRegStarter.h"
#include "console/GameLines.h"
#include "console/RegistrationCommands.h"
#include "console/RegistrationWalkers.h"
#include "persistence/DrawSeal.h"
#include "persistence/RecordWriting.h"
#include "persistence/SettingsMenus.h"
#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "text/ListFile.h"
#include "window/BrimlowControls.h"
#include "window/GameButtons.h"
#include "window/NameList.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

using modUtil::PauseSeconds;
using modUtil::SayLine;

namespace {
constexpr double kAnnouncementWait = 0.5;
constexpr double kCountdownStep = 5.0;
constexpr double kClosingStep = 1.0;

// The record's `host`: the name, or null while none is known.
RecordFields hostField(const QString &host)
{
    RecordFields fields;
    return host.isEmpty() ? fields.null(QStringLiteral("host")) : fields.text(QStringLiteral("host"), host);
}
} // namespace

std::optional<qsizetype> LogLengthNow()
{
    // Stays empty unless the fetch calls the lambda, which tells a log that did not come from an
    // empty one, whose length is 0.
    std::optional<qsizetype> length;
    modDAPI::FetchChatLogCut([&length](QByteArrayView trimmed) {
        // The length of the log's lines as every later delivery begins with them: a NUL the
        // trimming kept (an empty room's delivery) and line breaks at the end are no lines.
        QByteArrayView lines = trimmed.first(trimmed.contains('\0') ? trimmed.indexOf('\0') : trimmed.size());
        // For example, "Hi" followed by two line breaks is 6 bytes and ends as 2. The text has one
        // byte a character, so the result also serves as a position in ChatLogText.
        while (lines.endsWith("\r\n"))
            lines.chop(2);
        length = lines.size();
        return trimmed.size(); // nothing of it is kept
    });
    return length;
}

QString PlayersCountLine(qsizetype count)
{
    return ListAnnouncer::CountLine({GameLines::kNoOneOnTheList, GameLines::kThereIs, GameLines::kPlayerOnTheList,
                                     GameLines::kThereAre, GameLines::kPlayersOnTheList},
                                    count);
}

// hostName_ and context_ are references: a host name learned by New Game is written to the string
// the context shares, and the context must outlive this object. saveRecovery_ is a copy taken
// here, so a function put into the context later is not seen.
GameCommands::GameCommands(const SubsystemContext &context, AutoRegStarter &autoReg, QObject *parent)
    : QObject(parent), context_(context), ui_(context.ui), hostName_(context.hostName), autoReg_(autoReg),
      messageBoxes_(context.messageBoxes), window_(&context.window), saveRecovery_(context.saveRecovery)
{
    connect(ui_.Command2, &QPushButton::clicked, this, &GameCommands::Command2_Click);
    connect(ui_.Command3, &QPushButton::clicked, this, &GameCommands::Command3_Click);
    connect(ui_.Command4, &QPushButton::clicked, this, &GameCommands::Command4_Click);
    connect(ui_.Command7, &QPushButton::clicked, this, &GameCommands::Command7_Click);
    connect(ui_.Command5, &QPushButton::clicked, this, &GameCommands::Command5_Click);
    connect(ui_.Command6, &QPushButton::clicked, this, &GameCommands::Command6_Click);
}

void GameCommands::Command2_Click()
{
    ui_.Command2->setEnabled(false);
    DrawSeal::RevealSeed(context_.record);
    // The chat client says who the host is when it can. When it cannot, the host is the
    // speaker of the first start-marker line after where the log reached just before the
    // markers are said: the host's own, which the room has before anyone can repeat it.
    const std::optional<QString> told = modDAPI::HostName();
    // -1: not known (the chat client told the name, or the log did not come).
    const qsizetype logBefore = told ? -1 : LogLengthNow().value_or(-1);
    if (told)
        hostName_ = *told;
    // The game is in the record before the room hears of it, and its lists are emptied with
    // no window event in between: nothing done meanwhile falls between the two. A host not
    // told yet is learned from the log below and recorded on a line of its own.
    if (context_.record) {
        context_.record->write(RecordEvents::kNewGame, hostField(told.value_or(QString()))
                                                           .text(QStringLiteral("theme"), context_.theme->themeName()));
    }
    for (const NameList::Id list : NameList::kAll)
        NameList::Control(ui_, list)->clear();
    SayLine(GameLines::kStartMarker);
    SayLine(GameLines::kStartMarker);

    for (int round = 0; round < 2; ++round) {
        if (!FetchChatLogAndWait(messageBoxes_, window_, QStringLiteral("New Game"),
                                 QStringLiteral("The game was opened without learning the host name from the log; "
                                                "the host name announced is the one learned before, if any."))) {
            break;
        }
        const QString &log = modDAPI::link().ChatLogText;
        if (logBefore >= 0) {
            // A log shorter than before was emptied meanwhile: all of it is new.
            const qsizetype from = logBefore <= log.size() ? logBefore : 0;
            if (const std::optional<QString> first = RegistrationWalkers::FirstHostLineFrom(log, from))
                hostName_ = *first;
        }
        ControlLists lists(ui_);
        RegistrationWalkers::FindHostName(log, lists, hostName_, RegistrationWalkers::HostRule::Told);
    }

    if (context_.record && !told)
        context_.record->write(RecordEvents::kHost, hostField(hostName_));

    PauseSeconds(kAnnouncementWait);
    SayLine(GameLines::kYourHostIs + hostName_);
    PauseSeconds(kAnnouncementWait);

    EnableGameButtons(ui_, {ui_.Command2, ui_.Command5});
    ui_.Command5->setEnabled(false);
    SayLine(GameLines::kPleaseEspMe);
    DrawSeal::SealIfOn(ui_, context_.record);
    ui_.Command2->setEnabled(true);
    autoReg_.RunAutoReg();
}

void GameCommands::Command3_Click()
{
    ui_.Command3->setEnabled(false);
    SayLine(GameLines::kRegistrationsOpen);
    PauseSeconds(kAnnouncementWait);
    // The name is read after the pause, so if New Game ran during it, the new host is announced.
    SayLine(GameLines::kYourHostIs + hostName_);
    PauseSeconds(kAnnouncementWait);
    SayLine(GameLines::kPleaseEspMe);
    saveRecovery_();
    ui_.Command3->setEnabled(true);
}

void GameCommands::Command4_Click()
{
    ui_.Command4->setEnabled(false);
    // Each box is read when its list's turn comes, so a box changed while an earlier list is being
    // said still counts.
    if (ui_.Check1->isChecked())
        SayPlayersList();
    if (ui_.Check2->isChecked())
        SayDrawnList();
    if (ui_.Check3->isChecked())
        SayWinnersList();
    saveRecovery_();
    ui_.Command4->setEnabled(true);
}

void GameCommands::SayPlayersList()
{
    // The count line is passed as a function because the number is known to the announcer, not
    // here. The two lists below are given a fixed line for the empty case and no count.
    ListAnnouncer::SayCounted(ui_, ui_.lstAvatars,
                              {GameLines::kPlayersListHeading, PlayersCountLine, GameLines::kEndOfList, std::nullopt});
}

void GameCommands::SayDrawnList()
{
    ListAnnouncer::SayBlock(ui_, ui_.lstDrawn, {GameLines::kDivider, GameLines::kDrawnHeading, GameLines::kNoOneDrawn});
}

void GameCommands::SayWinnersList()
{
    ListAnnouncer::SayBlock(ui_, ui_.lstWinners, {GameLines::kDivider, GameLines::kWinnersHeading, GameLines::kNoWinners});
}

void GameCommands::Command7_Click()
{
    ui_.Command7->setEnabled(false);
    // The setting is read once: a change during the countdown counts from the next one.
    if (CountdownSeconds(ui_) == 30) {
        SayLine(GameLines::kCountingDown30);
        using namespace GameLines;
        for (const QString &line : {kTwentyFive, kTwenty, kFifteen, kTenSeconds}) {
            PauseSeconds(kCountdownStep);
            SayLine(line);
        }
    } else {
        SayLine(GameLines::kCountingDown10);
    }
    // Both countdowns share this ending of 10 seconds: five here, then one after each of the five
    // numbers.
    PauseSeconds(kCountdownStep);
    for (int left = 5; left >= 1; --left) {
        SayLine(QString::number(left));
        PauseSeconds(kClosingStep);
    }
    SayLine(GameLines::kTimesUp);
    ui_.Command7->setEnabled(true);
}

void GameCommands::Command5_Click()
{
    ui_.Command5->setEnabled(false);
    DrawAndMove::DrawName({ui_.lstAvatars, ui_.lstDrawn, GameLines::kNoOneLeft, GameLines::kNextPlayer,
                           GameLines::kComeOnDown, nullptr, context_.record, RecordEvents::kDraw,
                           ui_.mnuBeacon->isChecked() ? context_.beacon : nullptr, &ui_,
                           ListFile::keyOf(ListFile::List::Players)});
    saveRecovery_();
    ui_.Command5->setEnabled(true);
}

void GameCommands::Command6_Click()
{
    ui_.Command6->setEnabled(false);
    NameList::MoveAll(ui_.lstDrawn, ui_.lstAvatars);
    RecordWriting::RecordReset(context_.record, ui_, ui_.lstDrawn, ui_.lstAvatars);
    SayLine(GameLines::kListReset);
    saveRecovery_();
    ui_.Command6->setEnabled(true);
}
