#pragma once

#include <QString>

// Where the chat client answers on the session bus. Any chat client that speaks this
// interface can stand beside Brimlow.
namespace BusInterface {

inline const QString kService = QStringLiteral("io.brimlow.ChatClient");
inline const QString kPath = QStringLiteral("/io/brimlow/ChatClient");
inline const QString kInterface = QStringLiteral("io.brimlow.ChatClient1");
inline const QString kMessageSignal = QStringLiteral("Message");

} // namespace BusInterface
