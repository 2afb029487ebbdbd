// Get Regs' walk over a long chat log: a fresh fetch, FindHostName over the whole log and
// CollectRegs over the log cut past the last start marker, as the Get Regs button runs them.
// The log holds many games; only the registrations after the last start marker count.

#include "support/InProcessChatClient.h"
#include "chat/modDAPI.h"
#include "console/RegistrationWalkers.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using RegistrationWalkers::Roster;

// The lists as plain name sets, so the figure is the walk's own and not the list controls'.
class NameSets : public RegistrationWalkers::CollectorLists
{
public:
    bool IsInList(const QString &name, Roster list) const override
    {
        return sets_[index(list)].contains(name.toLower());
    }
    void AddSorted(Roster list, const QString &name) override { sets_[index(list)].insert(name.toLower()); }
    qsizetype size(Roster list) const { return sets_[index(list)].size(); }
    void clear()
    {
        for (QSet<QString> &set : sets_)
            set.clear();
    }

private:
    static std::size_t index(Roster list) { return static_cast<std::size_t>(list); }
    std::array<QSet<QString>, 5> sets_;
};

struct LogShape
{
    int lines;
    int markers;
    int registrations; // after the last marker
};

// Room chatter padded to about 100 bytes a line, a pair of host lines every so often, old
// registrations between the markers and the new ones after the last marker.
QStringList chatLog(const LogShape &shape)
{
    const QString padding = QStringLiteral(" and the dice roll on through the evening, with tales of games long past"
                                           " and of prizes won, again");
    QStringList lines;
    lines.reserve(shape.lines);
    const int tailLines = shape.registrations * 2;
    const int headLines = shape.lines - tailLines;
    const int everyMarker = headLines / shape.markers;
    int markersSaid = 0;
    for (int i = 0; i < headLines; ++i) {
        if (i % everyMarker == everyMarker - 1 && markersSaid < shape.markers) {
            lines << QStringLiteral("Ann: *** Starting Brimlow ***");
            ++markersSaid;
        } else if (i % 7 == 3) {
            lines << QStringLiteral("ESP from Old%1: $").arg(i);
        } else {
            lines << QStringLiteral("Talker%1: line %2").arg(i % 97).arg(i) + padding;
        }
    }
    for (int i = 0; i < shape.registrations; ++i) {
        lines << QStringLiteral("ESP from Player%1: $").arg(i);
        lines << QStringLiteral("Talker%1: cheering for player %2").arg(i % 97).arg(i) + padding;
    }
    return lines;
}

void GetRegsWalk(benchmark::State &state)
{
    const int scale = static_cast<int>(state.range(0));
    const LogShape shape{200'000 / scale, 1'000 / scale, 5'000 / scale};
    const QByteArray delivered = InProcessChatClient::deliveryOf(chatLog(shape));

    modDAPI::Reset();
    InProcessChatClient client;
    client.setDeliveredLog(delivered);
    modDAPI::Connect(client, QStringLiteral("bench"));

    NameSets lists;
    QString hostName;
    modDAPI::Link &link = modDAPI::link();
    for (auto _ : state) {
        state.PauseTiming();
        lists.clear();
        client.clearRequests();
        hostName.clear();
        state.ResumeTiming();

        link.ChatLogText.clear();
        modDAPI::FetchChatLog();
        RegistrationWalkers::FindHostName(link.ChatLogText, lists, hostName);
        RegistrationWalkers::CollectRegs(link.ChatLogText, lists);
        benchmark::DoNotOptimize(link.ChatLogText);
    }
    if (lists.size(Roster::Players) != shape.registrations || hostName != QStringLiteral("Ann"))
        state.SkipWithError("the walk did not find the registrations after the last marker");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * delivered.size());
    state.counters["log_MB"] = static_cast<double>(delivered.size()) / 1.0e6;
    state.SetComplexityN(delivered.size());
    modDAPI::Disconnect();
    modDAPI::Reset();
}

} // namespace

// Scale 1 is the 20 MB log (200,000 lines, 1,000 markers, 5,000 new registrations); 2 and 4
// are a half and a quarter of it, to show the time grows in step with the log.
BENCHMARK(GetRegsWalk)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
