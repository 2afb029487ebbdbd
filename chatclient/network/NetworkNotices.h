#pragma once

#include "network/DeliveryLedger.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <deque>

// Every "<system>" line the network room writes into the log, in one place. Texts are the
// log's Windows-1252 bytes: names and reasons from the network are converted before they
// come here.
namespace NetworkNotices {

// "20 s", or "150 ms" for the short times a test sets.
QString duration(int ms);
// What is left of a pause, in whole seconds for a display that counts them down ("4 s"); a
// pause shorter than a second, which only a test sets, as it is.
QString timeLeft(int leftMs, int pauseMs);

// A host's line named in a notice: in double quotes, and only its first
// kNamedLength characters. A notice then never repeats a whole line the host said, so
// whatever a reader of the log looks for in the host's lines, a notice does not hold it.
QByteArray named(const QByteArray &text);
// The same without the quotes, for a notice that ends with the one line it names.
QByteArray shortened(const QByteArray &text);
inline constexpr qsizetype kNamedLength = 20;

QByteArray joined(const QByteArray &channel, const QByteArray &address, const QByteArray &nick, bool again);
// The connection was in the channel and is lost.
QByteArray lost(const QByteArray &address, const QByteArray &reason, int retryMs);
// A try that never got into the channel.
QByteArray couldNotJoin(const QByteArray &channel, const QByteArray &address, const QByteArray &reason, int retryMs);
QByteArray members(const QByteArray &channel, QByteArrayList nicks);
QByteArray hasJoined(const QByteArray &nick, const QByteArray &channel);
QByteArray hasLeft(const QByteArray &nick, const QByteArray &channel, const QByteArray &reason);
QByteArray hasQuit(const QByteArray &nick, const QByteArray &reason);
QByteArray wasKicked(const QByteArray &nick, const QByteArray &channel, const QByteArray &by, const QByteArray &reason);
QByteArray nowKnownAs(const QByteArray &from, const QByteArray &to);
// A channel line from before the host joined that the server played back: told as the
// server's, never in the form of a room line, so no reader of the log takes it for a new one.
QByteArray replayed(const QByteArray &channel, const QByteArray &serverTime, const QByteArray &nick, const QByteArray &text);

QByteArray nickInUse(const QByteArray &taken, const QByteArray &next);
QByteArray nickHeld(const QByteArray &wanted, const QByteArray &inUse);
QByteArray nickBack(const QByteArray &wanted);
QByteArray nickRefused(const QByteArray &asked, const QByteArray &reason, const QByteArray &inUse);
QByteArray notANick(const QByteArray &asked, const QByteArray &inUse);

QByteArray notDelivered(const QByteArray &target, const QByteArray &reason, const QByteArray &text);
QByteArray refusedBy(const QByteArray &target, const QByteArray &reason);
// The lines the server never showed to have arrived, when the link was lost.
QByteArray mayNotHaveArrived(const std::deque<DeliveryLedger::Entry> &lines, const QByteArray &channel);
// The lines that had not gone out, or not shown to have arrived, when the host left.
QByteArray leftBefore(const std::deque<DeliveryLedger::Entry> &lines, const QByteArray &channel);

QByteArray malformed(const QByteArray &why, const QByteArray &line);
QByteArray malformedInAll(int count);

} // namespace NetworkNotices
