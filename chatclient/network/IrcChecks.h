#pragma once

#include "network/IrcMessage.h"

#include <QByteArray>

#include <optional>

// What a line from the server must hold before the chat client acts on it: the nicks and
// channel names in the places the protocol puts them, a user as the sender of what only users
// do, no NUL. A line that fails is ignored whole; the answer says why, for the log.
namespace IrcChecks {

std::optional<QByteArray> problem(const IrcMessage &message);

} // namespace IrcChecks
