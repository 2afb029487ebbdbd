#pragma once

#include "network/SendQueue.h"

#include <QByteArray>
#include <QString>

// Where the network room is and who the host is there.
struct NetworkSettings
{
    QString host;
    quint16 port = 6667;
    bool tls = false;
    QString extraAuthorityFile; // one more authority to trust for TLS, beside the system's
    QByteArray nick;            // the host's avatar name, as UTF-8
    QByteArray channel;         // "#room"
    QByteArray password;        // the server's password; never shown nor logged
    SendQueue::Pace pace;

    // What the window and the log call the server: "host:port".
    QString address() const { return host + QLatin1Char(':') + QString::number(port); }
};
