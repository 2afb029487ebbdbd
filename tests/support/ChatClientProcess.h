#pragma once

#include <QProcess>
#include <QString>

// The chat client program on the session bus of the test, started and waited for until it
// owns its name; stopped, waited for until the name is free.
class ChatClientProcess
{
public:
    explicit ChatClientProcess(QString program);
    ~ChatClientProcess();
    ChatClientProcess(const ChatClientProcess &) = delete;
    ChatClientProcess &operator=(const ChatClientProcess &) = delete;

    bool start();
    void stop();

    // Whether any chat client owns the name now.
    static bool onBus();

private:
    QString program_;
    QProcess process_;
};
