#pragma once

#include "network/IrcMessage.h"

#include <QByteArray>

#include <optional>

// What a line from the server must hold before the chat client acts on it: the nicks and
// channel names in the places the protocol puts them, a user's whole address in a user's
// prefix, a user as the sender of what only users do, a PING that can be answered within one
// line. A line that fails is ignored whole; the answer says why, for the log. (A NUL and a
// line too long are caught before a line is parsed.)
namespace IrcChecks {

std::optional<QByteArray> problem(const IrcMessage &message);

} // namespace IrcChecks
