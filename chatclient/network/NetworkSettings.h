#pragma once

#include "network/SendQueue.h"

#include <QByteArray>
#include <QString>

// How long the connection waits for what, in milliseconds. The defaults suit a real network;
// tests make them short.
struct NetworkTiming
{
    int firstRetryMs = 2000;    // the pause after the first failure; it doubles with each one after
    int longestRetryMs = 30000; // and grows no longer than this
    // Reaching the server, the TLS handshake, registering and joining the channel must be done
    // within this, or the try is given up.
    int giveUpMs = 20000;
    int quietMs = 60000;   // without a whole line from the server for this long, it is asked with a PING
    int answerMs = 60000;  // and a PING unanswered for this long means the link is lost
    int reclaimMs = 30000; // while someone else holds the host's nick, it is asked for this often
};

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
    QString certFile;           // with TLS: the host's client certificate and its key, which
    QString keyFile;            // log the host in to the account without a password
    QByteArray account;         // the host's account on the network; empty: no login
    QByteArray accountPassword; // its password; never shown nor logged
    // A login that fails ends the try, or the host would be in the room as someone the network
    // does not know; with this the host goes on without the account.
    bool goOnWithoutLogin = false;
    SendQueue::Pace pace;
    NetworkTiming timing;

    // What the window and the log call the server: "host:port".
    QString address() const { return host + QLatin1Char(':') + QString::number(port); }
};
