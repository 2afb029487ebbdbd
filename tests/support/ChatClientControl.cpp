/*
 * Turns method calls into blocking calls to the chat client on the session bus. Between open() and
 * close() control_ holds the interface; outside that span commands fail and queries return empty
 * results. Commands go through call(), which puts the reason for a failure in error_, while the
 * queries use control_ directly and leave error_ alone. Names and chat text cross the bus as bytes
 * converted by Codepage.
 */
#include "support/ChatClientControl.h"

#include "bus/ControlInterface.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTest>

namespace {
constexpr int kLookEveryMs = 50;
} // namespace

// Only a reference to the error text is kept, so the caller's string must outlive this object.
ChatClientControl::ChatClientControl(QString &error) : error_(error)
{
    // Log and PracticePlayers answer with lists of byte arrays, a type QtDBus must know to decode
    // them.
    qDBusRegisterMetaType<QByteArrayList>();
}

// Defined here because the header only declares QDBusInterface, and unique_ptr needs the complete
// type to delete it.
ChatClientControl::~ChatClientControl() = default;

void ChatClientControl::open()
{
    // QDBusInterface asks the remote object to describe itself while it is built, so the chat
    // client should own its name by now. A second open() replaces the earlier interface.
    control_ = std::make_unique<QDBusInterface>(BusInterface::kService, ControlInterface::kPath,
                                                ControlInterface::kInterface, QDBusConnection::sessionBus());
}

void ChatClientControl::close()
{
    control_.reset();
}

bool ChatClientControl::fail(const QString &why)
{
    error_ = why;
    return false;
}

// True means that a reply came; any value in it is dropped. The QVariant types in the list decide
// the D-Bus signature, so they have to fit the remote method.
bool ChatClientControl::call(const QString &method, const QList<QVariant> &arguments)
{
    if (!control_)
        return fail(QStringLiteral("the chat client is not running"));
    const QDBusMessage reply = control_->callWithArgumentList(QDBus::Block, method, arguments);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return fail(QStringLiteral("the chat client did not do %1: %2").arg(method, reply.errorMessage()));
    return true;
}

bool ChatClientControl::say(const QString &avatar, const QString &text)
{
    return call(QStringLiteral("Say"), {Codepage::toBytes(avatar), Codepage::toBytes(text)});
}

bool ChatClientControl::espHost(const QString &avatar, const QString &text)
{
    return call(QStringLiteral("EspHost"), {Codepage::toBytes(avatar), Codepage::toBytes(text)});
}

bool ChatClientControl::notice(const QString &text)
{
    return call(QStringLiteral("Notice"), {Codepage::toBytes(text)});
}

bool ChatClientControl::setHostName(const QString &name)
{
    return call(QStringLiteral("SetHostName"), {Codepage::toBytes(name)});
}

QString ChatClientControl::hostName()
{
    if (!control_)
        return {};
    const QDBusReply<QByteArray> reply = control_->call(QStringLiteral("HostName"));
    return Codepage::toText(reply.value());
}

bool ChatClientControl::clearLog()
{
    return call(QStringLiteral("Clear"), {});
}

bool ChatClientControl::setBusy(int count)
{
    return call(QStringLiteral("SetBusy"), {count});
}

bool ChatClientControl::setRegisterAgain(bool on)
{
    return call(QStringLiteral("SetRegisterAgain"), {on});
}

bool ChatClientControl::setRefuse(bool on)
{
    return call(QStringLiteral("SetRefuse"), {on});
}

bool ChatClientControl::setSilent(bool on)
{
    return call(QStringLiteral("SetSilent"), {on});
}

bool ChatClientControl::setDelayMs(int ms)
{
    return call(QStringLiteral("SetDelay"), {ms});
}

// count goes out as a signed and seed as an unsigned integer, signature "iu"; changing either C++
// type changes the call.
bool ChatClientControl::addPracticePlayers(int count, uint seed)
{
    return call(QStringLiteral("AddPracticePlayers"), {count, seed});
}

bool ChatClientControl::removePracticePlayers()
{
    return call(QStringLiteral("RemovePracticePlayers"), {});
}

bool ChatClientControl::setPracticeSpeed(double speed)
{
    return call(QStringLiteral("SetPracticeSpeed"), {speed});
}

// kind is sent as an ordinary string, but the names come back as bytes. An error reply holds an
// empty list, so it looks the same as no players.
QStringList ChatClientControl::practicePlayers(const QString &kind)
{
    if (!control_)
        return {};
    const QDBusReply<QByteArrayList> reply = control_->call(QStringLiteral("PracticePlayers"), kind);
    QStringList names;
    for (const QByteArray &name : reply.value())
        names << Codepage::toText(name);
    return names;
}

QStringList ChatClientControl::log()
{
    if (!control_)
        return {};
    const QDBusReply<QByteArrayList> reply = control_->call(QStringLiteral("Log"));
    QStringList lines;
    for (const QByteArray &line : reply.value())
        lines << Codepage::toText(line);
    return lines;
}

// Counts whole lines over the entire log, including those written before the call: with times = 2,
// one older match and one new one are enough. The log is read before the clock is checked, so even
// a timeout of 0 gets one look. Without open() the log stays empty and the wait runs its full
// length.
bool ChatClientControl::waitForLogLine(const QString &line, int timeoutMs, int times)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QStringList lines = log();
        if (lines.count(line) >= times)
            return true;
        if (waited.elapsed() > timeoutMs)
            return fail(QStringLiteral("the log did not show \"%1\" %2 time(s) within %3 ms; it holds:\n%4")
                            .arg(line)
                            .arg(times)
                            .arg(timeoutMs)
                            .arg(lines.join(u'\n')));
        QTest::qWait(kLookEveryMs);
    }
}

QStringList ChatClientControl::requests()
{
    if (!control_)
        return {};
    return QDBusReply<QStringList>(control_->call(QStringLiteral("Requests"))).value();
}

QStringList ChatClientControl::programs()
{
    if (!control_)
        return {};
    return QDBusReply<QStringList>(control_->call(QStringLiteral("Programs"))).value();
}
