/*
 * Turns D-Bus answers into plain lists and values, without changing the answer. Statuses are read
 * from the first argument and chat logs from the second, while a host name is the first argument
 * of its own answer. The lists go through one template that compares the D-Bus signature or the
 * exact type before it converts, so an unexpected shape gives an empty list.
 */
#include "chat/BusReplies.h"

#include <QDBusArgument>
#include <QStringList>
#include <QVariant>

namespace BusReplies {

namespace {

const QByteArray kRefused = QByteArrayLiteral("-1");

// An array argument as the bus hands it over: already converted when the signature was
// known, still marshalled otherwise. Only the expected signature is taken apart, so a
// chat client that sends another shape is read as sending nothing.
template <typename List>
List arrayOf(const QVariant &argument, const char *signature)
{
    if (argument.canConvert<QDBusArgument>()) {
        const QDBusArgument marshalled = argument.value<QDBusArgument>();
        List list;
        // For "as", an array of integers ("ai") fails this comparison and the list stays empty
        // instead of being read wrongly.
        if (marshalled.currentSignature() == QLatin1String(signature))
            marshalled >> list;
        return list;
    }
    // The type must be exactly the same: value() alone would also convert, for instance a single
    // string into a list of one.
    if (argument.metaType() == QMetaType::fromType<List>())
        return argument.value<List>();
    return {};
}

} // namespace

QByteArrayList statusesOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {kRefused};
    if (reply.arguments().isEmpty())
        return {};
    const QStringList statuses = arrayOf<QStringList>(reply.arguments().constFirst(), "as");
    QByteArrayList result;
    // The bus carries statuses as Unicode strings; characters outside Latin-1 do not survive this
    // step.
    for (const QString &status : statuses)
        result << status.toLatin1();
    return result;
}

QByteArrayList logsOf(const QDBusMessage &reply)
{
    // The size is checked because at(1) must not be called on a shorter list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    return arrayOf<QByteArrayList>(reply.arguments().at(1), "aay");
}

std::optional<QByteArray> nameOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant &argument = reply.arguments().constFirst();
    // toByteArray() would also accept a string and give its UTF-8 bytes, so an answer of another
    // type is turned away first.
    if (argument.metaType() != QMetaType::fromType<QByteArray>())
        return std::nullopt;
    const QByteArray name = argument.toByteArray();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QList<QDBusUnixFileDescriptor> descriptorsOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    // The returned objects own the descriptors, so the files stay open while the list is kept.
    return arrayOf<QList<QDBusUnixFileDescriptor>>(reply.arguments().at(1), "ah");
}

QList<QList<QDBusUnixFileDescriptor>> segmentsOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    // The outer list holds deliveries, the inner ones their files: [[a, b], [c]] is two
    // deliveries, the first in two segments.
    return arrayOf<QList<QList<QDBusUnixFileDescriptor>>>(reply.arguments().at(1), "aah");
}

} // namespace BusReplies
