#pragma once

#include "practice/PracticeNames.h"
#include "practice/PracticeRandom.h"
#include "practice/PracticeSchedule.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class ChatRoom;
class ChatService;
class PracticeClock;

// Players of the practice room's own, so a host can rehearse an evening alone and a test can
// fill a room of thousands. Each arrives as the world announces it, answers the host's call
// for registrations after a while of its own (most once, some twice, some never, a few in the
// room instead of privately, a few only after the first look at who registered), says it is
// there and rolls when drawn, thanks the host for a door prize, chats now and then, and a few
// leave for good. Everything a player does is drawn from the seed it was added with, so the
// same seed gives the same names and, for the same host, the same lines in the same order.
class PracticeRoom : public QObject
{
    Q_OBJECT

public:
    enum class Registration : quint8 { Once, Twice, Never, InRoom, Late };

    // Shares of a hundred: how the players answer the call for registrations (the first five
    // are weighed against each other; all five 0 is a room where nobody answers), and how
    // many leave and how many chat.
    struct Shares
    {
        int once = 70;
        int twice = 10;
        int never = 8;
        int inRoom = 6;
        int late = 6;
        int leaves = 5;
        int chatty = 25;
    };

    // At most this many players at a time, as the window offers.
    static constexpr int kMostPlayers = 10'000;

    PracticeRoom(ChatRoom &room, ChatService &service, PracticeClock &clock, QObject *parent = nullptr);

    // Adds up to `count` players drawn from `seed` (fewer when the room is full or closed) and
    // returns how many come. The first few hundred are there at once, the rest within moments.
    int add(int count, quint32 seed);
    // Every player leaves the region, as the log then says; nothing they meant to do is done.
    // The host's game as the room heard it goes with them: players added next answer no call
    // until the host makes one.
    void removeAll();
    // Every player goes without a word and with nothing more to do, and the host's game is
    // forgotten as with removeAll.
    void dismiss();
    // The room is a network channel now: the practice players are dismissed, since they were
    // never there, and none can be added until it is the practice room again.
    void setClosed(bool closed);
    bool closed() const { return closed_; }

    void setShares(const Shares &shares) { shares_ = shares; }
    const Shares &shares() const { return shares_; }

    // Players in the room, on their way in, waiting outside for the first look at the
    // registrations, and gone for good.
    struct Counts
    {
        int present = 0;
        int coming = 0;
        int outside = 0;
        int gone = 0;
        int total() const { return present + coming + outside + gone; }
    };
    Counts counts() const;

    // Names of the players who answer registrations this way, and of those who will leave,
    // in the order they were added.
    QByteArrayList names(Registration registration) const;
    QByteArrayList leavers() const;
    static QString wordFor(Registration registration);
    static std::optional<Registration> registrationFor(const QString &word);

    PracticeClock &clock() { return clock_; }
    // Something is due and not done yet: the players are catching up with their clock.
    bool catchingUp() const { return schedule_.behind(); }
    bool idle() const { return schedule_.empty(); }

signals:
    void countsChanged();
    // Players came: `count` of them, drawn from `seed`, from wherever they were added.
    void added(int count, quint32 seed);

private:
    enum class Where : quint8 { Outside, Coming, Present, Gone };
    enum class Action : quint32 {
        Arrive,
        Register,
        RegisterTwice,
        RegisterInRoom,
        SayHere,
        SayRoll,
        SayThanks,
        Chatter,
        Leave,
        Farewell,
        MakeMore,
    };

    // Players added and not yet made.
    struct Batch
    {
        quint32 seed = 0;
        int count = 0;
        qint64 addedAtMs = 0;
    };
    // How many players are made in one go: a few milliseconds' work.
    static constexpr int kMadeAtOnce = 500;

    struct Player
    {
        QByteArray name;
        PracticeRandom random;
        Registration registration = Registration::Once;
        bool leaves = false;
        bool chatty = false;
        Where where = Where::Outside;
        quint32 answeredGame = 0; // the game whose call it answered; 0: none yet
    };

    void makeSome();
    void make(int count, quint32 seed, qint64 addedAtMs);
    int stillToMake() const;
    void onHostSpoke(const QByteArray &text);
    void onHostMessaged(const QByteArray &avatar, const QByteArray &text);
    void onLogHandedOut();
    void act(const PracticeSchedule::Entry &entry);
    void answerCall(quint32 who, qint64 nowMs);
    void later(quint32 who, qint64 fromMs, qint64 lowMs, qint64 highMs, Action action);
    Registration drawRegistration(PracticeRandom &random) const;
    void forgetPlayers();

    ChatRoom &room_;
    PracticeClock &clock_;
    PracticeSchedule schedule_;
    Shares shares_;
    std::vector<Player> players_;
    QHash<QByteArray, quint32> byName_;
    NameBook book_;
    std::deque<QByteArray> farewells_; // names whose leaving is still to be told
    std::deque<Batch> toMake_;
    bool closed_ = false;
    // The host's game as the room heard it: a start marker opens a new one, the call for
    // registrations opens its registration, the first look at the log after the call lets
    // the late ones in.
    quint32 game_ = 1;
    bool callMade_ = false;
    bool lookedAtRegistrations_ = false;
    qint64 lookedAtMs_ = 0;
};
