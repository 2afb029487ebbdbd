#include "practice/PracticeRoom.h"

#include "practice/PracticeClock.h"
#include "practice/PracticeLines.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The streams of one seed: a player's name, and everything else it does.
constexpr quint64 kNameStream = 1;
constexpr quint64 kBehaviourStream = 2;

// Delays, in clock milliseconds.
constexpr qint64 kArrivalSpreadMs = 3'000;   // players added together come in over this long
constexpr qint64 kAnswerSoonestMs = 1'000;   // the call for registrations is answered after
constexpr qint64 kAnswerLatestMs = 20'000;   //   1 to 20 s
constexpr qint64 kAgainSoonestMs = 2'000;    // a second "$" follows the first after 2 to 15 s
constexpr qint64 kAgainLatestMs = 15'000;
constexpr qint64 kHereSoonestMs = 1'000;     // a drawn player answers after 1 to 4 s
constexpr qint64 kHereLatestMs = 4'000;
constexpr qint64 kRollSoonestMs = 2'000;     // and rolls 2 to 6 s later
constexpr qint64 kRollLatestMs = 6'000;
constexpr qint64 kThanksSoonestMs = 1'000;   // a winner thanks after 1 to 5 s
constexpr qint64 kThanksLatestMs = 5'000;
constexpr qint64 kFirstChatSoonestMs = 5'000;       // a chatty player first speaks 5 s to
constexpr qint64 kFirstChatLatestMs = 180'000;      //   3 minutes after coming in,
constexpr qint64 kNextChatSoonestMs = 30'000;       //   then again after 30 s to 5 minutes,
constexpr qint64 kNextChatLatestMs = 300'000;
constexpr int kChatAgainPercent = 50;               //   as long as a coin says so
constexpr qint64 kLeaveSoonestMs = 10'000;   // a leaver goes 10 s to 5 minutes after coming in
constexpr qint64 kLeaveLatestMs = 300'000;

template <std::size_t N>
const QByteArray &pick(PracticeRandom &random, const std::array<QByteArray, N> &from)
{
    return from[random.below(static_cast<quint32>(N))];
}

quint32 actionNumber(auto action)
{
    return static_cast<quint32>(action);
}

} // namespace

PracticeRoom::PracticeRoom(ChatRoom &room, ChatService &service, PracticeClock &clock, QObject *parent)
    : QObject(parent), room_(room), clock_(clock),
      schedule_(clock, [this](const PracticeSchedule::Entry &entry) { act(entry); })
{
    connect(&room_, &ChatRoom::hostSpoke, this, &PracticeRoom::onHostSpoke);
    connect(&room_, &ChatRoom::hostMessaged, this, &PracticeRoom::onHostMessaged);
    connect(&service, &ChatService::logHandedOut, this, &PracticeRoom::onLogHandedOut);
}

int PracticeRoom::add(int count, quint32 seed)
{
    if (closed_)
        return 0;
    count = std::clamp(count, 0, kMostPlayers - static_cast<int>(players_.size()) - stillToMake());
    if (count == 0)
        return 0;
    // No player may be taken for the host on the host's lists.
    book_.take(room_.hostName());
    toMake_.push_back(Batch{seed, count, clock_.nowMs()});
    // The first ones at once, so a small room is there when Add returns; the rest a slice at
    // a time, as making ten thousand takes longer than the window may be held.
    if (toMake_.size() == 1)
        makeSome();
    emit countsChanged();
    emit added(count, seed);
    return count;
}

int PracticeRoom::stillToMake() const
{
    int count = 0;
    for (const Batch &batch : toMake_)
        count += batch.count;
    return count;
}

void PracticeRoom::makeSome()
{
    Batch &batch = toMake_.front();
    const int now = std::min(batch.count, kMadeAtOnce);
    make(now, batch.seed, batch.addedAtMs);
    batch.count -= now;
    if (batch.count == 0)
        toMake_.pop_front();
    if (!toMake_.empty())
        schedule_.at(clock_.nowMs(), 0, actionNumber(Action::MakeMore));
}

void PracticeRoom::make(int count, quint32 seed, qint64 addedAtMs)
{
    for (int i = 0; i < count; ++i) {
        // Numbered from the first player since the room was last emptied, so a second Add
        // with the same seed brings new players, and Remove All then Add brings the same.
        const auto who = static_cast<quint32>(players_.size());
        PracticeRandom names = PracticeRandom::stream(seed, who, kNameStream);
        Player player;
        do {
            player.name = PracticeNames::draw(names);
        } while (!book_.take(player.name));
        player.random = PracticeRandom::stream(seed, who, kBehaviourStream);
        player.registration = drawRegistration(player.random);
        player.leaves = player.random.chance(shares_.leaves);
        player.chatty = player.random.chance(shares_.chatty);
        const bool late = player.registration == Registration::Late;
        // A late one added after the first look at the registrations comes in as late as it
        // would have then.
        const qint64 arrival = late ? std::max(addedAtMs, lookedAtMs_) +
                                          player.random.between(kAnswerSoonestMs, kAnswerLatestMs)
                                    : addedAtMs + player.random.between(0, kArrivalSpreadMs);
        const bool waitsOutside = late && !lookedAtRegistrations_;
        player.where = waitsOutside ? Where::Outside : Where::Coming;
        byName_.insert(player.name, who);
        players_.push_back(std::move(player));
        if (!waitsOutside)
            schedule_.at(arrival, who, actionNumber(Action::Arrive));
    }
}

