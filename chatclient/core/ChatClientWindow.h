#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

class ChatRoom;
class ChatService;
class FaultPlan;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
struct Faults;

// The chat client's window: the room's log, the host's avatar name, a person acting as any
// player, notices, the faults, and clearing and saving the log. Every control carries an
// objectName (below) so tests find it.
class ChatClientWindow : public QMainWindow
{
    Q_OBJECT

public:
    inline static const QString kTitle = QStringLiteral("Chat client");

    ChatClientWindow(ChatRoom &room, ChatService &service, FaultPlan &faults, QWidget *parent = nullptr);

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
    QLabel *programs = nullptr;         // "programs"
    QLabel *lastRequest = nullptr;      // "lastRequest"

private:
    QWidget *buildRoomSide();
    QWidget *buildPlayerBox();
    QWidget *buildFaultBox();
    void connectRoom();
    void connectFaults();

    void appendLine(const QByteArray &line);
    void showFaults(const Faults &faults);
    void updatePlayerButtons();
    void takeHostName();
    void playerSays();
    void playerEspsHost();
    void saveLogToFile();

    ChatRoom &room_;
    ChatService &service_;
    FaultPlan &faults_;
};
