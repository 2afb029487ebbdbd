#pragma once

#include <QString>
#include <QtGlobal>

// The chat-client interface on the session bus: the one contract between Brimlow and any chat
// client beside it. Both programs build against these names and values and nothing else of
// each other, so what each does with a request stays its own.
namespace BusInterface {

inline const QString kService = QStringLiteral("io.brimlow.ChatClient");
inline const QString kPath = QStringLiteral("/io/brimlow/ChatClient");
inline const QString kInterface = QStringLiteral("io.brimlow.ChatClient1");

// The methods, and the signal the chat client sends unasked.
inline const QString kConnect = QStringLiteral("Connect");
inline const QString kDisconnect = QStringLiteral("Disconnect");
inline const QString kRegister = QStringLiteral("Register");
inline const QString kCommunicate = QStringLiteral("Communicate");
inline const QString kGetAllText = QStringLiteral("GetAllText");
// The same deliveries as GetAllText, each a sealed memory file holding exactly those bytes, so a
// long log crosses the bus without being copied into the message. A chat client may lack it.
inline const QString kGetAllTextFd = QStringLiteral("GetAllTextFd");
// The same deliveries again, each as the sealed memory files that, read one after the other,
// hold exactly its bytes. The chat client keeps the log in such files, shares the full ones
// between answers and copies only the open rest, so a fetch costs what is new. A chat client
// may lack it.
inline const QString kGetAllTextSegments = QStringLiteral("GetAllTextSegments");
// The avatar name the host is logged in as. A chat client may lack it.
inline const QString kHostName = QStringLiteral("HostName");
inline const QString kMessageSignal = QStringLiteral("Message");

// The statuses a request is answered with. Any other status, busy among them, asks the
// program to try the request again.
inline const QString kRefused = QStringLiteral("-1");
inline const QString kTaken = QStringLiteral("0");
inline const QString kBusy = QStringLiteral("6");
inline const QString kRegisterAgain = QStringLiteral("10");

// Kinds of Communicate.
constexpr qint16 kSayInRoom = 0;
constexpr qint16 kPrivateMessage = 2;

} // namespace BusInterface