void PracticeRoom::removeAll()
{
    // Farewells still to be told are told first, in the order the players went.
    schedule_.clear();
    toMake_.clear();
    for (const Player &player : players_) {
        if (player.where == Where::Present)
            farewells_.push_back(player.name);
    }
    const qint64 now = clock_.nowMs();
    for (std::size_t i = 0; i < farewells_.size(); ++i)
        schedule_.at(now, 0, actionNumber(Action::Farewell));
    forgetPlayers();
    emit countsChanged();
}

void PracticeRoom::setClosed(bool closed)
{
    if (closed == closed_)
        return;
    closed_ = closed;
    if (closed_)
        dismiss();
    else
        emit countsChanged();
}

void PracticeRoom::dismiss()
{
    schedule_.clear();
    toMake_.clear();
    farewells_.clear();
    forgetPlayers();
    emit countsChanged();
}

PracticeRoom::Counts PracticeRoom::counts() const
{
    Counts counts;
    // Those still to be made are on their way in, or wait outside: as good as coming.
    counts.coming = stillToMake();
    for (const Player &player : players_) {
        switch (player.where) {
        case Where::Outside: ++counts.outside; break;
        case Where::Coming: ++counts.coming; break;
        case Where::Present: ++counts.present; break;
        case Where::Gone: ++counts.gone; break;
        }
    }
    return counts;
}

QByteArrayList PracticeRoom::names(Registration registration) const
{
    QByteArrayList result;
    for (const Player &player : players_) {
        if (player.registration == registration)
            result.append(player.name);
    }
    return result;
}

QByteArrayList PracticeRoom::leavers() const
{
    QByteArrayList result;
    for (const Player &player : players_) {
        if (player.leaves)
            result.append(player.name);
    }
    return result;
}

QString PracticeRoom::wordFor(Registration registration)
{
    switch (registration) {
    case Registration::Once: return QStringLiteral("once");
    case Registration::Twice: return QStringLiteral("twice");
    case Registration::Never: return QStringLiteral("never");
    case Registration::InRoom: return QStringLiteral("in room");
    case Registration::Late: return QStringLiteral("late");
    }
    return {};
}

std::optional<PracticeRoom::Registration> PracticeRoom::registrationFor(const QString &word)
{
    for (const Registration registration : {Registration::Once, Registration::Twice, Registration::Never,
                                            Registration::InRoom, Registration::Late}) {
        if (wordFor(registration) == word)
            return registration;
    }
    return std::nullopt;
}

void PracticeRoom::onHostSpoke(const QByteArray &text)
{
    if (text == PracticeLines::kStartMarker) {
        ++game_;
        callMade_ = false;
        lookedAtRegistrations_ = false;
        return;
    }
    if (text != PracticeLines::kAskForRegistrations)
        return;
    callMade_ = true;
    const qint64 now = clock_.nowMs();
    for (std::size_t who = 0; who < players_.size(); ++who) {
        if (players_[who].where == Where::Present && players_[who].answeredGame != game_)
            answerCall(static_cast<quint32>(who), now);
    }
}

void PracticeRoom::onHostMessaged(const QByteArray &avatar, const QByteArray &text)
{
    const auto found = byName_.constFind(avatar);
    if (found == byName_.cend() || players_[*found].where != Where::Present)
        return;
    const qint64 now = clock_.nowMs();
    if (text == PracticeLines::kComeOnDown)
        later(*found, now, kHereSoonestMs, kHereLatestMs, Action::SayHere);
    else if (text == PracticeLines::kCongratulations)
        later(*found, now, kThanksSoonestMs, kThanksLatestMs, Action::SayThanks);
}

void PracticeRoom::onLogHandedOut()
{
    // The host's console reads the log before its call too (to learn the host's name); only a
    // look after the call is a look at who registered.
    if (!callMade_ || lookedAtRegistrations_)
        return;
    lookedAtRegistrations_ = true;
    const qint64 now = clock_.nowMs();
    lookedAtMs_ = now;
    for (std::size_t who = 0; who < players_.size(); ++who) {
        Player &player = players_[who];
        if (player.where != Where::Outside)
            continue;
        player.where = Where::Coming;
        later(static_cast<quint32>(who), now, kAnswerSoonestMs, kAnswerLatestMs, Action::Arrive);
    }
}

