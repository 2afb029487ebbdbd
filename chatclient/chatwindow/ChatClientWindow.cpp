/*
 * Builds the chat client's window and carries events both ways between its controls and the room,
 * service and fault plan it is given by reference. Log lines come in from the room as bytes, wait
 * in a queue that appendLine fills and layOutNewLines drains, and are decoded with Codepage; typed
 * names and text are encoded on the way out. The status bar is redrawn from the last program list
 * and the last answer, kept as members because they arrive by separate signals. The build
 * functions must run before the connect functions, which use the controls they create. The network
 * and practice boxes can be added later in either order, and followNetwork then fits the rest of
 * the window to whether the channel is active.
 */
#include "chatwindow/ChatClientWindow.h"

#include "chatwindow/FieldCaption.h"
#include "chatwindow/LinkWords.h"
#include "chatwindow/NetworkBox.h"
#include "chatwindow/PracticeBox.h"
#include "network/NetworkRoom.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "room/LogFile.h"
#include "text/Codepage.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Neither default is empty, so updatePlayerButtons finds both fields filled and the say and ESP
// buttons can be used as soon as the window opens.
const QString kDefaultPlayer = QStringLiteral("Bob");
const QString kDefaultPlayerText = QStringLiteral("$");

// The dark look of the host's console beside it: background (26, 26, 26), light text, yellow
// (225, 189, 19) buttons with bold captions.
const QString kStyle = QStringLiteral(
    "QWidget { background-color: rgb(26, 26, 26); color: rgb(224, 224, 224); }"
    "QGroupBox { border: 1px solid rgb(90, 90, 90); margin-top: 1.2em; padding-top: 4px; font-weight: bold; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
    "QPushButton { background-color: rgb(225, 189, 19); color: rgb(0, 0, 0); font-weight: bold;"
    "  border: 1px solid rgb(140, 115, 10); padding: 3px 10px; }"
    "QPushButton:pressed { background-color: rgb(190, 160, 15); }"
    "QPushButton:disabled { background-color: rgb(95, 82, 30); color: rgb(40, 40, 40); }"
    "QLineEdit, QAbstractSpinBox, QPlainTextEdit { background-color: rgb(12, 12, 12); color: rgb(224, 224, 224);"
    "  border: 1px solid rgb(90, 90, 90); selection-background-color: rgb(225, 189, 19);"
    "  selection-color: rgb(0, 0, 0); }"
    "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid rgb(170, 170, 170);"
    "  background-color: rgb(12, 12, 12); }"
    "QCheckBox::indicator:checked { background-color: rgb(225, 189, 19); border-color: rgb(225, 189, 19); }"
    "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { background-color: rgb(225, 189, 19); width: 14px;"
    "  border: 1px solid rgb(26, 26, 26); }"
    "QStatusBar QLabel { color: rgb(170, 170, 170); }");

// This helper and the two after it tie a control to its objectName, which is how tests find it.
// The parent owns the result, so callers keep the pointer without ever deleting it.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(name);
    return result;
}

