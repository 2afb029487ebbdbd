#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QDBusInterface;

// The chat client's control surface on the session bus, as the end-to-end tests use it: the
// players speak and send the host private messages, faults are set and the log is read.
// Every call that can fail returns false and leaves the reason in the error text it was
// given, so a test reports one error for the whole session.
class ChatClientControl
{
public:
    explicit ChatClientControl(QString &error);
    ~ChatClientControl();
    ChatClientControl(const ChatClientControl &) = delete;
    ChatClientControl &operator=(const ChatClientControl &) = delete;

    // Reaches the chat client once it owns its name; close() lets it go.
    void open();
    void close();

    bool say(const QString &avatar, const QString &text);
    bool espHost(const QString &avatar, const QString &text);
    bool notice(const QString &text);
    bool setHostName(const QString &name);
    // The name the host's programs speak as; empty when the chat client cannot be asked.
    QString hostName();
    bool clearLog();
    // Faults: the next `count` requests are busy ("6"); "10" until Brimlow registers again;
    // refuse with "-1"; report no status; answer `ms` late.
    bool setBusy(int count);
    bool setRegisterAgain(bool on);
    bool setRefuse(bool on);
    bool setSilent(bool on);
    bool setDelayMs(int ms);

    // Practice players: `count` drawn from `seed`, on a clock `speed` times the real pace;
    // the names of those who register in one way ("once", "twice", "never", "in room",
    // "late") or who will leave ("leaves").
    bool addPracticePlayers(int count, uint seed);
    bool removePracticePlayers();
    bool setPracticeSpeed(double speed);
    QStringList practicePlayers(const QString &kind);

    // The chat log's lines, oldest first.
    QStringList log();
    // True once the log holds `times` lines equal to `line`; false after `timeoutMs`.
    bool waitForLogLine(const QString &line, int timeoutMs = 15000, int times = 1);
    // The requests the chat client answered, oldest first: "Communicate brimlow -> 6".
    QStringList requests();
    // The programs connected to the chat client.
    QStringList programs();

private:
    bool call(const QString &method, const QList<QVariant> &arguments);
    bool fail(const QString &why);

    QString &error_;
    std::unique_ptr<QDBusInterface> control_;
};
