/*
 * Runs the chat client as a child process and ties its start and stop to the bus name as well as
 * to the process. start() returns true once the name has an owner; when it returns false the
 * process may still be running, and stop() ends it.
 */
#include "support/ChatClientProcess.h"

#include "text/BusInterface.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QTest>

ChatClientProcess::ChatClientProcess(QString program, QStringList arguments)
    : program_(std::move(program)), arguments_(std::move(arguments))
{
}

ChatClientProcess::~ChatClientProcess()
{
    stop();
}

bool ChatClientProcess::onBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(BusInterface::kService);
}

bool ChatClientProcess::start()
{
    process_.setProgram(program_);
    process_.setArguments(arguments_);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!onBus()) {
        // A program that exits early ends the wait at once instead of using up the ten seconds.
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
}

void ChatClientProcess::stop()
{
    // Lets the destructor follow an explicit stop().
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(5000);
    const QDeadlineTimer deadline(5000);
    while (onBus() && !deadline.hasExpired())
        QTest::qWait(20);
}
