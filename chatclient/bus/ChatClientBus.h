#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

class ChatClientAdaptor;
class ChatRoom;
class ChatService;
class FaultPlan;
class PracticeRoom;

// Puts the chat client on the bus: the chat-client interface and the control surface, under
// the one well-known name.
class ChatClientBus : public QObject
{
    Q_OBJECT

public:
    ChatClientBus(ChatService &service, ChatRoom &room, FaultPlan &faults, PracticeRoom &practice,
                  QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~ChatClientBus() override;

    // Serves both objects and takes the name. Says why when it cannot: no bus, or another
    // program owns the name already.
    std::optional<QString> publish();

    // Sends the signal Message to every program listening.
    void broadcast(const QByteArray &text, qint16 number, const QByteArray &text2);

private:
    QDBusConnection bus_;
    QObject *chatObject_ = nullptr;
    QObject *controlObject_ = nullptr;
    ChatClientAdaptor *chatAdaptor_ = nullptr;
    bool published_ = false;
};
