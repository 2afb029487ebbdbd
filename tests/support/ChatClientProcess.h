#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The chat client program on the session bus of the test, started (with the options given,
// such as a network room to join) and waited for until it owns its name; stopped, waited for
// until the name is free.
class ChatClientProcess
{
public:
    explicit ChatClientProcess(QString program, QStringList arguments = {});
    ~ChatClientProcess();
    ChatClientProcess(const ChatClientProcess &) = delete;
    ChatClientProcess &operator=(const ChatClientProcess &) = delete;

    bool start();
    void stop();

    // Whether any chat client owns the name now.
    static bool onBus();

private:
    QString program_;
    QStringList arguments_;
    QProcess process_;
};
