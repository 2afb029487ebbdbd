// The name lists at the size of a big event: Get Regs with many names listed, a repeat Get Regs
// that finds nobody new, and Recover Game of a big snapshot.

#include "BenchSupport.h"

#include "chat/modDAPI.h"
#include "files/ListFileStore.h"
#include "window/NameList.h"

#include <QListWidget>

namespace {

using BenchSupport::Console;
using BenchSupport::NameSets;
using BenchSupport::playerName;
using RegistrationWalkers::Roster;

constexpr int kNewPlayers = 5'000;

// Listed players have even numbers, new ones odd, so the new names fall between the listed.
QStringList listedPlayers(int count)
{
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << playerName(2 * i);
    return names;
}

// New players register in an order unlike the lists' own.
QString newPlayer(int i)
{
    return playerName(2 * ((i * 7919) % kNewPlayers) + 1);
}

// The start marker of Ann's game, then a registration of each name.
QByteArray registrationLog(const QStringList &names)
{
    QStringList lines{QStringLiteral("Ann: *** Starting Brimlow ***"), QStringLiteral("Ann: *** Starting Brimlow ***")};
    for (const QString &name : names)
        lines << QStringLiteral("ESP from ") + name + QStringLiteral(": $");
    return InProcessChatClient::deliveryOf(lines);
}

QStringList newPlayers()
{
    QStringList names;
    for (int i = 0; i < kNewPlayers; ++i)
        names << newPlayer(i);
    return names;
}

// Get Regs' walks over the same log into plain name sets: the floor of a Get Regs.
void get_regs_sets(benchmark::State &state)
{
    const bool repeat = state.range(0) != 0;
    const QByteArray log = registrationLog(repeat ? listedPlayers(kNewPlayers) : newPlayers());
    InProcessChatClient client;
    modDAPI::Reset();
    client.setDeliveredLog(log);
    modDAPI::Connect(client, QStringLiteral("bench"));
    NameSets lists;
    QString hostName = QStringLiteral("Ann");
    modDAPI::Link &chat = modDAPI::link();
    for (auto _ : state) {
        state.PauseTiming();
        lists.clear();
        client.clearRequests();
        state.ResumeTiming();
        chat.ChatLogText.clear();
        modDAPI::FetchChatLog();
        RegistrationWalkers::FindHostName(chat.ChatLogText, lists, hostName, RegistrationWalkers::HostRule::KnownHost);
        RegistrationWalkers::CollectRegs(chat.ChatLogText, lists, hostName);
    }
    if (lists.size(Roster::Players) != kNewPlayers)
        state.SkipWithError("the walk did not collect every registration");
    modDAPI::Disconnect();
    modDAPI::Reset();
}

// Get Regs of the real window: 5,000 new players, with `listed` players on the Players list
// and the Draw List before it.
void get_regs_new(benchmark::State &state)
{
    const int listed = static_cast<int>(state.range(0));
    Console console;
    console.chat.setDeliveredLog(registrationLog(newPlayers()));
    const QStringList before = listedPlayers(listed);
    for (auto _ : state) {
        // Get Regs rewrites the snapshot: it is put back before each round.
        state.PauseTiming();
        Console::writeSnapshot(before, before);
        console.recover();
        console.chat.clearRequests();
        state.ResumeTiming();
        console.getRegs();
    }
    if (console.ui().lstAvatars->count() != listed + kNewPlayers ||
        console.ui().lstDraw->count() != listed + kNewPlayers)
        state.SkipWithError("Get Regs did not add every new player to both lists");
    if (console.chat.count(InProcessChatClient::Op::Communicate) != kNewPlayers)
        state.SkipWithError("Get Regs did not answer every new player");
}

// AutoReg's round with 5,000 players listed and nobody new.
void get_regs_repeat(benchmark::State &state)
{
    Console console;
    const QStringList players = listedPlayers(kNewPlayers);
    console.chat.setDeliveredLog(registrationLog(players));
    Console::writeSnapshot(players, players);
    console.recover();
    for (auto _ : state)
        console.getRegs();
    if (console.ui().lstAvatars->count() != kNewPlayers)
        state.SkipWithError("the lists changed");
}

// Recover Game of `count` players, each on the Players list and the Draw List, from a
// snapshot in sorted order (each name's place is at the end).
void recover(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Console console;
    const QStringList players = listedPlayers(count);
    Console::writeSnapshot(players, players);
    for (auto _ : state)
        console.recover();
    if (console.ui().lstAvatars->count() != count || console.ui().lstDraw->count() != count)
        state.SkipWithError("the lists were not recovered");
}

// The floor of a Recover Game: reading the same snapshot and filling each list control with
// one call.
void read_and_fill_one_call(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Console console;
    const QStringList players = listedPlayers(count);
    Console::writeSnapshot(players, players);
    for (auto _ : state) {
        const ListFile::Loaded loaded = ListFile::load(Console::snapshotPath());
        if (!loaded.lists) {
            state.SkipWithError("the snapshot could not be read");
            break;
        }
        for (const ListFile::List list : ListFile::kAllLists) {
            QListWidget *control = NameList::Control(console.ui(), list);
            control->clear();
            control->addItems((*loaded.lists)[list]);
        }
    }
}

} // namespace

BENCHMARK(get_regs_sets)->ArgName("repeat")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_new)->ArgName("listed")->Arg(0)->Arg(1'000)->Arg(5'000)->Arg(20'000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_repeat)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(read_and_fill_one_call)->ArgName("names")->Arg(1'000)->Arg(10'000)->Arg(50'000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(recover)->ArgName("names")->Arg(1'000)->Arg(10'000)->Arg(50'000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    for (const char *listed : {"0", "1000", "5000", "20000"})
        BenchSupport::compare(std::string("get_regs_new/listed:") + listed + "/real_time",
                              "get_regs_sets/repeat:0/real_time");
    BenchSupport::compare("get_regs_repeat/real_time", "get_regs_sets/repeat:1/real_time");
    for (const char *names : {"1000", "10000", "50000"})
        BenchSupport::compare(std::string("recover/names:") + names + "/real_time",
                              std::string("read_and_fill_one_call/names:") + names + "/real_time", 5.0);
    return BenchSupport::run(argc, argv);
}
