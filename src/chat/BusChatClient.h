#pragma once

#include "chat/NulFreeFiles.h"
#include "chat/wadapi.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include <optional>

// The chat client on the session bus. Every request blocks without handling window events,
// as the chat client's interface requires; an answer that does not come in time counts as a
// refused request ("-1"). After such a time-out, later requests wait only the short time-out
// until one is answered in time, so a chat client that answers late does not freeze the
// window for the long one on every line. The chat client's bus name is watched: when it
// leaves, requests fail at once; when a chat client takes the name again, Brimlow connects
// to it by itself. The chat log is asked for as the chat client's sealed segments, read in
// place; a chat client that does not know that request is asked for it as one sealed file,
// and one that knows neither for the log as bytes in the answer, each for as long as Brimlow
// stays connected to it.
class BusChatClient : public QObject, public wadapi::ChatClient
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr int kLateTimeoutMs = 250;

    explicit BusChatClient(QDBusConnection bus = QDBusConnection::sessionBus(),
                           int timeoutMs = kDefaultTimeoutMs, QObject *parent = nullptr);
    ~BusChatClient() override;

    qint16 InitDDE(const QString &appName, wadapi::StatusCallback onStatus, wadapi::MessageCallback onMessage,
                   wadapi::AllTextCallback onAllText) override;
    void KillDDE() override;
    void DapiRegister(const QString &appName) override;
    void DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                         const QByteArray &text) override;
    void DapiGetAllText(const QString &appName) override;
    std::optional<QByteArray> DapiHostName(const QString &appName) override;
    void SetPresenceCallback(wadapi::PresenceCallback onPresence) override;
    // From now until the next connection the log is asked for only in the answer, as from a
    // chat client that does not know the files (a benchmark compares the two ways).
    void askForLogInAnswers() { noDescriptors_ = true; }
    // The same, for the log asked for as one sealed file, as from a chat client that does not
    // keep its log in segments.
    void askForOneFile() { noSegments_ = true; }

private slots:
    void onMessageSignal(const QByteArray &text, qint16 number, const QByteArray &text2);

private:
    QDBusMessage call(const QString &method, const QList<QVariant> &arguments);
    // Asks the chat client to take the program: its result, or -1 when no answer came.
    qint16 sendConnect();
    void chatClientLeft();
    void chatClientArrived();
    void deliverStatuses(const QDBusMessage &reply);
    // The log as sealed segments, or as sealed memory files: false when the chat client does
    // not know the request, which has then not been made.
    bool getAllTextSegments(const QString &appName);
    bool getAllTextFd(const QString &appName);
    // The answer to a request for the log as files; nothing when the bus cannot carry them or
    // the chat client does not know the request (`unknown` is then set).
    std::optional<QDBusMessage> askForFiles(const QString &method, const QString &appName, bool &unknown);

    QDBusConnection bus_;
    int timeoutMs_;
    bool connected_ = false;
    QString appName_;
    wadapi::StatusCallback onStatus_;
    wadapi::MessageCallback onMessage_;
    wadapi::AllTextCallback onAllText_;
    wadapi::PresenceCallback onPresence_;
    QDBusServiceWatcher *watcher_ = nullptr;
    bool gone_ = false;
    bool late_ = false;
    // The chat client connected to does not know GetAllTextFd, or the bus cannot carry
    // descriptors.
    bool noDescriptors_ = false;
    // The chat client connected to does not know GetAllTextSegments.
    bool noSegments_ = false;
    // The chat client connected to does not know HostName.
    bool noHostName_ = false;
    NulFreeFiles nulFree_;
};
