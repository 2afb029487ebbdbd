#pragma once

#include "bus/SealedFile.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QString>
#include <QStringList>

struct Answer;
class ChatService;

// The chat-client interface on the bus, exactly as the programs call it. Texts of the room
// travel as Windows-1252 bytes. An answer the faults make slow is sent later, so the chat
// client's window goes on working meanwhile.
class ChatClientAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.brimlow.ChatClient1")

public:
    ChatClientAdaptor(QObject *object, ChatService &service, QDBusConnection bus);

public slots:
    qint16 Connect(const QString &app);
    void Disconnect(const QString &app);
    QStringList Register(const QString &app, const QDBusMessage &message);
    QStringList Communicate(const QString &app, qint16 kind, const QByteArray &avatar, const QByteArray &text,
                            const QDBusMessage &message);
    QStringList GetAllText(const QString &app, const QDBusMessage &message, QByteArrayList &texts);
    QByteArray HostName(const QString &app);
    QStringList GetAllTextFd(const QString &app, const QDBusMessage &message,
                             QList<QDBusUnixFileDescriptor> &deliveries);
    QStringList GetAllTextSegments(const QString &app, const QDBusMessage &message,
                                   QList<QList<QDBusUnixFileDescriptor>> &deliveries);

signals:
    // What the chat client tells its programs unasked.
    void Message(const QByteArray &text, qint16 number, const QByteArray &text2);

private:
    // A slow answer goes out later; the slot's return value is then not used.
    void answerLater(const QDBusMessage &message, const Answer &answer, const QVariantList &replyArguments);

    ChatService &service_;
    QDBusConnection bus_;
    SealedDeliveries sealed_;
};
