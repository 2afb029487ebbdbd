/*
 * Plays the host by sending requests to the chat service under one program name, while run()
 * alternates clock steps with event processing so that the players can act. The free functions
 * build the exact log lines tests look for.
 */
#include "PracticeFixture.h"

#include "practice/PracticeLines.h"
#include "text/BusInterface.h"

#include <QCoreApplication>

#include <algorithm>

namespace PracticeFixture {

void SteppedClock::advance(qint64 ms)
{
    // The time changes before the signal, so a slot that reads nowMs() sees the new moment.
    nowMs_ += ms;
    emit moved();
}

Room::Room(const PracticeRoom::Shares &shares)
{
    practice.setShares(shares);
    service.connectProgram(kApp);
}

void Room::hostSays(const QByteArray &text)
{
    service.communicate(kApp, BusInterface::kSayInRoom, {}, text);
}

void Room::hostEsps(const QByteArray &avatar, const QByteArray &text)
{
    service.communicate(kApp, BusInterface::kPrivateMessage, avatar, text);
}

// The clock stands still throughout, so answers with a delay need a run() afterwards.
void Room::newGame()
{
    hostSays(PracticeLines::kStartMarker);
    hostSays(PracticeLines::kStartMarker);
    getRegs();
    getRegs();
    hostSays(PracticeLines::kAskForRegistrations);
}

void Room::getRegs(bool asFile)
{
    if (asFile) {
        service.getAllTextFd(kApp);
        return;
    }
    QByteArrayList texts;
    service.getAllText(kApp, texts);
}

void Room::run(qint64 ms, qint64 stepMs)
{
    for (qint64 done = 0; done < ms; done += stepMs) {
        // The last step is cut to fit: 600 ms in steps of 250 goes 250, 250, 100.
        clock.advance(std::min(stepMs, ms - done));
        catchUp();
    }
}

void Room::catchUp()
{
    while (practice.catchingUp())
        QCoreApplication::processEvents();
}

QByteArray entered(const QByteArray &name)
{
    return ChatRoom::kSystemName + ": " + name + PracticeLines::kEntered;
}

QByteArray left(const QByteArray &name)
{
    return ChatRoom::kSystemName + ": " + name + PracticeLines::kLeft;
}

QByteArray espFrom(const QByteArray &name)
{
    return "ESP from " + name + ": " + PracticeLines::kRegistration;
}

} // namespace PracticeFixture
