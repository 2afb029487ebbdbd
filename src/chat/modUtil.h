#pragma once

#include <QString>

#include <functional>

// The primitives every announcement is made of: a room line, a private message and a pause
// that keeps the window working. The always-on-top placement of the window, the module's
// fourth, is in window/StayOnTop.h.
namespace modUtil {

// Every room line said this way names the avatar "Orvick".
inline const QString kRoomAvatar = QStringLiteral("Orvick");

void SayLine(const QString &text);
void EspLine(const QString &avatar, const QString &text);

// Waits the given seconds while the window keeps handling events; the processor sleeps in
// between. Zero or less returns at once, before any event is handled.
void PauseSeconds(double seconds);
// Waits as PauseSeconds does, unseen by the clock's observer: the chat link's own wait
// between two attempts of a request the chat client did not take, not a pause that an
// announcement asks for.
void RetryPause(double seconds);

// Handles window events until the chat log has arrived (ChatLogText is not empty). Returns
// false when it has not arrived within the given seconds, or when the program is closing.
bool WaitForChatLog(double timeoutSeconds);

// The clock the waits run on. Tests make it run fast, so a 10-second wait takes 10 ms, and
// note every pause the code asks for.
struct PauseClock
{
    double speed = 1.0;                      // clock seconds per real second
    qint64 offsetMs = 0;                     // where the clock starts, e.g. just before midnight
    std::function<void(double seconds)> observer;
};
PauseClock &pauseClock();
// The clock's reading in milliseconds.
qint64 ClockMs();

// The program is closing: every wait in progress ends now, and later ones return at once.
void EndAllPauses();
bool PausesEnded();
// Back to a fresh start (tests).
void ResetPauses();

} // namespace modUtil
