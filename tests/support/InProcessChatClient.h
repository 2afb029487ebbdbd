#pragma once

#include "chat/wadapi.h"

#include <QByteArrayList>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// A chat client that lives inside the program, for tests and practice runs: it records every
// request in order, hands out the chat log it is given and answers the statuses it is scripted
// to answer. It also notes the pauses Brimlow asks for, so a transcript shows lines and waits
// in the order they happened.
class InProcessChatClient : public wadapi::ChatClient
{
public:
    enum class Op { Connect, Disconnect, Register, Communicate, GetAllText, HostName, Pause };

    struct Request
    {
        Op op = Op::Communicate;
        qint16 kind = 0;        // Communicate only
        QByteArray avatar;      // Communicate only, as bytes on the wire
        QByteArray text;        // Communicate only, as bytes on the wire
        double seconds = 0.0;   // Pause only

        static Request of(Op op)
        {
            Request request;
            request.op = op;
            return request;
        }
        QString avatarText() const;
        QString textText() const;
    };

    qint16 InitDDE(const QString &appName, wadapi::StatusCallback onStatus, wadapi::MessageCallback onMessage,
                   wadapi::AllTextCallback onAllText) override;
    void KillDDE() override;
    void DapiRegister(const QString &appName) override;
    void DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                         const QByteArray &text) override;
    void DapiGetAllText(const QString &appName) override;
    std::optional<QByteArray> DapiHostName(const QString &appName) override;
    void SetPresenceCallback(wadapi::PresenceCallback onPresence) override { onPresence_ = std::move(onPresence); }

    // The chat client goes away: until it is back, every request is refused at once and none
    // reaches the room or the records. Back, it takes the program's connection again first.
    void leave();
    void comeBack();

    // What InitDDE answers (0 connects).
    void setConnectResult(qint16 result) { connectResult_ = result; }
    // Statuses for the coming requests, one entry per request in order (a DapiRegister is a
    // request too); an entry may hold none, one or several statuses. Once the script is used
    // up, every request is answered with the default statuses.
    void scriptStatuses(const QList<QByteArrayList> &perRequest);
    void setDefaultStatuses(const QByteArrayList &statuses) { defaultStatuses_ = statuses; }
    // The raw bytes GetAllText delivers, exactly as given (trailer and NUL are the test's).
    void setDeliveredLog(const QByteArray &raw) { deliveredLog_ = raw; }
    // The bytes of a log made of the given lines, in the layout the chat client delivers.
    static QByteArray deliveryOf(const QStringList &lines);
    // The name HostName answers; nothing (the default) is a chat client that does not know the
    // request, which is then not recorded either.
    void setHostName(std::optional<QByteArray> name) { hostName_ = std::move(name); }
    // GetAllText delivers nothing at all (a chat client that never sends its log).
    void setDeliversLog(bool delivers) { deliversLog_ = delivers; }
    // Runs during every request, after it is recorded and before it is answered.
    void setDuringRequest(std::function<void(const Request &)> hook) { duringRequest_ = std::move(hook); }

    void notePause(double seconds);

    const QList<Request> &requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // The room and private lines only, each as "say|avatar|text" or "esp|avatar|text",
    // with pauses as "pause 0.5" when withPauses is set.
    QStringList transcript(bool withPauses = false) const;
    int count(Op op) const;
    bool connected() const { return connected_; }
    int killCount() const { return killCount_; }
    QString appName() const { return appName_; }

private:
    void record(Request request);
    void answer();
    bool refusedWhileGone();

    wadapi::StatusCallback onStatus_;
    wadapi::MessageCallback onMessage_;
    wadapi::AllTextCallback onAllText_;
    wadapi::PresenceCallback onPresence_;
    bool gone_ = false;
    qint16 connectResult_ = 0;
    bool connected_ = false;
    int killCount_ = 0;
    QString appName_;
    std::deque<QByteArrayList> script_;
    QByteArrayList defaultStatuses_{QByteArrayLiteral("0")};
    QByteArray deliveredLog_;
    bool deliversLog_ = true;
    std::optional<QByteArray> hostName_;
    std::function<void(const Request &)> duringRequest_;
    QList<Request> requests_;
};
