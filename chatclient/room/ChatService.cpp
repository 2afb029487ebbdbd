/*
 * Answers programs' requests to the chat room. A request to speak or to read the log goes through
 * the same stages: screen decides whether it may proceed, the room or outlet does the work, finish
 * applies silence and delay, and note records the outcome and emits answered. Connecting and
 * registering fill the program list that screen consults, so either must come before a request is
 * served. The fault plan is shared state: screen uses up its busy count and a successful
 * registration lifts its register-again fault.
 */
#include "room/ChatService.h"

#include "room/ChatRoom.h"
#include "room/FaultPlan.h"
#include "room/HostOutlet.h"
#include "text/BusInterface.h"

ChatService::ChatService(ChatRoom &room, FaultPlan &faults, QObject *parent)
    : QObject(parent), room_(room), faults_(faults)
{
}

qint16 ChatService::connectProgram(const QString &app)
{
    // Only 0 adds the program. Another result leaves the list as it was, so a program already on
    // it stays known. The fault plan plays no part here.
    if (connectResult_ == 0)
        addProgram(app);
    Answer answer;
    answer.statuses = QStringList{QString::number(connectResult_)};
    note(BusInterface::kConnect, app, answer);
    return connectResult_;
}

void ChatService::disconnectProgram(const QString &app)
{
    // The signal needs a real removal, but the history records a disconnect even from an unknown
    // program.
    if (programs_.removeAll(app) > 0)
        emit programsChanged(programs_);
    note(BusInterface::kDisconnect, app, Answer{});
}

Answer ChatService::registerProgram(const QString &app)
{
    Answer answer;
    if (faults_.faults().refuse) {
        answer.statuses = QStringList{BusInterface::kRefused};
    } else {
        addProgram(app);
        // Without this, screen would go on answering kRegisterAgain to a program that had just
        // registered.
        faults_.setRegisterAgain(false);
        answer.statuses = QStringList{BusInterface::kTaken};
        answer.carriedOut = true;
    }
    finish(answer);
    note(BusInterface::kRegister, app, answer);
    return answer;
}

Answer ChatService::communicate(const QString &app, qint16 kind, const QByteArray &avatar, const QByteArray &text)
{
    Answer answer = screen(app);
    if (answer.carriedOut)
        carryOut(answer, kind, avatar, text);
    finish(answer);
    note(BusInterface::kCommunicate, app, answer);
    return answer;
}

void ChatService::carryOut(Answer &answer, qint16 kind, const QByteArray &avatar, const QByteArray &text)
{
    const bool say = kind == BusInterface::kSayInRoom;
    // Checked before the outlet is asked, so neither outlet nor room gets a private message
    // without an avatar.
    if (!say && (kind != BusInterface::kPrivateMessage || avatar.isEmpty())) {
        // A kind the chat client does not know, or a private message to nobody.
        answer.carriedOut = false;
        answer.statuses = QStringList{BusInterface::kRefused};
        return;
    }
    // With no outlet the line counts as accepted. Accepted keeps the kTaken status set by screen;
    // the other results replace it and clear carriedOut.
    const Handover handover = !outlet_ ? Handover::Accepted : say ? outlet_->say(text) : outlet_->esp(avatar, text);
    switch (handover) {
    case Handover::Accepted:
        // A network does not echo the host's own lines: the log has them from here.
        if (say)
            room_.hostSays(text);
        else
            room_.hostEsps(avatar, text);
        return;
    case Handover::QueueFull:
        answer.statuses = QStringList{BusInterface::kBusy};
        break;
    case Handover::Down:
        answer.statuses = QStringList{BusInterface::kRegisterAgain};
        break;
    case Handover::NoSuchNick:
        answer.statuses = QStringList{BusInterface::kRefused};
        break;
    }
    answer.carriedOut = false;
}

void ChatService::askHostName(const QByteArray &name)
{
    if (outlet_)
        outlet_->askHostName(name);
    else
        room_.setHostName(name);
}

Answer ChatService::getAllText(const QString &app, QByteArrayList &texts)
{
    Answer answer = screen(app);
    if (answer.carriedOut)
        texts.append(room_.delivery());
    finish(answer);
    note(BusInterface::kGetAllText, app, answer);
    // Emitted after the text was copied and the answer noted, so lines a listener adds in response
    // are not in this copy.
    if (answer.carriedOut)
        emit logHandedOut(app);
    return answer;
}

Answer ChatService::getAllTextFd(const QString &app)
{
    return handOut(BusInterface::kGetAllTextFd, app);
}

Answer ChatService::getAllTextSegments(const QString &app)
{
    return handOut(BusInterface::kGetAllTextSegments, app);
}

Answer ChatService::handOut(const QString &method, const QString &app)
{
    Answer answer = screen(app);
    finish(answer);
    note(method, app, answer);
    if (answer.carriedOut)
        emit logHandedOut(app);
    return answer;
}

QByteArray ChatService::hostName(const QString &app)
{
    note(BusInterface::kHostName, app, Answer{});
    return room_.hostName();
}

Answer ChatService::screen(const QString &app)
{
    const Faults &faults = faults_.faults();
    Answer answer;
    if (faults.refuse) {
        // Tested before busy, so an unknown program does not use up a busy answer. With busyCount
        // 2, a known program gets kBusy twice, then kTaken.
        answer.statuses = QStringList{BusInterface::kRefused};
    } else if (faults.registerAgain || !programs_.contains(app)) {
        // A program the chat client does not know (it never connected, or the chat client
        // was started again since) is asked to register, after which it is served.
        answer.statuses = QStringList{BusInterface::kRegisterAgain};
    } else if (faults.busyCount > 0) {
        faults_.busyAnswerGiven();
        answer.statuses = QStringList{BusInterface::kBusy};
    } else {
        answer.statuses = QStringList{BusInterface::kTaken};
        answer.carriedOut = true;
    }
    return answer;
}

void ChatService::finish(Answer &answer)
{
    const Faults &faults = faults_.faults();
    // Only the statuses go; carriedOut stays, so a silent request still has its effect and
    // logHandedOut is still emitted.
    if (faults.silent)
        answer.statuses.clear();
    answer.delayMs = faults.delayMs;
}

void ChatService::note(const QString &method, const QString &app, const Answer &answer)
{
    const QString statuses =
        answer.statuses.isEmpty() ? QStringLiteral("(none)") : answer.statuses.join(QLatin1Char(','));
    const QString entry = method + QLatin1Char(' ') + app + QStringLiteral(" -> ") + statuses;
    history_.append(entry);
    // One entry is added per call, so removing one is enough: the 1001st pushes out the oldest.
    if (history_.size() > kHistoryLength)
        history_.removeFirst();
    emit answered(method, app, answer.statuses);
}

void ChatService::addProgram(const QString &app)
{
    if (programs_.contains(app))
        return;
    programs_.append(app);
    emit programsChanged(programs_);
}
