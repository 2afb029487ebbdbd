#pragma once

#include <QString>

// The chat client's control surface for tests, beside the chat-client interface and under the
// same bus name: speak as players, read the log, set the faults. See the README for its methods.
namespace ControlInterface {

inline const QString kPath = QStringLiteral("/io/brimlow/ChatClient/Control");
inline const QString kInterface = QStringLiteral("io.brimlow.ChatClient.Control1");

} // namespace ControlInterface
