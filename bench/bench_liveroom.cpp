// A game in front of a live room: a real IRC server, the real chat client joined to its
// channel at its default pace (a burst of 5 lines, then one every 2 s), twenty players on
// connections of their own, and the real window on the bus. Run under a session bus of its
// own: dbus-run-session -- bench/bench_liveroom
//
// The host clicks New Game, every player sends "$", the host clicks Get Regs, then Say Lists.
// For each command: the longest time the window goes unanswered (a timer of the window's
// thread that should fire every 2 ms) from the click until every player has every line of it,
// that time itself (room_s), and how many players got what they should. Each against the same
// window idle through a pause as long as the command took, measured right after it. Last,
// Get Regs once more with Brimlow asking again at once while the chat client is full, as it
// did before it waited between attempts: what the same probe shows of a window that freezes.
//
// The server is the tests' ngircd, started for the run with two of its settings changed: its
// flood penalties are on, and it takes the twenty-one connections from one address (the tests'
// takes five). BRIMLOW_LIVEROOM_PORT=N uses a server already listening on 127.0.0.1:N instead.

#include "BenchSupport.h"

#include "IrcPlayer.h"
#include "NgircdServer.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/GameLines.h"
#include "support/ChatClientControl.h"
#include "support/ChatClientProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for this benchmark"
#endif

namespace {

constexpr int kPlayers = 20;
const QByteArray kChannel = "#room";
const QByteArray kHost = "Host";
// Longer than any command takes at the room's pace, even with every line held to its bound.
constexpr int kRoomWaitMs = 180'000;

[[noreturn]] void giveUp(const QString &why)
{
    std::fprintf(stderr, "the live room did not come up: %s\n", qPrintable(why));
    std::abort();
}

// Runs the event loop until `done` holds or `timeoutMs` pass, looking every millisecond, and
// never sleeps with events waiting (as a test's wait does), so the waiting costs the window
// nothing of its own.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    look.start(1);
    if (!done())
        loop.exec();
    return done();
}

// The room's server, with flood penalties and any number of connections from one address.
std::unique_ptr<NgircdServer> startRoomServer()
{
    NgircdServer::Options options;
    options.floodPenalties = true;
    options.connectionsPerAddress = 0;
    auto server = std::make_unique<NgircdServer>(std::move(options));
    if (!server->start())
        giveUp(server->error());
    return server;
}

// The commands in the order the host clicks them; each needs the ones before. Last, Get Regs once more with the lists emptied (the twenty again, each told "Gotcha!" a
// second time), Brimlow asking again at once while the chat client answers "6", as it did
// before it waited between attempts: what the figures look like when the window freezes.
enum class Step { Joined, NewGame, Registered, GetRegs, SayLists, GetRegsAskingAtOnce };

struct Figures
{
    double roomSeconds = 0;
};

