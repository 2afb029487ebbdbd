#pragma once

#include "practice/PracticeClock.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The practice room as the host's console plays it, on a clock that moves only when the test
// moves it, so a rehearsal's minutes pass in an instant; and the lines its players leave in
// the log.
namespace PracticeFixture {

inline const QString kApp = QStringLiteral("brimlow");

// A clock that moves only when the test moves it.
class SteppedClock : public PracticeClock
{
public:
    qint64 nowMs() const override { return nowMs_; }
    int realMsUntil(qint64 clockMs) const override { return clockMs <= nowMs_ ? 0 : -1; }
    void advance(qint64 ms);

private:
    qint64 nowMs_ = 0;
};

// The practice room with the host's console played by the test through the chat client's
// service, as the console's requests reach it.
struct Room
{
    explicit Room(const PracticeRoom::Shares &shares = {});

    void hostSays(const QByteArray &text);
    void hostEsps(const QByteArray &avatar, const QByteArray &text);
    // New Game's lines and its two looks at the log, then its call for registrations.
    void newGame();
    // A look at the log as the console takes it: as texts, or as a file the bus hands out.
    void getRegs(bool asFile = false);
    // Moves the clock in steps of `stepMs`, letting the players catch up after each.
    void run(qint64 ms, qint64 stepMs = 250);
    void catchUp();
    QByteArrayList lines() const { return room.lines(); }

    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    SteppedClock clock;
    PracticeRoom practice{room, service, clock};
};

// The room's notice that a player came in, and the one that it left.
QByteArray entered(const QByteArray &name);
QByteArray left(const QByteArray &name);
// A player's registration, sent to the host privately.
QByteArray espFrom(const QByteArray &name);

} // namespace PracticeFixture
