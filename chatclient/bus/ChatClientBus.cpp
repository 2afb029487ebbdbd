/*
 * Serves two plain objects on one bus connection, each carrying an adaptor: one for the chat
 * programs, one for control. Building it only prepares them; publish() makes them reachable, and
 * the destructor withdraws them. Messages from the control side come back through broadcast() and
 * leave as a signal of the chat adaptor.
 */
#include "bus/ChatClientBus.h"

#include "bus/ChatClientAdaptor.h"
#include "bus/ControlAdaptor.h"
#include "bus/ControlInterface.h"
#include "text/BusInterface.h"

#include <QByteArrayList>
#include <QDBusMetaType>

ChatClientBus::ChatClientBus(ChatService &service, ChatRoom &room, FaultPlan &faults, PracticeRoom &practice,
                             QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(std::move(bus)), chatObject_(new QObject(this)), controlObject_(new QObject(this))
{
    qDBusRegisterMetaType<QByteArrayList>();
    chatAdaptor_ = new ChatClientAdaptor(chatObject_, service, bus_);
    // No pointer is kept: the adaptor belongs to controlObject_ and goes with it. It stores
    // references, so the service, room, faults and practice room must outlive this object.
    new ControlAdaptor(controlObject_, *this, service, room, faults, practice);
}

ChatClientBus::~ChatClientBus()
{
    if (!published_)
        return;
    // The reverse of publish(): the name goes first, then the objects behind it.
    bus_.unregisterService(BusInterface::kService);
    bus_.unregisterObject(ControlInterface::kPath);
    bus_.unregisterObject(BusInterface::kPath);
}

std::optional<QString> ChatClientBus::publish()
{
    if (!bus_.isConnected()) {
        const QString reason = bus_.lastError().message();
        return QStringLiteral("cannot reach the session bus%1").arg(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
    }
    // The objects are registered before the name, so a program that sees the name appear finds
    // them already there.
    if (!bus_.registerObject(BusInterface::kPath, chatObject_, QDBusConnection::ExportAdaptors) ||
        !bus_.registerObject(ControlInterface::kPath, controlObject_, QDBusConnection::ExportAdaptors))
        return QStringLiteral("cannot serve %1 on the session bus").arg(BusInterface::kPath);
    // Set before the name is asked for, so the destructor also withdraws the objects when the name
    // turns out to be taken.
    published_ = true;

    // Taken without queueing: a second chat client does not wait in line for the name.
    if (!bus_.registerService(BusInterface::kService))
        return QStringLiteral("another program already owns %1 on the session bus; "
                              "only one chat client can serve the room at a time")
            .arg(BusInterface::kService);
    return std::nullopt;
}

void ChatClientBus::broadcast(const QByteArray &text, qint16 number, const QByteArray &text2)
{
    emit chatAdaptor_->Message(text, number, text2);
}
