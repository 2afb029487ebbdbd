#pragma once

#include <QByteArrayList>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QList>

#include <optional>

// What a chat client's answer on the bus says, as the bus client hands it on. Everything in
// an answer comes from another program, so every shape of it is read without trust: a missing
// or wrongly typed argument reads as nothing there.
namespace BusReplies {

// The statuses of an answer in order. An error (no answer in time, no chat client) reads as
// one refusal "-1"; an answer without statuses as none.
QByteArrayList statusesOf(const QDBusMessage &reply);
// The chat-log deliveries of a GetAllText answer, in order; none unless it is an answer.
QByteArrayList logsOf(const QDBusMessage &reply);
// The bytes of a HostName answer as the chat client gave them; nothing unless it is an answer
// holding bytes that are not empty. Whether they are a name is the link's to judge.
std::optional<QByteArray> nameOf(const QDBusMessage &reply);
// The chat-log deliveries of a GetAllTextFd answer, in order; none unless it is an answer.
QList<QDBusUnixFileDescriptor> descriptorsOf(const QDBusMessage &reply);
// The chat-log deliveries of a GetAllTextSegments answer, in order, each as its files in
// order; none unless it is an answer.
QList<QList<QDBusUnixFileDescriptor>> segmentsOf(const QDBusMessage &reply);

} // namespace BusReplies
