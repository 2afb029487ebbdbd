#pragma once

#include "chat/wadapi.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// The chat client on the session bus. Every request blocks without handling window events,
// as the chat client's interface requires; an answer that does not come in time counts as a
// refused request ("-1").
class BusChatClient : public QObject, public wadapi::ChatClient
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 5000;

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

private slots:
    void onMessageSignal(const QByteArray &text, qint16 number, const QByteArray &text2);

private:
    QDBusMessage call(const QString &method, const QList<QVariant> &arguments);
    void deliverStatuses(const QDBusMessage &reply);

    QDBusConnection bus_;
    int timeoutMs_;
    bool connected_ = false;
    QString appName_;
    wadapi::StatusCallback onStatus_;
    wadapi::MessageCallback onMessage_;
    wadapi::AllTextCallback onAllText_;
};
