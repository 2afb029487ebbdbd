/*
 * Carries the chat client's requests over D-Bus as blocking method calls and hands the answers to
 * stored callbacks before the request returns. Requests go through one call method, which picks
 * the time-out and notices a chat client that has left. A service watcher reports departures and
 * arrivals, and an arrival after a departure connects again. Flags remember which requests the
 * present chat client does not know, so that they are not sent to it again. InitDDE must succeed
 * before messages or presence changes are reported.
 */
#include "chat/BusChatClient.h"

#include "chat/BusReplies.h"
#include "chat/DeliveredLog.h"
#include "chat/DeliveredSegments.h"
#include "text/BusInterface.h"

#include <QByteArrayList>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMetaType>
#include <QStringList>

BusChatClient::BusChatClient(QDBusConnection bus, int timeoutMs, QObject *parent)
    : QObject(parent), bus_(std::move(bus)), timeoutMs_(timeoutMs)
{
}

BusChatClient::~BusChatClient()
{
    // Does nothing if the connection was already let go, because KillDDE checks connected_ first.
    KillDDE();
}

// Returns 0 once connected, -1 when the bus is down or gives no usable answer, and otherwise the
// chat client's own refusal. The callbacks are stored even when connecting fails.
qint16 BusChatClient::InitDDE(const QString &appName, wadapi::StatusCallback onStatus,
                              wadapi::MessageCallback onMessage, wadapi::AllTextCallback onAllText)
{
    appName_ = appName;
    onStatus_ = std::move(onStatus);
    onMessage_ = std::move(onMessage);
    onAllText_ = std::move(onAllText);
    if (!bus_.isConnected())
        return -1;

    if (const qint16 result = sendConnect(); result != 0)
        return result;

    connected_ = true;
    gone_ = false;
    noDescriptors_ = false;
    noSegments_ = false;
    noHostName_ = false;
    // The watcher is made once and outlives KillDDE; its two handlers check connected_, so its
    // signals have no effect while nothing is connected.
    if (!watcher_) {
        watcher_ = new QDBusServiceWatcher(BusInterface::kService, bus_,
                                           QDBusServiceWatcher::WatchForUnregistration |
                                               QDBusServiceWatcher::WatchForRegistration,
                                           this);
        connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &BusChatClient::chatClientLeft);
        connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &BusChatClient::chatClientArrived);
    }
    bus_.connect(BusInterface::kService, BusInterface::kPath, BusInterface::kInterface,
                 BusInterface::kMessageSignal, this, SLOT(onMessageSignal(QByteArray, qint16, QByteArray)));
    return 0;
}

void BusChatClient::KillDDE()
{
    if (!connected_)
        return;
    // Cleared before the last call: should that call find the service gone, chatClientLeft() then
    // returns at once and no presence change is reported for a connection the program itself
    // ended.
    connected_ = false;
    // The files of a chat client let go are not kept open for it.
    nulFree_.forget();
    bus_.disconnect(BusInterface::kService, BusInterface::kPath, BusInterface::kInterface,
                    BusInterface::kMessageSignal, this, SLOT(onMessageSignal(QByteArray, qint16, QByteArray)));
    call(BusInterface::kDisconnect, {appName_});
}

void BusChatClient::DapiRegister(const QString &appName)
{
    deliverStatuses(call(BusInterface::kRegister, {appName}));
}

void BusChatClient::DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                                    const QByteArray &text)
{
    // The kind is wrapped with its own type so that it travels as a 16-bit integer; a plain
    // QVariant would make it an int, which has another D-Bus signature.
    deliverStatuses(call(BusInterface::kCommunicate, {appName, QVariant::fromValue(kind), avatar, text}));
}

void BusChatClient::DapiGetAllText(const QString &appName)
{
    // A helper that returns true has had its request answered or failed, and has delivered the
    // statuses, so no other form is tried. After a time-out, for example, one "-1" is delivered
    // and the log is not asked for again. False means that the next form is due: segments, then
    // one file, then bytes in the answer.
    if (!noDescriptors_ && !noSegments_ && getAllTextSegments(appName))
        return;
    if (!noDescriptors_ && getAllTextFd(appName))
        return;
    const QDBusMessage reply = call(BusInterface::kGetAllText, {appName});
    if (onAllText_) {
        for (const QByteArray &log : BusReplies::logsOf(reply))
            onAllText_(log);
    }
    deliverStatuses(reply);
}

std::optional<QByteArray> BusChatClient::DapiHostName(const QString &appName)
{
    if (noHostName_)
        return std::nullopt;
    const QDBusMessage reply = call(BusInterface::kHostName, {appName});
    // Only an unknown method is remembered. After a time-out the name is asked for again at the
    // next call.
    if (reply.type() == QDBusMessage::ErrorMessage && QDBusError(reply).type() == QDBusError::UnknownMethod) {
        noHostName_ = true;
        return std::nullopt;
    }
    return BusReplies::nameOf(reply);
}

std::optional<QDBusMessage> BusChatClient::askForFiles(const QString &method, const QString &appName,
                                                       bool &unknown)
{
    // Without descriptor passing neither form of files can arrive, so this sets noDescriptors_
    // whichever method was wanted, and nothing is sent.
    if (!bus_.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing)) {
        noDescriptors_ = true;
        return std::nullopt;
    }
    QDBusMessage reply = call(method, {appName});
    // Other errors are returned as the answer; the callers then read no log from it and deliver
    // the refusal "-1".
    if (reply.type() == QDBusMessage::ErrorMessage && QDBusError(reply).type() == QDBusError::UnknownMethod) {
        unknown = true;
        return std::nullopt;
    }
    return reply;
}

