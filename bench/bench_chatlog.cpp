// The walks over a long chat log, against `grep -F -c` over the same bytes, and the memory
// one Get Regs takes over a 20 MB log; the encoding of the replies of a big Get Regs.

#include "BenchSupport.h"

#include "chat/modDAPI.h"
#include "console/RegistrationWalkers.h"
#include "text/Codepage.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <map>

namespace {

using BenchSupport::LogShape;
using BenchSupport::NameSets;
using RegistrationWalkers::Roster;

// Scale 1 is the 20 MB log: 200,000 lines, 1,000 markers, 5,000 registrations after the last.
LogShape shapeAt(int scale)
{
    return {200'000 / scale, 1'000 / scale, 5'000 / scale};
}

// The delivered bytes of the log at a scale, made once, and the same bytes in a file.
struct GeneratedLog
{
    QByteArray delivered;
    QString file;
};

const GeneratedLog &logAt(int scale)
{
    static QTemporaryDir folder;
    static std::map<int, GeneratedLog> made;
    auto found = made.find(scale);
    if (found == made.end()) {
        GeneratedLog log;
        log.delivered = InProcessChatClient::deliveryOf(BenchSupport::chatLog(shapeAt(scale)));
        log.file = QDir(folder.path()).filePath(QStringLiteral("log%1.txt").arg(scale));
        QFile out(log.file);
        if (!out.open(QIODevice::WriteOnly) || out.write(log.delivered) != log.delivered.size())
            std::abort();
        found = made.emplace(scale, std::move(log)).first;
    }
    return found->second;
}

// The in-process chat client delivering the log, connected as the program connects.
class Link
{
public:
    explicit Link(const QByteArray &delivered)
    {
        modDAPI::Reset();
        client.setDeliveredLog(delivered);
        modDAPI::Connect(client, QStringLiteral("bench"));
    }
    ~Link()
    {
        modDAPI::Disconnect();
        modDAPI::Reset();
    }
    InProcessChatClient client;
};

void setBytes(benchmark::State &state, const GeneratedLog &log)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * log.delivered.size());
    state.counters["log_MB"] = double(log.delivered.size()) / 1e6;
}

void grep_F_c(benchmark::State &state)
{
    const GeneratedLog &log = logAt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double seconds = BenchSupport::grepSeconds(QStringLiteral("ESP from"), log.file);
        if (seconds < 0)
            state.SkipWithError("grep did not run");
        state.SetIterationTime(seconds);
    }
    setBytes(state, log);
}

// One fetch and one walk: FindHostName fetches the log afresh, cuts it past the last start
// marker and walks the whole log it was handed.
void walk_one_fetch(benchmark::State &state)
{
    const int scale = static_cast<int>(state.range(0));
    const GeneratedLog &log = logAt(scale);
    Link link(log.delivered);
    modDAPI::FetchChatLog();
    const QString handed = modDAPI::link().ChatLogText;
    NameSets lists;
    QString hostName;
    for (auto _ : state) {
        hostName.clear();
        RegistrationWalkers::FindHostName(handed, lists, hostName, RegistrationWalkers::HostRule::Learn);
        benchmark::DoNotOptimize(modDAPI::link().ChatLogText);
    }
    if (hostName != QStringLiteral("Ann"))
        state.SkipWithError("the walk did not find the host");
    setBytes(state, log);
}

// Get Regs' three fetches and two walks, into plain name sets.
void get_regs_walk(benchmark::State &state)
{
    const int scale = static_cast<int>(state.range(0));
    const GeneratedLog &log = logAt(scale);
    Link link(log.delivered);
    NameSets lists;
    QString hostName;
    modDAPI::Link &chat = modDAPI::link();
    for (auto _ : state) {
        state.PauseTiming();
        lists.clear();
        link.client.clearRequests();
        hostName.clear();
        state.ResumeTiming();

        chat.ChatLogText.clear();
        modDAPI::FetchChatLog();
        RegistrationWalkers::FindHostName(chat.ChatLogText, lists, hostName, RegistrationWalkers::HostRule::KnownHost);
        RegistrationWalkers::CollectRegs(chat.ChatLogText, lists, hostName);
    }
    if (lists.size(Roster::Players) != shapeAt(scale).registrations || hostName != QStringLiteral("Ann"))
        state.SkipWithError("the walk did not find the registrations after the last marker");
    setBytes(state, log);
}

// The memory one Get Regs of the real window takes over the 20 MB log, beyond what the
// program held before: the log as delivered is already in memory, as a reply of the bus is.
void get_regs_peak_memory(benchmark::State &state)
{
    const GeneratedLog &log = logAt(1);
    double extra = 0;
    double before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchSupport::Console console;
        console.chat.setDeliveredLog(log.delivered);
        before = double(BenchSupport::resident());
        BenchSupport::resetPeak();
        state.ResumeTiming();
        console.getRegs();
        state.PauseTiming();
        extra = double(BenchSupport::peakResident()) - before;
        if (console.ui().lstAvatars->count() != shapeAt(1).registrations)
            state.SkipWithError("Get Regs did not collect the registrations");
        state.ResumeTiming();
    }
    state.counters["log_MB"] = double(log.delivered.size()) / 1e6;
    state.counters["before_MB"] = before / 1e6;
    state.counters["peak_extra_MB"] = extra / 1e6;
    state.counters["extra_per_log_byte"] = extra / double(log.delivered.size());
}

// The 5,000 "Gotcha!"s of a Get Regs of 5,000 new players, each encoded as it is sent.
constexpr int kReplies = 5'000;

void encode_replies(benchmark::State &state)
{
    const QString reply = QStringLiteral("Gotcha!");
    for (auto _ : state) {
        for (int i = 0; i < kReplies; ++i)
            benchmark::DoNotOptimize(Codepage::toBytes(reply));
    }
}

// Baselines: the same texts narrowed as Latin-1 (no code page at all), and with a new
// Windows-1252 encoder made for each text.
void latin1_replies(benchmark::State &state)
{
    const QString reply = QStringLiteral("Gotcha!");
    for (auto _ : state) {
        for (int i = 0; i < kReplies; ++i)
            benchmark::DoNotOptimize(reply.toLatin1());
    }
}

void new_encoder_replies(benchmark::State &state)
{
    const QString reply = QStringLiteral("Gotcha!");
    for (auto _ : state) {
        for (int i = 0; i < kReplies; ++i)
            benchmark::DoNotOptimize(QStringEncoder("windows-1252").encode(reply));
    }
}

} // namespace

// Scales 4, 2 and 1: a quarter, a half and the whole 20 MB log, to show the time grows in step
// with the log.
BENCHMARK(grep_F_c)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(walk_one_fetch)->Arg(4)->Arg(2)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_walk)->Arg(4)->Arg(2)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_peak_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(encode_replies)->Unit(benchmark::kMillisecond);
BENCHMARK(latin1_replies)->Unit(benchmark::kMillisecond);
BENCHMARK(new_encoder_replies)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    for (const char *scale : {"4", "2", "1"}) {
        const std::string grep = std::string("grep_F_c/") + scale + "/manual_time";
        BenchSupport::compare(std::string("walk_one_fetch/") + scale + "/real_time", grep, 5.0);
        BenchSupport::compare(std::string("get_regs_walk/") + scale + "/real_time", grep);
    }
    BenchSupport::compare("encode_replies", "latin1_replies");
    BenchSupport::compare("encode_replies", "new_encoder_replies");
    return BenchSupport::run(argc, argv);
}