void PracticeRoom::act(const PracticeSchedule::Entry &entry)
{
    const auto action = static_cast<Action>(entry.what);
    if (action == Action::MakeMore) {
        makeSome();
        emit countsChanged();
        return;
    }
    if (action == Action::Farewell) {
        room_.notice(farewells_.front() + PracticeLines::kLeft);
        farewells_.pop_front();
        return;
    }
    Player &player = players_[entry.who];
    if (player.where == Where::Gone)
        return;
    // What follows from this is timed from when it was due rather than from when it was
    // done, so a busy moment does not change what comes after it.
    const qint64 now = entry.dueMs;
    switch (action) {
    case Action::Arrive:
        player.where = Where::Present;
        room_.notice(player.name + PracticeLines::kEntered);
        if (player.leaves)
            later(entry.who, now, kLeaveSoonestMs, kLeaveLatestMs, Action::Leave);
        if (player.chatty)
            later(entry.who, now, kFirstChatSoonestMs, kFirstChatLatestMs, Action::Chatter);
        if (callMade_ && player.answeredGame != game_)
            answerCall(entry.who, now);
        emit countsChanged();
        break;
    case Action::Register:
        room_.playerEspsHost(player.name, PracticeLines::kRegistration);
        break;
    case Action::RegisterTwice:
        room_.playerEspsHost(player.name, PracticeLines::kRegistration);
        later(entry.who, now, kAgainSoonestMs, kAgainLatestMs, Action::Register);
        break;
    case Action::RegisterInRoom:
        room_.playerSays(player.name, PracticeLines::kRegistration);
        break;
    case Action::SayHere:
        room_.playerSays(player.name, pick(player.random, PracticeLines::kHere));
        later(entry.who, now, kRollSoonestMs, kRollLatestMs, Action::SayRoll);
        break;
    case Action::SayRoll:
        room_.playerSays(player.name, PracticeLines::kRolled + QByteArray::number(player.random.between(1, 6)));
        break;
    case Action::SayThanks:
        room_.playerSays(player.name, pick(player.random, PracticeLines::kThanks));
        break;
    case Action::Chatter:
        room_.playerSays(player.name, pick(player.random, PracticeLines::kChatter));
        if (player.random.chance(kChatAgainPercent))
            later(entry.who, now, kNextChatSoonestMs, kNextChatLatestMs, Action::Chatter);
        break;
    case Action::Leave:
        player.where = Where::Gone;
        room_.notice(player.name + PracticeLines::kLeft);
        emit countsChanged();
        break;
    case Action::Farewell:
    case Action::MakeMore:
        break;
    }
}

void PracticeRoom::answerCall(quint32 who, qint64 nowMs)
{
    Player &player = players_[who];
    player.answeredGame = game_;
    switch (player.registration) {
    case Registration::Once:
    case Registration::Late:
        later(who, nowMs, kAnswerSoonestMs, kAnswerLatestMs, Action::Register);
        break;
    case Registration::Twice:
        later(who, nowMs, kAnswerSoonestMs, kAnswerLatestMs, Action::RegisterTwice);
        break;
    case Registration::InRoom:
        later(who, nowMs, kAnswerSoonestMs, kAnswerLatestMs, Action::RegisterInRoom);
        break;
    case Registration::Never:
        break;
    }
}

void PracticeRoom::later(quint32 who, qint64 fromMs, qint64 lowMs, qint64 highMs, Action action)
{
    schedule_.at(fromMs + players_[who].random.between(lowMs, highMs), who, actionNumber(action));
}

PracticeRoom::Registration PracticeRoom::drawRegistration(PracticeRandom &random) const
{
    const std::array<std::pair<int, Registration>, 5> weights{{
        {std::max(shares_.once, 0), Registration::Once},
        {std::max(shares_.twice, 0), Registration::Twice},
        {std::max(shares_.never, 0), Registration::Never},
        {std::max(shares_.inRoom, 0), Registration::InRoom},
        {std::max(shares_.late, 0), Registration::Late},
    }};
    int sum = 0;
    for (const auto &[weight, registration] : weights)
        sum += weight;
    // Every share 0: nobody is to answer the call in any way.
    if (sum == 0)
        return Registration::Never;
    int drawn = static_cast<int>(random.below(static_cast<quint32>(sum)));
    for (const auto &[weight, registration] : weights) {
        if (drawn < weight)
            return registration;
        drawn -= weight;
    }
    return Registration::Once;
}

void PracticeRoom::forgetPlayers()
{
    players_.clear();
    byName_.clear();
    book_.clear();
    // An emptied room starts the evening afresh: the host's last call no longer stands and
    // its look at the registrations is forgotten, so players added now wait for a call of
    // their own and the same seed plays the evening it played the first time.
    game_ = 1;
    callMade_ = false;
    lookedAtRegistrations_ = false;
    lookedAtMs_ = 0;
}
