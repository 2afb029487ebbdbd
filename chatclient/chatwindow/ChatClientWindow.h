#pragma once

#include <QByteArrayList>
#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class ChatRoom;
class ChatService;
class FaultPlan;
class NetworkBox;
class NetworkRoom;
class PracticeBox;
class PracticeRoom;
class QGroupBox;
class QVBoxLayout;
struct NetworkSettings;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
struct Faults;

// The chat client's window: the room's log, the host's avatar name, a person acting as any
// player, notices, the practice players, the faults, and clearing and saving the log. Every
// control carries an objectName (below) so tests find it, and a name a screen reader says.
class ChatClientWindow : public QMainWindow
{
    Q_OBJECT

public:
    inline static const QString kTitle = QStringLiteral("Chat client");

    ChatClientWindow(ChatRoom &room, ChatService &service, FaultPlan &faults, QWidget *parent = nullptr);

    // "Arial" 9 point, the face the window is laid out in: Liberation Sans, its metric twin,
    // where Arial is missing.
    static QFont layoutFont();

    // Adds the network room's box above the players' one. While the room is a channel the
    // players are real, so the box for acting as one is hidden, and the faults, which are for
    // trying the host's console in the practice room, are hidden and cleared.
    void addNetworkRoom(NetworkRoom &network, const NetworkSettings &defaults);
    // Adds the practice players' box below the players' one. They are sent away while the
    // room is a network channel.
    void addPracticeRoom(PracticeRoom &practice);

    // Asks where to save the log; an empty answer is a cancel. Tests replace it.
    std::function<QString(QWidget *parent)> askSaveFileName;
    // Tells the person that something could not be done. Tests replace it.
    std::function<void(QWidget *parent, const QString &text)> showError;

    QLineEdit *hostName = nullptr;      // "hostName"
    QPlainTextEdit *logView = nullptr;  // "logView"
    QLineEdit *playerName = nullptr;    // "playerName"
    QLineEdit *playerText = nullptr;    // "playerText"
    QPushButton *sayInRoom = nullptr;   // "sayInRoom"
    QPushButton *espHost = nullptr;     // "espHost"
    QLineEdit *noticeText = nullptr;    // "noticeText"
    QPushButton *addNotice = nullptr;   // "addNotice"
    QSpinBox *busyCount = nullptr;      // "busyCount"
    QCheckBox *registerAgain = nullptr; // "registerAgain"
    QCheckBox *refuse = nullptr;        // "refuse"
    QCheckBox *silent = nullptr;        // "silent"
    QSpinBox *delayMs = nullptr;        // "delayMs"
    QPushButton *clearLog = nullptr;    // "clearLog"
    QPushButton *saveLog = nullptr;     // "saveLog"
    QLabel *linkState = nullptr;        // "linkState": the programs connected, in words
    QGroupBox *playerBox = nullptr;     // "playerBox"
    QGroupBox *faultBox = nullptr;      // "faultBox"
    NetworkBox *networkBox = nullptr;   // "networkBox", once addNetworkRoom is called
    PracticeBox *practiceBox = nullptr; // "practiceBox", once addPracticeRoom is called

private:
    QWidget *buildRoomSide();
    QWidget *buildPlayerBox();
    QWidget *buildFaultBox();
    void connectRoom();
    void connectFaults();

    // New lines wait for the next turn of the event loop and are laid out together: a request
    // is answered before the view lays out what it changed, and twenty lines in a row cost one
    // layout of a long view, not twenty.
    void appendLine(const QByteArray &line);
    void layOutNewLines();
    void clearView();
    void showLinkState();
    void followNetwork();
    void showFaults(const Faults &faults);
    void updatePlayerButtons();
    void takeHostName();
    void playerSays();
    void playerEspsHost();
    void saveLogToFile();

    ChatRoom &room_;
    ChatService &service_;
    FaultPlan &faults_;
    QVBoxLayout *layout_ = nullptr;
    NetworkRoom *network_ = nullptr;
    PracticeRoom *practice_ = nullptr;
    QStringList programs_;
    QString lastApp_;
    QStringList lastStatuses_;
    QByteArrayList newLines_;
    bool layoutQueued_ = false;
};
