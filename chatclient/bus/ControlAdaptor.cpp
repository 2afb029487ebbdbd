/*
 * Passes each control call on to the object that holds the state concerned: the room, the fault
 * plan, the service, the practice room or the bus. The adaptor keeps only references, so those
 * objects must outlive it. Reset() is the call that reaches across several of them to bring back a
 * fresh start.
 */
#include "bus/ControlAdaptor.h"

#include "bus/ChatClientBus.h"
#include "practice/PracticeClock.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "text/Codepage.h"

ControlAdaptor::ControlAdaptor(QObject *object, ChatClientBus &bus, ChatService &service, ChatRoom &room,
                               FaultPlan &faults, PracticeRoom &practice)
    : QDBusAbstractAdaptor(object), bus_(bus), service_(service), room_(room), faults_(faults), practice_(practice)
{
}

void ControlAdaptor::Say(const QByteArray &avatar, const QByteArray &text)
{
    room_.playerSays(avatar, text);
}

void ControlAdaptor::EspHost(const QByteArray &avatar, const QByteArray &text)
{
    room_.playerEspsHost(avatar, text);
}

void ControlAdaptor::Notice(const QByteArray &text)
{
    room_.notice(text);
}

QByteArrayList ControlAdaptor::Log()
{
    return room_.lines();
}

QStringList ControlAdaptor::LogText()
{
    QStringList lines;
    for (const QByteArray &line : room_.lines())
        lines << Codepage::toText(line);
    return lines;
}

void ControlAdaptor::Clear()
{
    room_.clear();
}

void ControlAdaptor::SetHostName(const QByteArray &name)
{
    // Asked of the service, not set on the room as Reset() does; HostName() reads the name the
    // room has.
    service_.askHostName(name);
}

QByteArray ControlAdaptor::HostName()
{
    return room_.hostName();
}

void ControlAdaptor::SetBusy(int count)
{
    faults_.setBusyCount(count);
}

void ControlAdaptor::SetRegisterAgain(bool on)
{
    faults_.setRegisterAgain(on);
}

void ControlAdaptor::SetRefuse(bool on)
{
    faults_.setRefuse(on);
}

void ControlAdaptor::SetSilent(bool on)
{
    faults_.setSilent(on);
}

void ControlAdaptor::SetSegmentSize(int bytes)
{
    room_.setSegmentBytes(bytes);
}

void ControlAdaptor::SetDelay(int ms)
{
    faults_.setDelayMs(ms);
}

void ControlAdaptor::SetConnectResult(qint16 result)
{
    service_.setConnectResult(result);
}

QStringList ControlAdaptor::Programs()
{
    return service_.programs();
}

QStringList ControlAdaptor::Requests()
{
    return service_.history();
}

void ControlAdaptor::SendMessage(const QByteArray &text, qint16 number, const QByteArray &text2)
{
    // The signal Message belongs to ChatClientAdaptor's interface, so it goes out through the bus
    // object and not from here.
    bus_.broadcast(text, number, text2);
}

void ControlAdaptor::Reset()
{
    // A new segment size also applies to the log as it stands, so clearing first leaves no old
    // lines to lay out again.
    room_.clear();
    room_.setSegmentBytes(LogSegments::kDefaultSegmentBytes);
    // On a network the host's name is the nick the room knows: only the practice room's goes
    // back to the default.
    if (!service_.onNetwork())
        room_.setHostName(ChatRoom::kDefaultHostName);
    faults_.reset();
    service_.setConnectResult(0);
    service_.clearHistory();
    // Gone without a word: a fresh start has no farewells in its log.
    practice_.dismiss();
    practice_.clock().setSpeed(1.0);
}

int ControlAdaptor::AddPracticePlayers(int count, uint seed)
{
    return practice_.add(count, seed);
}

void ControlAdaptor::RemovePracticePlayers()
{
    // Not dismiss(), which Reset() uses to have the players gone without farewells.
    practice_.removeAll();
}

void ControlAdaptor::SetPracticeSpeed(double speed)
{
    practice_.clock().setSpeed(speed);
}

QByteArrayList ControlAdaptor::PracticePlayers(const QString &kind)
{
    // Leaving is not a way of registering, so it is matched before the kind is looked up.
    if (kind == QStringLiteral("leaves"))
        return practice_.leavers();
    if (const auto registration = PracticeRoom::registrationFor(kind))
        return practice_.names(*registration);
    // An unknown kind gives an empty list, just as a known one does that no player has.
    return {};
}