class LiveRoom
{
public:
    LiveRoom()
    {
        quint16 port = qEnvironmentVariableIntValue("BRIMLOW_LIVEROOM_PORT");
        if (port == 0) {
            server_ = startRoomServer();
            port = server_->port();
        }
        for (int n = 0; n < kPlayers; ++n) {
            players_.push_back(std::make_unique<IrcPlayer>("Player" + QByteArray::number(n + 1).rightJustified(2, '0'), port));
            if (!players_.back()->join(kChannel))
                giveUp(players_.back()->error());
        }
        // The chat client at its own pace: no --burst, no --interval.
        chatClient_ = std::make_unique<ChatClientProcess>(
            QStringLiteral(CHATCLIENT_BINARY),
            QStringList{QStringLiteral("--irc"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--nick"),
                        QString::fromUtf8(kHost), QStringLiteral("--channel"), QString::fromUtf8(kChannel)});
        if (!chatClient_->start())
            giveUp(QStringLiteral("the chat client did not come up (is there a session bus?)"));
        const QByteArray joined = ':' + kHost + '!';
        if (!players_.front()->waitForLine(
                [&](const QByteArray &line) { return line.startsWith(joined) && line.contains(" JOIN "); }, 20'000))
            giveUp(QStringLiteral("the chat client did not join the channel"));
        control_.open();
        // The window learns the host's name from the chat client, as at an evening's start.
        console_ = std::make_unique<BenchSupport::BusConsole>(BenchSupport::BusConsole::Fetch::Segments, QString());
    }

    BrimlowControls &ui() { return console_->ui(); }
    const std::vector<std::unique_ptr<IrcPlayer>> &players() const { return players_; }

    // The host's lines each player has heard in the channel, and privately.
    static qsizetype heard(const IrcPlayer &player) { return player.texts(kHost, kChannel).size(); }
    static QByteArrayList toldPrivately(const IrcPlayer &player) { return player.texts(kHost, player.nick()); }

    // Runs the steps before `step` that have not run, without measuring them.
    void readyFor(Step step)
    {
        for (Step earlier : {Step::NewGame, Step::Registered, Step::GetRegs, Step::SayLists, Step::GetRegsAskingAtOnce}) {
            if (earlier >= step)
                return;
            if (done_ < earlier) {
                run(earlier);
                done_ = earlier;
            }
        }
    }

    // Runs the step as the host and the players do; true once every player has every line.
    bool run(Step step)
    {
        switch (step) {
        case Step::Joined:
            return true;
        case Step::NewGame: {
            const qsizetype before = heard(*players_.front());
            ui().Command2->click();
            // The two start markers, who the host is and the call for registrations.
            return everyPlayer([before](const IrcPlayer &p) { return heard(p) >= before + 4; });
        }
        case Step::Registered:
            for (const auto &player : players_)
                player->message(kHost, "$");
            for (const auto &player : players_) {
                if (!control_.waitForLogLine(QStringLiteral("ESP from %1: $").arg(QString::fromUtf8(player->nick())),
                                             kRoomWaitMs))
                    giveUp(QStringLiteral("the chat client did not log the registration of ") +
                           QString::fromUtf8(player->nick()) + QStringLiteral(": ") + controlError_);
            }
            return true;
        case Step::GetRegs:
            console_->getRegs();
            return everyPlayer([](const IrcPlayer &p) { return toldPrivately(p).contains("Gotcha!"); });
        case Step::GetRegsAskingAtOnce: {
            console_->clearLists();
            modDAPI::Link &link = modDAPI::link();
            const auto waits = std::pair(link.firstRetryWait, link.longestRetryWait);
            link.firstRetryWait = link.longestRetryWait = std::chrono::milliseconds(0);
            console_->getRegs();
            std::tie(link.firstRetryWait, link.longestRetryWait) = waits;
            return everyPlayer([](const IrcPlayer &p) { return toldPrivately(p).count("Gotcha!") >= 2; });
        }
        case Step::SayLists: {
            const qsizetype before = heard(*players_.front());
            ui().Command4->click();
            // The heading, a line for each player on the list, the count and the end.
            const qsizetype lines = 3 + ui().lstAvatars->count();
            return everyPlayer([before, lines](const IrcPlayer &p) {
                return heard(p) >= before + lines &&
                       p.texts(kHost, kChannel).constLast() == GameLines::kEndOfList.toLatin1();
            });
        }
        }
        return false;
    }

    // The step measured: the longest the window went unanswered from the click until every
    // player had every line, and how long that took.
    std::optional<double> measure(Step step, Figures &figures)
    {
        readyFor(step);
        bool complete = false;
        QElapsedTimer clock;
        const double unanswered = BenchSupport::longestUnanswered([&] {
            clock.start();
            complete = run(step);
            figures.roomSeconds = double(clock.nsecsElapsed()) / 1e9;
        });
        done_ = step;
        if (!complete)
            return std::nullopt;
        return unanswered;
    }

private:
    bool everyPlayer(const std::function<bool(const IrcPlayer &)> &has)
    {
        return runUntil(
            [&] {
                for (const auto &player : players_) {
                    if (!has(*player))
                        return false;
                }
                return true;
            },
            kRoomWaitMs);
    }

    std::unique_ptr<NgircdServer> server_;
    std::vector<std::unique_ptr<IrcPlayer>> players_;
    std::unique_ptr<ChatClientProcess> chatClient_;
    QString controlError_;
    ChatClientControl control_{controlError_};
    std::unique_ptr<BenchSupport::BusConsole> console_;
    Step done_ = Step::Joined;
};

// Made at the first benchmark that needs it, and ended before the application is.
std::unique_ptr<LiveRoom> &theRoom()
{
    static std::unique_ptr<LiveRoom> room;
    return room;
}

LiveRoom &room()
{
    if (!theRoom())
        theRoom() = std::make_unique<LiveRoom>();
    return *theRoom();
}

// What each command took, for the idle pause of the same length after it.
std::optional<Figures> &figuresOf(Step step)
{
    static std::optional<Figures> all[6];
    return all[static_cast<int>(step)];
}

void command(benchmark::State &state, Step step)
{
    Figures figures;
    for (auto _ : state) {
        const std::optional<double> unanswered = room().measure(step, figures);
        if (!unanswered) {
            state.SkipWithError("the room did not get every line");
            break;
        }
        state.SetIterationTime(*unanswered);
    }
    figuresOf(step) = figures;
    state.counters["room_s"] = figures.roomSeconds;
    if (step == Step::GetRegs || step == Step::GetRegsAskingAtOnce) {
        // Told "Gotcha!" once for each Get Regs so far, and nothing else.
        const QByteArrayList expected(step == Step::GetRegs ? 1 : 2, "Gotcha!");
        int gotcha = 0;
        for (const auto &player : room().players())
            gotcha += LiveRoom::toldPrivately(*player) == expected ? 1 : 0;
        state.counters["players_with_gotcha"] = gotcha;
    }
}

void idleAsLongAs(benchmark::State &state, Step step)
{
    const std::optional<Figures> &figures = figuresOf(step);
    if (!figures) {
        state.SkipWithError("the command was not measured in this run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(BenchSupport::longestUnanswered([&] { modUtil::PauseSeconds(figures->roomSeconds); }));
    state.counters["pause_s"] = figures->roomSeconds;
}

void new_game(benchmark::State &state)
{
    command(state, Step::NewGame);
}

void idle_as_long_as_new_game(benchmark::State &state)
{
    idleAsLongAs(state, Step::NewGame);
}

void get_regs_20_gotcha(benchmark::State &state)
{
    command(state, Step::GetRegs);
}

void idle_as_long_as_get_regs(benchmark::State &state)
{
    idleAsLongAs(state, Step::GetRegs);
}

void say_lists(benchmark::State &state)
{
    command(state, Step::SayLists);
}

void idle_as_long_as_say_lists(benchmark::State &state)
{
    idleAsLongAs(state, Step::SayLists);
}

void get_regs_asking_at_once(benchmark::State &state)
{
    command(state, Step::GetRegsAskingAtOnce);
}

} // namespace

BENCHMARK(new_game)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idle_as_long_as_new_game)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_20_gotcha)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idle_as_long_as_get_regs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(say_lists)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idle_as_long_as_say_lists)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_asking_at_once)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const auto named = [](const char *name) { return std::string(name) + "/iterations:1/manual_time"; };
    constexpr double kAnswerWithin = 0.1;
    BenchSupport::compareUnder(named("new_game"), named("idle_as_long_as_new_game"), kAnswerWithin);
    BenchSupport::compareUnder(named("get_regs_20_gotcha"), named("idle_as_long_as_get_regs"), kAnswerWithin);
    BenchSupport::compareUnder(named("say_lists"), named("idle_as_long_as_say_lists"), kAnswerWithin);
    BenchSupport::compareUnder(named("get_regs_asking_at_once"), named("idle_as_long_as_get_regs"), kAnswerWithin);
    return BenchSupport::run(argc, argv, [] { theRoom().reset(); });
}
