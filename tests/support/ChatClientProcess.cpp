/*
 * Runs the chat client as a child process and takes its name on the session bus, rather than the
 * process state, as the sign that it is ready or gone. start() and stop() both poll onBus() up to
 * a deadline, and the destructor goes through stop().
 */
#include "support/ChatClientProcess.h"
#include "support/WaitLimits.h"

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
    if (!process_.waitForStarted(kPatientMs))
        return false;
    const QDeadlineTimer deadline(kPatientMs);
    while (!onBus()) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
}

void ChatClientProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(kPatientMs))
        process_.kill();
    process_.waitForFinished(kPatientMs);
    const QDeadlineTimer deadline(kPatientMs);
    // The process can end a moment before the bus drops its name; without this wait, a start()
    // right after would take the old name for the new program's.
    while (onBus() && !deadline.hasExpired())
        QTest::qWait(20);
}
