#pragma once

#include <QString>

// The entries of a chat client's transcript (InProcessChatClient::transcript), as a test
// writes what the room and the players should have heard.
namespace Transcript {

// A room line said with SayLine: "say|Orvick|text".
QString say(const QString &text);
// A private message sent with EspLine: "esp|Bob|text".
QString esp(const QString &avatar, const QString &text);
// A pause between them, when the transcript is asked with pauses: "pause 0.5".
QString pause(double seconds);

} // namespace Transcript
