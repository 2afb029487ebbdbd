#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusAbstractAdaptor>
#include <QString>
#include <QStringList>

class ChatClientBus;
class ChatRoom;
class ChatService;
class FaultPlan;
class PracticeRoom;

// The control surface for tests: what a person at the chat client's window can do, and a
// look at what the programs asked. Room texts are Windows-1252 bytes, as on the chat-client
// interface.
class ControlAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.brimlow.ChatClient.Control1")

public:
    ControlAdaptor(QObject *object, ChatClientBus &bus, ChatService &service, ChatRoom &room, FaultPlan &faults,
                   PracticeRoom &practice);

public slots:
    // The avatar speaks in the room: "Bob: text".
    void Say(const QByteArray &avatar, const QByteArray &text);
    // The avatar sends the host a private message: "ESP from Bob: text".
    void EspHost(const QByteArray &avatar, const QByteArray &text);
    // The chat client's own notice: "<system>: text".
    void Notice(const QByteArray &text);
    // The log's lines, oldest first.
    QByteArrayList Log();
    // The same lines as text, for a person at a terminal: dbus-send prints bytes beyond ASCII
    // as numbers, where a name such as "Zoë" has to be read and searched for as it is spelt.
    QStringList LogText();
    void Clear();
    void SetHostName(const QByteArray &name);
    QByteArray HostName();

    void SetBusy(int count);
    void SetRegisterAgain(bool on);
    void SetRefuse(bool on);
    void SetSilent(bool on);
    void SetDelay(int ms);
    void SetConnectResult(qint16 result);
    // The size of the sealed files the log is kept in, from now on and for the log as it is:
    // tiny ones cut lines, and characters, apart. Reset goes back to the usual size.
    void SetSegmentSize(int bytes);

    // Programs connected, and the requests answered so far.
    QStringList Programs();
    QStringList Requests();
    // Sends the signal Message of the chat-client interface.
    void SendMessage(const QByteArray &text, qint16 number, const QByteArray &text2);
    // Empty log in files of the usual size, default host name, no faults, connections
    // accepted, no request history, no practice players and their clock at the real pace.
    // Connected programs stay connected.
    void Reset();

    // Practice players: adds up to `count` drawn from `seed` and says how many came; all of
    // them leave the region. Their clock runs `speed` times the real pace.
    int AddPracticePlayers(int count, uint seed);
    void RemovePracticePlayers();
    void SetPracticeSpeed(double speed);
    // The practice players who answer the call for registrations this way ("once", "twice",
    // "never", "in room", "late"), or who will leave ("leaves"), in the order they came.
    QByteArrayList PracticePlayers(const QString &kind);

private:
    ChatClientBus &bus_;
    ChatService &service_;
    ChatRoom &room_;
    FaultPlan &faults_;
    PracticeRoom &practice_;
};
