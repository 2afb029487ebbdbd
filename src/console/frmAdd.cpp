/*
 * Builds the Add A Player dialog and takes a typed name through the code page check, the lists,
 * the record and the chat answer. RegistrationWalkers::JoinGame both chooses the lists and puts
 * the name on them; AddPlayer_Click then records and answers according to its result. The dialog
 * object is reused, so each way of closing it empties the text box.
 */
#include "console/frmAdd.h"

#include "chat/modUtil.h"
#include "console/RegistrationCommands.h"
#include "console/RegistrationWalkers.h"
#include "console/UpdateDrawName.h"
#include "persistence/RecordWriting.h"
#include "record/RecordEvents.h"
#include "text/Codepage.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/Twips.h"
#include "window/WindowLook.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {
// The frame and the button end at 120 + 3495 = 3615 across and the button at 960 + 375 = 1335
// down, which leaves 90 twips at the right and bottom.
constexpr int kInnerWidthTwips = 3705;
constexpr int kInnerHeightTwips = 1425;
} // namespace

frmAdd::frmAdd(BrimlowControls &ui, MessageBoxes &messageBoxes, QWidget *parent, GameRecord *record)
    : QDialog(parent), ui_(ui), messageBoxes_(messageBoxes), record_(record)
{
    using Twips::rect;
    setObjectName(QStringLiteral("frmAdd"));
    setWindowTitle(kCaption);
    setModal(false);
    setFixedSize(Twips::toPixels(kInnerWidthTwips), Twips::toPixels(kInnerHeightTwips));
    setFont(WindowLook::captionFont());
    WindowLook::darken(this);

    fraPlayer = new QGroupBox(QStringLiteral("Player to add"), this);
    fraPlayer->setObjectName(QStringLiteral("fraPlayer"));
    fraPlayer->setGeometry(rect(120, 120, 3495, 735));
    fraPlayer->setFont(WindowLook::captionFont());
    WindowLook::darken(fraPlayer);

    Player = new QLineEdit(fraPlayer);
    Player->setObjectName(QStringLiteral("Player"));
    Player->setGeometry(rect(120, 240, 3255, 375));
    Player->setFont(WindowLook::captionFont());
    WindowLook::fill(Player, WindowLook::kPlayersRed);
    // The text box has no label of its own, so it takes the frame's title as its accessible name.
    Player->setAccessibleName(fraPlayer->title());

    AddPlayer = new QPushButton(QStringLiteral("Manually Add This Player"), this);
    AddPlayer->setObjectName(QStringLiteral("AddPlayer"));
    AddPlayer->setGeometry(rect(120, 960, 3495, 375));
    AddPlayer->setFont(WindowLook::captionFont());
    WindowLook::fill(AddPlayer, WindowLook::kButtonFill);

    connect(AddPlayer, &QPushButton::clicked, this, &frmAdd::AddPlayer_Click);
    connect(ui.mnuAdd, &QAction::triggered, this, &frmAdd::mnuAdd_Click);
}

void frmAdd::mnuAdd_Click()
{
    // show() does nothing for a dialog that is already open; the two calls after it bring it
    // forward.
    show();
    raise();
    activateWindow();
    Player->setFocus();
}

void frmAdd::AddPlayer_Click()
{
    const QString name = Player->text();
    // Checked ahead of JoinGame, so a refused name reaches no list, record or chat line.
    if (const QString missing = Codepage::uncarried(name); !missing.isEmpty()) {
        QStringList codes;
        // Whole code points, not UTF-16 units, so a character beyond U+FFFF gives one code: 0x3b1
        // becomes U+03B1 and 0x1f600 becomes U+1F600.
        for (const char32_t c : missing.toUcs4())
            codes << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
        messageBoxes_.notice(this, kUnsayableTitle,
                             QStringLiteral("\"%1\" was not added: the room cannot show %2 (%3), so the name "
                                            "would be said and saved as another one. Type it as the room spells it.")
                                 .arg(name, missing, codes.join(QStringLiteral(", "))));
        return;
    }
    // An empty name adds nothing but still closes the dialog below.
    if (!name.isEmpty()) {
        // The same lists in the same order as registration from the chat log.
        ControlLists lists(ui_);
        switch (RegistrationWalkers::JoinGame(name, lists)) {
        case RegistrationWalkers::Joined::AlreadyInGame:
            modUtil::EspLine(name, kAlreadyListed);
            break;
        // The name was already on a door-prize list, so only the Players list changed and one
        // change is recorded.
        case RegistrationWalkers::Joined::PlayersOnly:
            RecordWriting::RecordChange(record_, ui_, RecordEvents::kAdd, name, nullptr, ui_.lstAvatars);
            break;
        // Two lists changed, so two changes are recorded, each with a null source because the name
        // came from no list.
        case RegistrationWalkers::Joined::PlayersAndDraw:
            RecordWriting::RecordChange(record_, ui_, RecordEvents::kAdd, name, nullptr, ui_.lstAvatars);
            RecordWriting::RecordChange(record_, ui_, RecordEvents::kAdd, name, nullptr, ui_.lstDraw);
            modUtil::EspLine(name, kManuallyAdded);
            break;
        }
    }
    Player->clear();
    hide();
    // The Players list may just have received its first name.
    UpdateDrawName(ui_);
}

void frmAdd::reject()
{
    // AddPlayer_Click closes with hide(), which does not pass through here, so both paths clear
    // the box themselves.
    Player->clear();
    QDialog::reject();
}
