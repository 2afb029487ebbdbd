// What the game record costs: a Get Regs of 5,000 new players and 50 draws of the game's Draw
// Name on the real window, with the record kept (a line reaching the disk per registration and
// per draw) and without it, in the same run.

#include "BenchSupport.h"

#include <QListWidget>

namespace {

using BenchSupport::Console;

constexpr int kNewPlayers = 5'000;
constexpr int kDraws = 50;

QByteArray registrationLog()
{
    QStringList lines{QStringLiteral("Ann: *** Starting Brimlow ***"), QStringLiteral("Ann: *** Starting Brimlow ***")};
    for (int i = 0; i < kNewPlayers; ++i)
        lines << QStringLiteral("ESP from ") + BenchSupport::playerName(i) + QStringLiteral(": $");
    return InProcessChatClient::deliveryOf(lines);
}

void getRegsAndDraw(benchmark::State &state, frmBrimlow::Record record)
{
    Console console(record);
    console.chat.setDeliveredLog(registrationLog());
    for (auto _ : state) {
        // Every round starts from empty lists, so every name is new again.
        state.PauseTiming();
        Console::writeSnapshot({}, {});
        console.recover();
        console.chat.clearRequests();
        state.ResumeTiming();
        console.getRegs();
        for (int draw = 0; draw < kDraws; ++draw)
            console.drawName();
    }
    if (console.ui().lstDrawn->count() != kDraws || console.ui().lstAvatars->count() != kNewPlayers - kDraws)
        state.SkipWithError("the round did not register every player and draw 50");
}

void game_record_kept(benchmark::State &state)
{
    getRegsAndDraw(state, frmBrimlow::Record::Kept);
}

void game_record_not_kept(benchmark::State &state)
{
    getRegsAndDraw(state, frmBrimlow::Record::NotKept);
}

} // namespace

BENCHMARK(game_record_not_kept)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);
BENCHMARK(game_record_kept)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchSupport::compare("game_record_kept/min_time:3.000/real_time", "game_record_not_kept/min_time:3.000/real_time", 1.5);
    return BenchSupport::run(argc, argv);
}
