// How long the chat client's window is held while practice players come in and register: the
// longest gap between two beats of a 1 ms timer, and the longest stretch the players were
// behind their clock, for 10,000 players added at once against 30 (the baseline), in the
// same run and the same window. The practice players' clock runs ten times the real pace, so
// their 3 s of arrivals and 20 s of registrations take 2.3 s.
//
//   practice_hold [players] [speed]

#include "chatwindow/ChatClientWindow.h"
#include "practice/PracticeClock.h"
#include "practice/PracticeLines.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "text/BusInterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kApp = QStringLiteral("bench");

struct Figures
{
    double longestHoldMs = 0;   // the longest the event loop did not come round
    double longestBehindMs = 0; // the longest the players were behind their clock
    int registrations = 0;      // "$" sent the host
};

// One evening's start in a fresh window: `players` added, the call for registrations, a Get
// Regs a clock second later, and the clock run on until every registration is due.
Figures measure(int players, double speed)
{
    ChatRoom room;
    FaultPlan faults;
    ChatService service(room, faults);
    PracticeClock clock;
    clock.setSpeed(speed);
    PracticeRoom practice(room, service, clock);
    ChatClientWindow window(room, service, faults);
    window.addPracticeRoom(practice);
    window.show();
    service.connectProgram(kApp);

    Figures figures;
    QObject::connect(&room, &ChatRoom::lineAdded, &room, [&figures](const QByteArray &line) {
        if (line.startsWith("ESP from ") && line.endsWith(": $"))
            ++figures.registrations;
    });

    QElapsedTimer beat;
    QElapsedTimer behindSince;
    QTimer heart;
    heart.setTimerType(Qt::PreciseTimer);
    heart.setInterval(1);
    QObject::connect(&heart, &QTimer::timeout, &heart, [&] {
        figures.longestHoldMs = std::max(figures.longestHoldMs, double(beat.nsecsElapsed()) / 1.0e6);
        beat.restart();
        if (practice.catchingUp()) {
            if (!behindSince.isValid())
                behindSince.start();
            figures.longestBehindMs = std::max(figures.longestBehindMs, double(behindSince.nsecsElapsed()) / 1.0e6);
        } else {
            behindSince.invalidate();
        }
    });

    // What the window does at a click of Add and at the host's call counts as held too.
    beat.start();
    heart.start();
    practice.add(players, 2026);
    service.communicate(kApp, BusInterface::kSayInRoom, {}, PracticeLines::kAskForRegistrations);
    QTimer::singleShot(int(1'000 / speed), &room, [&service] {
        QByteArrayList texts;
        service.getAllText(kApp, texts);
    });
    // Arrivals within 3 s, registrations 1 to 20 s after, the late ones 20 s after the Get
    // Regs and theirs 20 s later, a second "$" within 15 s: 45 clock seconds in all.
    QEventLoop loop;
    QTimer::singleShot(int(45'000 / speed), &loop, &QEventLoop::quit);
    loop.exec();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int players = argc > 1 ? std::atoi(argv[1]) : PracticeRoom::kMostPlayers;
    const double speed = argc > 2 ? std::atof(argv[2]) : 10.0;
    if (players < 1 || players > PracticeRoom::kMostPlayers || !(speed > 0.0)) {
        std::fprintf(stderr, "usage: practice_hold [players 1..10000] [speed > 0]\n");
        return 2;
    }

    const Figures baseline = measure(30, speed);
    const Figures many = measure(players, speed);
    std::printf("%-26s %10s %10s\n", "", "30", QByteArray::number(players).constData());
    std::printf("%-26s %8.1f ms %8.1f ms  ratio %.2f (aim: under 50 ms)\n", "longest hold of the loop",
                baseline.longestHoldMs, many.longestHoldMs, many.longestHoldMs / baseline.longestHoldMs);
    std::printf("%-26s %8.1f ms %8.1f ms  ratio %.2f\n", "longest behind the clock", baseline.longestBehindMs,
                many.longestBehindMs, many.longestBehindMs / std::max(baseline.longestBehindMs, 1.0));
    std::printf("%-26s %10d %10d\n", "registrations sent", baseline.registrations, many.registrations);
    return 0;
}
