/*
 * Hands each bus call to the ChatService and turns the Answer into a reply. Connect, Disconnect
 * and HostName reply directly. The other slots have the request carried out at once and then give
 * the reply's values to answerLater(), which either leaves the reply to the slot's return or sends
 * it from a timer. Those values must be complete by then, because the delayed message is built
 * from them on the spot.
 */
#include "bus/ChatClientAdaptor.h"

#include "room/ChatRoom.h"
#include "room/ChatService.h"

#include <QDBusMetaType>
#include <QTimer>

ChatClientAdaptor::ChatClientAdaptor(QObject *object, ChatService &service, QDBusConnection bus)
    : QDBusAbstractAdaptor(object), service_(service), bus_(std::move(bus))
{
    // QtDBus has to know a list type before it can marshal it; these two are the out arguments of
    // GetAllTextFd and GetAllTextSegments.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    qDBusRegisterMetaType<QList<QList<QDBusUnixFileDescriptor>>>();
}

qint16 ChatClientAdaptor::Connect(const QString &app)
{
    return service_.connectProgram(app);
}

void ChatClientAdaptor::Disconnect(const QString &app)
{
    service_.disconnectProgram(app);
}

QStringList ChatClientAdaptor::Register(const QString &app, const QDBusMessage &message)
{
    const Answer answer = service_.registerProgram(app);
    answerLater(message, answer, {answer.statuses});
    return answer.statuses;
}

QStringList ChatClientAdaptor::Communicate(const QString &app, qint16 kind, const QByteArray &avatar,
                                           const QByteArray &text, const QDBusMessage &message)
{
    const Answer answer = service_.communicate(app, kind, avatar, text);
    answerLater(message, answer, {answer.statuses});
    return answer.statuses;
}

QStringList ChatClientAdaptor::GetAllText(const QString &app, const QDBusMessage &message, QByteArrayList &texts)
{
    const Answer answer = service_.getAllText(app, texts);
    // A delayed reply must list its values as the slot would send them: the return value first,
    // then the out argument.
    answerLater(message, answer, {answer.statuses, QVariant::fromValue(texts)});
    return answer.statuses;
}

QByteArray ChatClientAdaptor::HostName(const QString &app)
{
    return service_.hostName(app);
}

QStringList ChatClientAdaptor::GetAllTextFd(const QString &app, const QDBusMessage &message,
                                            QList<QDBusUnixFileDescriptor> &deliveries)
{
    const Answer answer = service_.getAllTextFd(app);
    // A request that was not carried out still returns its statuses, with an empty list of
    // deliveries.
    if (answer.carriedOut) {
        const QDBusUnixFileDescriptor delivery = sealed_.of(service_.room());
        // No memory file to be had: the log is not handed out, as if the request had not been
        // carried out, and the program's wait for it tells the host.
        if (delivery.isValid())
            deliveries.append(delivery);
    }
    answerLater(message, answer, {answer.statuses, QVariant::fromValue(deliveries)});
    return answer.statuses;
}

QStringList ChatClientAdaptor::GetAllTextSegments(const QString &app, const QDBusMessage &message,
                                                  QList<QList<QDBusUnixFileDescriptor>> &deliveries)
{
    const Answer answer = service_.getAllTextSegments(app);
    if (answer.carriedOut) {
        // As with the single file: no memory file to be had, no log handed out.
        if (const auto segments = service_.room().deliverySegments()) {
            QList<QDBusUnixFileDescriptor> files;
            files.reserve(segments->size());
            // QDBusUnixFileDescriptor duplicates the descriptor, so the segment keeps its own.
            for (const auto &segment : *segments)
                files.append(QDBusUnixFileDescriptor(segment->fd()));
            // The whole log is one entry of the outer list, its files in order; no entry means no
            // log.
            deliveries.append(files);
        }
    }
    answerLater(message, answer, {answer.statuses, QVariant::fromValue(deliveries)});
    return answer.statuses;
}

void ChatClientAdaptor::answerLater(const QDBusMessage &message, const Answer &answer,
                                    const QVariantList &replyArguments)
{
    // Without a delay QtDBus sends the slot's return value itself.
    if (answer.delayMs <= 0)
        return;
    // The request has been carried out already; only its answer waits.
    message.setDelayedReply(true);
    // Built now, so the answer shows the room as it was at the request, not when the timer fires.
    const QDBusMessage reply = message.createReply(replyArguments);
    // The connection and the reply are captured by value because the slot has returned by then.
    // With `this` as context, the timer's call is dropped if the adaptor is destroyed first.
    QTimer::singleShot(answer.delayMs, this, [bus = bus_, reply]() mutable { bus.send(reply); });
}