QLineEdit *lineEdit(const QString &name, const QString &text, QWidget *parent)
{
    auto *result = new QLineEdit(text, parent);
    result->setObjectName(name);
    return result;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *result = new QCheckBox(caption, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

QFont ChatClientWindow::layoutFont()
{
    return QFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 9);
}

// The three references are kept but not owned, so the room, the service and the fault plan must
// outlive the window.
ChatClientWindow::ChatClientWindow(ChatRoom &room, ChatService &service, FaultPlan &faults, QWidget *parent)
    : QMainWindow(parent), room_(room), service_(service), faults_(faults)
{
    setWindowTitle(kTitle);
    setStyleSheet(kStyle);
    setFont(layoutFont());

    // A cancelled dialog returns an empty string, which saveLogToFile takes as "do nothing".
    askSaveFileName = [](QWidget *parentWidget) {
        return QFileDialog::getSaveFileName(parentWidget, QStringLiteral("Save the chat log"), QString(),
                                            QStringLiteral("Text files (*.txt);;All files (*)"));
    };
    showError = [](QWidget *parentWidget, const QString &text) {
        QMessageBox::warning(parentWidget, kTitle, text);
    };

    auto *central = new QWidget(this);
    layout_ = new QVBoxLayout(central);
    // The stretch of 1 gives spare height to the log; the boxes below have none and stay near
    // their preferred height.
    layout_->addWidget(buildRoomSide(), 1);
    layout_->addWidget(buildPlayerBox());
    layout_->addWidget(buildFaultBox());
    setCentralWidget(central);

    // Made before the signals are connected and before showLinkState runs, since both lead to
    // writing into this label.
    linkState = new QLabel(this);
    linkState->setObjectName(QStringLiteral("linkState"));
    linkState->setAccessibleName(QStringLiteral("Programs connected"));
    statusBar()->addWidget(linkState, 1);

    connectRoom();
    connectFaults();
    // The first of these lines also queues a layout. The direct call below shows them at once, and
    // the queued one later finds the list empty, or holding only newer lines, so nothing is shown
    // twice.
    for (const QByteArray &line : room_.lines())
        appendLine(line);
    // The log there already is shown with the window, not a turn later.
    layOutNewLines();
    // The signals tell only of changes, so the faults and the programs as they stand now are read
    // once by hand.
    showFaults(faults_.faults());
    programs_ = service_.programs();
    showLinkState();

    // The window has no menu for this action, and a shortcut works only when its action belongs to
    // a widget, hence addAction.
    auto *quit = new QAction(QStringLiteral("Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    resize(620, 560);
}

void ChatClientWindow::addNetworkRoom(NetworkRoom &network, const NetworkSettings &defaults)
{
    networkBox = new NetworkBox(network, defaults, this);
    networkBox->setObjectName(QStringLiteral("networkBox"));
    // Inserting at the player box's own index pushes that box down. With the log at 0, players at
    // 1 and faults at 2, the network box takes 1 and the players move to 2.
    layout_->insertWidget(layout_->indexOf(playerBox), networkBox);
    network_ = &network;
    connect(&network, &NetworkRoom::stateChanged, this, &ChatClientWindow::followNetwork);
    // The network may already be active, and stateChanged would not say so until the next change.
    followNetwork();
    // The window grows by the new box's preferred height, so that the log is not squeezed to make
    // room for it.
    resize(width(), height() + networkBox->sizeHint().height());
}

void ChatClientWindow::addPracticeRoom(PracticeRoom &practice)
{
    practiceBox = new PracticeBox(practice, this);
    practiceBox->setObjectName(QStringLiteral("practiceBox"));
    // The index is looked up afresh because a network box may have moved the player box. With log
    // 0, network 1 and players 2, the practice box goes in at 3 and the faults move to 4.
    layout_->insertWidget(layout_->indexOf(playerBox) + 1, practiceBox);
    practice_ = &practice;
    // Must come after practice_ is set: a practice room added while the channel is live is then
    // closed at once.
    followNetwork();
    resize(width(), height() + practiceBox->sizeHint().height());
}

// Works everything out from the present state instead of from what changed, so it can run after
// any state change and from both add functions. Faults are reset only if some are set, which keeps
// repeated state changes on a live channel from resetting them again. Leaving the channel shows
// the boxes again but does not bring the old faults back.
void ChatClientWindow::followNetwork()
{
    // With no network room added yet this is false, and the window stays in its practice form.
    const bool live = network_ && network_->active();
    // The players are the channel's: a line made up here would be in the log and never in the
    // room, so the box is out of use, and out of the way of the host's game.
    playerBox->setEnabled(!live);
    playerBox->setVisible(!live);
    // A fault left on would quietly spoil a live game, hidden where the host cannot see it.
    if (live && faults_.faults() != Faults{})
        faults_.reset();
    faultBox->setVisible(!live);
    // The practice players were never in the channel, where the players are real.
    if (practice_)
        practice_->setClosed(live);
}

QWidget *ChatClientWindow::buildRoomSide()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *hostRow = new QHBoxLayout;
    hostName = lineEdit(QStringLiteral("hostName"), Codepage::toText(room_.hostName()), side);
    hostName->setToolTip(QStringLiteral("The avatar the host's programs speak as"));
    auto *hostLabel = new QLabel(QStringLiteral("Host's avatar:"), side);
    hostLabel->setBuddy(hostName);
    hostRow->addWidget(hostLabel);
    hostRow->addWidget(hostName, 1);
    layout->addLayout(hostRow);

    logView = new QPlainTextEdit(side);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setAccessibleName(QStringLiteral("Room log"));
    logView->setReadOnly(true);
    logView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Qt takes the families in order, so the later ones serve where the first is not installed.
    logView->setFont(QFont({QStringLiteral("WorldsAway"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 10));
    layout->addWidget(logView, 1);

    auto *fileRow = new QHBoxLayout;
    clearLog = button(QStringLiteral("clearLog"), QStringLiteral("Clear log"), side);
    saveLog = button(QStringLiteral("saveLog"), QStringLiteral("Save log..."), side);
    fileRow->addStretch(1);
    fileRow->addWidget(clearLog);
    fileRow->addWidget(saveLog);
    layout->addLayout(fileRow);
    return side;
}

QWidget *ChatClientWindow::buildPlayerBox()
{
    auto *box = new QGroupBox(QStringLiteral("Act as a player"), this);
    box->setObjectName(QStringLiteral("playerBox"));
    playerBox = box;
    auto *layout = new QGridLayout(box);

    playerName = lineEdit(QStringLiteral("playerName"), kDefaultPlayer, box);
    playerText = lineEdit(QStringLiteral("playerText"), kDefaultPlayerText, box);
    playerText->setToolTip(QStringLiteral("Return says it in the room"));
    sayInRoom = button(QStringLiteral("sayInRoom"), QStringLiteral("Say in room"), box);
    espHost = button(QStringLiteral("espHost"), QStringLiteral("ESP the host"), box);
    noticeText = lineEdit(QStringLiteral("noticeText"), QString(), box);
    addNotice = button(QStringLiteral("addNotice"), QStringLiteral("<system> notice"), box);

    playerName->setAccessibleName(QStringLiteral("Player's avatar"));
    playerText->setAccessibleName(QStringLiteral("Player's text"));
    noticeText->setAccessibleName(QStringLiteral("Notice text"));
    layout->addWidget(fieldCaption(QStringLiteral("Avatar:"), playerName, box), 0, 0);
    layout->addWidget(playerName, 0, 1);
    layout->addWidget(fieldCaption(QStringLiteral("Text:"), playerText, box), 0, 2);
    layout->addWidget(playerText, 0, 3);
    layout->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sayInRoom);
    buttons->addWidget(espHost);
    layout->addLayout(buttons, 1, 0, 1, 4);
    layout->addWidget(fieldCaption(QStringLiteral("Notice:"), noticeText, box), 2, 0);
    layout->addWidget(noticeText, 2, 1, 1, 3);
    auto *noticeButton = new QHBoxLayout;
    noticeButton->addStretch(1);
    noticeButton->addWidget(addNotice);
    layout->addLayout(noticeButton, 3, 0, 1, 4);

    connect(playerName, &QLineEdit::textChanged, this, &ChatClientWindow::updatePlayerButtons);
    connect(playerText, &QLineEdit::textChanged, this, &ChatClientWindow::updatePlayerButtons);
    connect(playerText, &QLineEdit::returnPressed, this, [this] {
        // Return arrives whatever the fields hold, so the button's state stands in for the check
        // that both name and text are filled.
        if (sayInRoom->isEnabled())
            playerSays();
    });
    connect(sayInRoom, &QPushButton::clicked, this, &ChatClientWindow::playerSays);
    connect(espHost, &QPushButton::clicked, this, &ChatClientWindow::playerEspsHost);
    connect(noticeText, &QLineEdit::textChanged, this,
            [this](const QString &text) { addNotice->setEnabled(!text.isEmpty()); });
    // click() does nothing on a disabled button, so Return in an empty notice field is ignored.
    connect(noticeText, &QLineEdit::returnPressed, addNotice, &QPushButton::click);
    connect(addNotice, &QPushButton::clicked, this, [this] {
        if (noticeText->text().isEmpty())
            return;
        room_.notice(Codepage::toBytes(noticeText->text()));
        // Clearing the field emits textChanged, which disables the notice button again.
        noticeText->clear();
    });
    // The fields got their first text before the signals were connected, so the starting state of
    // the buttons is set by hand.
    addNotice->setEnabled(false);
    updatePlayerButtons();
    return box;
}

QWidget *ChatClientWindow::buildFaultBox()
{
    auto *box = new QGroupBox(QStringLiteral("Faults"), this);
    box->setObjectName(QStringLiteral("faultBox"));
    faultBox = box;
    auto *layout = new QGridLayout(box);

    busyCount = new QSpinBox(box);
    busyCount->setObjectName(QStringLiteral("busyCount"));
    busyCount->setRange(0, 9999);
    busyCount->setToolTip(QStringLiteral("Counts down as the busy answers are given"));
    delayMs = new QSpinBox(box);
    delayMs->setObjectName(QStringLiteral("delayMs"));
    // Up to ten minutes, in steps of half a second.
    delayMs->setRange(0, 600000);
    delayMs->setSingleStep(500);
    delayMs->setSuffix(QStringLiteral(" ms"));
    busyCount->setAccessibleName(QStringLiteral("Busy answers to give"));
    delayMs->setAccessibleName(QStringLiteral("Answer delay"));
    registerAgain = checkBox(QStringLiteral("registerAgain"), QStringLiteral("Answer \"10\" until the program registers again"), box);
    refuse = checkBox(QStringLiteral("refuse"), QStringLiteral("Refuse every request (\"-1\")"), box);
    silent = checkBox(QStringLiteral("silent"), QStringLiteral("Report no status"), box);

    layout->addWidget(new QLabel(QStringLiteral("Busy (\"6\") for the next"), box), 0, 0);
    layout->addWidget(busyCount, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("requests"), box), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Answer after"), box), 1, 0);
    layout->addWidget(delayMs, 1, 1);
    layout->setColumnStretch(3, 1);
    layout->addWidget(registerAgain, 0, 3);
    layout->addWidget(refuse, 1, 3);
    layout->addWidget(silent, 2, 3);

    // Each control writes straight to the plan, and the plan's changed signal comes back through
    // showFaults, which blocks these signals while it sets the controls.
    connect(busyCount, &QSpinBox::valueChanged, &faults_, &FaultPlan::setBusyCount);
    connect(delayMs, &QSpinBox::valueChanged, &faults_, &FaultPlan::setDelayMs);
    connect(registerAgain, &QCheckBox::toggled, &faults_, &FaultPlan::setRegisterAgain);
    connect(refuse, &QCheckBox::toggled, &faults_, &FaultPlan::setRefuse);
    connect(silent, &QCheckBox::toggled, &faults_, &FaultPlan::setSilent);
    return box;
}

void ChatClientWindow::connectRoom()
{
    connect(&room_, &ChatRoom::lineAdded, this, &ChatClientWindow::appendLine);
    connect(&room_, &ChatRoom::cleared, this, &ChatClientWindow::clearView);
    // The field shows the name the log gives the host, also when it changes under the cursor
    // (a nick clash on a network), unless the person is typing a new one.
    connect(&room_, &ChatRoom::hostNameChanged, this, [this](const QByteArray &name) {
        // Typing sets the modified flag and setText clears it. A name shown from here therefore
        // leaves the field free to follow the next change, while a half-typed one is kept.
        if (!hostName->isModified())
            hostName->setText(Codepage::toText(name));
    });
    // editingFinished comes on Return and also when the field loses focus, so takeHostName has to
    // cope with a name that was not changed.
    connect(hostName, &QLineEdit::editingFinished, this, &ChatClientWindow::takeHostName);
    connect(clearLog, &QPushButton::clicked, &room_, &ChatRoom::clear);
    connect(saveLog, &QPushButton::clicked, this, &ChatClientWindow::saveLogToFile);

    connect(&service_, &ChatService::programsChanged, this, [this](const QStringList &names) {
        programs_ = names;
        showLinkState();
    });
    connect(&service_, &ChatService::answered, this,
            [this](const QString &, const QString &app, const QStringList &statuses) {
                lastApp_ = app;
                lastStatuses_ = statuses;
                showLinkState();
            });
}

void ChatClientWindow::connectFaults()
{
    connect(&faults_, &FaultPlan::changed, this, &ChatClientWindow::showFaults);
}

void ChatClientWindow::appendLine(const QByteArray &line)
{
    newLines_.append(line);
    // One queued call serves every line that arrives before it runs. Of three lines added in one
    // turn, the first posts the call and the other two only join the list.
    if (layoutQueued_)
        return;
    layoutQueued_ = true;
    QMetaObject::invokeMethod(this, &ChatClientWindow::layOutNewLines, Qt::QueuedConnection);
}

void ChatClientWindow::layOutNewLines()
{
    // Cleared before the early return. If clearView has emptied the list meanwhile, a flag left
    // set would keep appendLine from ever queuing another layout.
    layoutQueued_ = false;
    if (newLines_.isEmpty())
        return;
    // The view follows new lines unless the person has scrolled up to read.
    QScrollBar *bar = logView->verticalScrollBar();
    // Measured before the append, which raises the maximum. At 40 of 40 the view follows; at 30 of
    // 40 it stays where the person is reading.
    const bool following = bar->value() >= bar->maximum();
    // appendPlainText starts a new paragraph itself, so the newlines go only between the lines and
    // no blank line is left at the end.
    logView->appendPlainText(Codepage::toText(newLines_.join('\n')));
    newLines_.clear();
    // The maximum is read again here, because the append has moved it.
    if (following)
        bar->setValue(bar->maximum());
}

// A layout already queued is left to run. It finds an empty list, or just the lines added after
// the clearing, which belong in the view.
void ChatClientWindow::clearView()
{
    // Lines not yet shown belong to the log that is gone.
    newLines_.clear();
    logView->clear();
}

// Called when either the programs or the last answer change; the half that did not change is taken
// from what was kept. Until a first answer, the app and its statuses are empty.
void ChatClientWindow::showLinkState()
{
    linkState->setText(LinkWords::describe(programs_, lastApp_, lastStatuses_));
}

void ChatClientWindow::showFaults(const Faults &faults)
{
    // Without the blockers each setter below would send its value back to the plan that has just
    // reported it. When the busy count drops from 3 to 2, the box shows 2 and no setBusyCount(2)
    // follows. Signals are unblocked as the function returns.
    const QSignalBlocker blockBusy(busyCount);
    const QSignalBlocker blockDelay(delayMs);
    const QSignalBlocker blockRegister(registerAgain);
    const QSignalBlocker blockRefuse(refuse);
    const QSignalBlocker blockSilent(silent);
    busyCount->setValue(faults.busyCount);
    delayMs->setValue(faults.delayMs);
    registerAgain->setChecked(faults.registerAgain);
    refuse->setChecked(faults.refuse);
    silent->setChecked(faults.silent);
}

void ChatClientWindow::updatePlayerButtons()
{
    const bool ready = !playerName->text().isEmpty() && !playerText->text().isEmpty();
    sayInRoom->setEnabled(ready);
    espHost->setEnabled(ready);
}

void ChatClientWindow::takeHostName()
{
    if (hostName->text().isEmpty()) {
        // Every line needs a speaker: an emptied box goes back to the name in use.
        hostName->setText(Codepage::toText(room_.hostName()));
        return;
    }
    // Compared as the room's bytes, not as typed text, so a difference that the codepage cannot
    // carry does not count as a new name.
    const QByteArray asked = Codepage::toBytes(hostName->text());
    if (asked == room_.hostName()) {
        // The name was typed back to what it was. With the flag cleared, the field follows
        // hostNameChanged again.
        hostName->setModified(false);
        return;
    }
    // On a network the server decides: until it takes the name, the field shows the one in use.
    service_.askHostName(asked);
    // Needed even if the name is taken at once: the field is still marked as modified during the
    // call, so the hostNameChanged handler leaves it alone. Setting the text here also clears that
    // mark, and a name accepted later then shows by itself.
    hostName->setText(Codepage::toText(room_.hostName()));
}

void ChatClientWindow::playerSays()
{
    room_.playerSays(Codepage::toBytes(playerName->text()), Codepage::toBytes(playerText->text()));
    // The text stays, selected: pressing Return again repeats it, and typing replaces it.
    playerText->selectAll();
}

void ChatClientWindow::playerEspsHost()
{
    room_.playerEspsHost(Codepage::toBytes(playerName->text()), Codepage::toBytes(playerText->text()));
    playerText->selectAll();
}

void ChatClientWindow::saveLogToFile()
{
    const QString path = askSaveFileName(this);
    if (path.isEmpty())
        return;
    // saveLogFile hands back an error text only when something went wrong, so a successful save
    // says nothing.
    if (const auto error = saveLogFile(path, room_.lines()))
        showError(this, *error);
}
