#pragma once

#include <QDialog>
#include <QString>

struct BrimlowControls;
class GameRecord;
class MessageBoxes;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The Add A Player dialog: the host registers by hand a player who has not registered through
// the chat. Modeless, so the console stays usable while it is open; hidden, never destroyed,
// after each use, and it opens again with an empty text box.
class frmAdd : public QDialog
{
    Q_OBJECT

public:
    inline static const QString kCaption = QStringLiteral("Add A Player");
    inline static const QString kAlreadyListed = QStringLiteral("You are already on the list!");
    inline static const QString kManuallyAdded = QStringLiteral("You have been manually added to the list!");

    inline static const QString kUnsayableTitle = QStringLiteral("Name not added");

    // Each name added is written to the record, when there is one.
    frmAdd(BrimlowControls &ui, MessageBoxes &messageBoxes, QWidget *parent, GameRecord *record = nullptr);

    // Settings > "Add Player".
    void mnuAdd_Click();
    // "Manually Add This Player". A name with a character the room cannot show (the chat
    // client speaks Windows-1252) is not added: it would be said and saved as another name.
    // The host is told which characters, and the dialog stays open with the name to mend.
    void AddPlayer_Click();

    QGroupBox *fraPlayer = nullptr;
    QLineEdit *Player = nullptr;
    QPushButton *AddPlayer = nullptr;

public slots:
    // Dismissed without adding (close box, Escape): what was typed is dropped.
    void reject() override;

private:
    BrimlowControls &ui_;
    MessageBoxes &messageBoxes_;
    GameRecord *record_;
};
