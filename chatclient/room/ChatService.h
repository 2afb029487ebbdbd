#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QStringList>

class ChatRoom;
class FaultPlan;
class HostOutlet;

// What the chat client answers to one request of a program.
struct Answer
{
    QStringList statuses;   // reported to the program, in order; may be none
    bool carriedOut = false; // the line was said, or the log handed out
    int delayMs = 0;        // how late the answer is sent
};

// The chat client's side of every request a program makes, without the bus: who is
// connected, what the faults make of a request, and what happens in the room.
class ChatService : public QObject
{
    Q_OBJECT

public:
    // How many answered requests the history keeps; older ones are dropped.
    static constexpr int kHistoryLength = 1000;

    ChatService(ChatRoom &room, FaultPlan &faults, QObject *parent = nullptr);

    // 0 connects the program; any other result (set by setConnectResult) turns it away.
    qint16 connectProgram(const QString &app);
    void disconnectProgram(const QString &app);
    Answer registerProgram(const QString &app);
    // Kind 0 says the text in the room as the host (the avatar is not looked at); kind 2
    // sends it to the avatar as the host's private message.
    Answer communicate(const QString &app, qint16 kind, const QByteArray &avatar, const QByteArray &text);
    // texts receives the log when the request is carried out.
    Answer getAllText(const QString &app, QByteArrayList &texts);
    // The same, for the log handed out as a file: when the request is carried out, the bus
    // hands out the room's delivery.
    Answer getAllTextFd(const QString &app);
    // The same, for the log handed out as the room's sealed segments.
    Answer getAllTextSegments(const QString &app);
    const ChatRoom &room() const { return room_; }
    // The avatar name the host is logged in as: the name the host's lines carry.
    QByteArray hostName(const QString &app);

    // While set, the host's lines go to this room beyond the chat client, and what it makes of
    // them is what the program is told; the log shows a line once the outlet has taken it.
    // Unset, the chat client's own room takes every line.
    void setOutlet(HostOutlet *outlet) { outlet_ = outlet; }
    bool onNetwork() const { return outlet_ != nullptr; }
    // The host would be known by this name (Windows-1252). In the practice room it is taken
    // at once; on a network the network decides, and the log's host name stays the one the
    // room knows the host by until it does.
    void askHostName(const QByteArray &name);

    void setConnectResult(qint16 result) { connectResult_ = result; }
    qint16 connectResult() const { return connectResult_; }

    // Programs connected or registered, in the order they came.
    QStringList programs() const { return programs_; }
    // Answered requests, oldest first, as "Communicate brimlow -> 6" ("-> (none)" when no
    // status was reported).
    QStringList history() const { return history_; }
    void clearHistory() { history_.clear(); }

signals:
    void programsChanged(const QStringList &programs);
    // A request was answered: the method ("Communicate"), the program and the statuses, as
    // the history notes them.
    void answered(const QString &method, const QString &app, const QStringList &statuses);
    // A program was handed the whole log (a Get Regs, or a look at who registered).
    void logHandedOut(const QString &app);

private:
    // What the faults and the program's registration make of a request, before it is looked at.
    Answer screen(const QString &app);
    // Kind 0 or 2 said in the room, or why not.
    void carryOut(Answer &answer, qint16 kind, const QByteArray &avatar, const QByteArray &text);
    void finish(Answer &answer);
    // A request for the log that the bus hands out itself, as files.
    Answer handOut(const QString &method, const QString &app);
    void note(const QString &method, const QString &app, const Answer &answer);
    void addProgram(const QString &app);

    ChatRoom &room_;
    FaultPlan &faults_;
    HostOutlet *outlet_ = nullptr;
    qint16 connectResult_ = 0;
    QStringList programs_;
    QStringList history_;
};
