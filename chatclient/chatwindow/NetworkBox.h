#pragma once

#include "network/NetworkSettings.h"

#include <QGroupBox>
#include <QTimer>

class NetworkRoom;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The network room in the chat client's window: where the channel is and who the host is
// there, Connect and Disconnect, what the connection is doing now (with Reconnect now while it
// waits to try again), and the host's lines that the log shows and the room has yet to get.
class NetworkBox : public QGroupBox
{
    Q_OBJECT

public:
    // defaults fills the fields, and brings what the window does not ask for (the extra
    // authority and the pace) to every connection made from here.
    NetworkBox(NetworkRoom &network, const NetworkSettings &defaults, QWidget *parent = nullptr);

    QLineEdit *server = nullptr;       // "networkServer"
    QSpinBox *port = nullptr;          // "networkPort"
    QCheckBox *tls = nullptr;          // "networkTls"
    QLineEdit *nick = nullptr;         // "networkNick"
    QLineEdit *channel = nullptr;      // "networkChannel"
    QLineEdit *password = nullptr;     // "networkPassword"
    QLineEdit *account = nullptr;      // "networkAccount"
    QLineEdit *accountPassword = nullptr; // "networkAccountPassword"
    QCheckBox *loginOptional = nullptr;   // "networkLoginOptional"
    QPushButton *connectButton = nullptr;    // "networkConnect"
    QPushButton *disconnectButton = nullptr; // "networkDisconnect"
    QPushButton *reconnectButton = nullptr;  // "networkReconnectNow"
    QLabel *state = nullptr;           // "networkState"
    QLabel *waiting = nullptr;         // "networkWaiting"

private:
    void connectClicked();
    void showState();
    void showWaiting();
    void updateButtons();

    NetworkRoom &network_;
    NetworkSettings defaults_;
    QTimer countdown_; // while waiting to try again: the pause left, shown each second
};