bool BusChatClient::getAllTextSegments(const QString &appName)
{
    const std::optional<QDBusMessage> reply = askForFiles(BusInterface::kGetAllTextSegments, appName, noSegments_);
    if (!reply)
        return false;
    if (onAllText_) {
        for (const QList<QDBusUnixFileDescriptor> &delivery : BusReplies::segmentsOf(*reply)) {
            // These numbers are borrowed: the descriptors in delivery own the files and keep them
            // open for this round of the loop.
            QList<int> fds;
            fds.reserve(delivery.size());
            for (const QDBusUnixFileDescriptor &descriptor : delivery)
                fds.append(descriptor.fileDescriptor());
            // Mapped once for this delivery, and let go as soon as it has been read. The files
            // searched at an earlier fetch are neither read again nor read in advance.
            const DeliveredSegments log(fds, nulFree_.knownPrefix(fds));
            if (!log.readable())
                continue;
            // Only files read in place are learned from, since their seals keep the bytes from
            // changing. A copy may come from files that can still be written, so what was known is
            // dropped and 0 is passed on below.
            if (log.inPlace())
                nulFree_.learn(fds, log.bytes());
            else
                nulFree_.forget();
            // The bytes are a view into log, which ends with this round of the loop, so the view
            // must not be used after that.
            onAllText_(wadapi::LogDelivery(log.bytes(), log.inPlace() ? nulFree_.knownPrefix(fds) : 0));
        }
    }
    deliverStatuses(*reply);
    return true;
}

bool BusChatClient::getAllTextFd(const QString &appName)
{
    // Passing noDescriptors_ means that a chat client ignorant of this request is not asked for
    // segments either, and later fetches go straight to bytes in the answer.
    const std::optional<QDBusMessage> reply = askForFiles(BusInterface::kGetAllTextFd, appName, noDescriptors_);
    if (!reply)
        return false;
    if (onAllText_) {
        for (const QDBusUnixFileDescriptor &descriptor : BusReplies::descriptorsOf(*reply)) {
            const DeliveredLog log(descriptor.fileDescriptor());
            if (log.readable())
                onAllText_(log.bytes());
        }
    }
    deliverStatuses(*reply);
    return true;
}

void BusChatClient::onMessageSignal(const QByteArray &text, qint16 number, const QByteArray &text2)
{
    if (onMessage_)
        onMessage_(text, number, text2);
}

void BusChatClient::SetPresenceCallback(wadapi::PresenceCallback onPresence)
{
    onPresence_ = std::move(onPresence);
}

QDBusMessage BusChatClient::call(const QString &method, const QList<QVariant> &arguments)
{
    // Answered here without touching the bus, so a request to an absent chat client costs no
    // waiting and reads as a refusal.
    if (gone_)
        return QDBusMessage::createError(QDBusError::ServiceUnknown, QStringLiteral("The chat client has left the bus."));
    QDBusMessage message = QDBusMessage::createMethodCall(BusInterface::kService, BusInterface::kPath,
                                                          BusInterface::kInterface, method);
    message.setArguments(arguments);
    // With the default times, a request that gets no answer waits 5000 ms, the next ones 250 ms
    // each, and the first good answer brings back 5000 ms.
    const QDBusMessage reply = bus_.call(message, QDBus::Block, late_ ? kLateTimeoutMs : timeoutMs_);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Errors other than these time-outs, such as an unknown method, leave late_ unchanged. A
        // failed connect is left to its caller, so that no departure is reported for a chat client
        // whose arrival was never announced.
        const QDBusError::ErrorType error = QDBusError(reply).type();
        if (error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut)
            late_ = true;
        // Gone before its departure reached the watcher: noticed now, not at the next event.
        if (error == QDBusError::ServiceUnknown && method != BusInterface::kConnect)
            chatClientLeft();
    } else {
        late_ = false;
    }
    return reply;
}

void BusChatClient::chatClientLeft()
{
    // Both the watcher and a failed call can report the same departure; the second report stops
    // here, so onPresence_ hears of it once.
    if (!connected_ || gone_)
        return;
    gone_ = true;
    // The next chat client starts with the full time-out, not with the short one its predecessor
    // earned.
    late_ = false;
    nulFree_.forget();
    if (onPresence_)
        onPresence_(false);
}

// Callers take 0 alone as success; an error or an answer without arguments gives -1.
qint16 BusChatClient::sendConnect()
{
    const QDBusMessage reply = call(BusInterface::kConnect, {appName_});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    return static_cast<qint16>(reply.arguments().constFirst().toInt());
}

void BusChatClient::chatClientArrived()
{
    if (!connected_ || !gone_)
        return;
    // Must come before sendConnect(), because call() refuses every request while gone_ is set.
    gone_ = false;
    // Another chat client may know what the one before did not.
    noDescriptors_ = false;
    noSegments_ = false;
    noHostName_ = false;
    if (sendConnect() != 0) {
        // A chat client that will not take Brimlow is as good as none.
        gone_ = true;
        // No presence change is reported, as the last one reported was the departure. The next
        // arrival on the bus tries again.
        return;
    }
    if (onPresence_)
        onPresence_(true);
}

void BusChatClient::deliverStatuses(const QDBusMessage &reply)
{
    if (!onStatus_)
        return;
    for (const QByteArray &status : BusReplies::statusesOf(reply))
        onStatus_(status);
}
