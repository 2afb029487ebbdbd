// The chat link through the real bus and the real chat client. Run under a session bus of its
// own: dbus-run-session -- bench/bench_bus
//
//   Get Regs over a 20 MB log, the log handed over as the chat client's shared segments, as one
//   sealed file and in the answer, against `grep -F -c` over the same bytes; the memory each
//   Get Regs takes beyond what Brimlow held, also from a chat client that makes a new file for
//   every fetch; the longest time the window goes unanswered during a Get Regs.
//   The chat client answering "6" for 3 seconds: the longest time the window goes unanswered
//   (a timer of the window's own thread that should fire every 2 ms), and the processor time
//   both programs take meanwhile, with the waits between attempts and without them (asking
//   again at once, as before), against a 3-second pause of an idle window.

#include "BenchSupport.h"

#include "bus/ControlInterface.h"
#include "bus/SealedFile.h"
#include "chat/DeliveredLog.h"
#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "room/ChatRoom.h"
#include "support/ChatClientProcess.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for this benchmark"
#endif

namespace {

using Fetch = BenchSupport::BusConsole::Fetch;

// The 20 MB log of bench_chatlog, with the twenty new players of an evening's room after the
// last marker rather than thousands: thousands of "Gotcha!"s, each a request of its own, would
// be what is measured.
constexpr BenchSupport::LogShape kShape{200'000, 1'000, 20};

QDBusMessage controlCall(const QString &method, const QList<QVariant> &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(BusInterface::kService, ControlInterface::kPath,
                                                       ControlInterface::kInterface, method);
    call.setArguments(arguments);
    return call;
}

// The real chat client, its log filled once with the generated lines, and the same bytes as
// it delivers them in a file for grep.
struct ChatClient
{
    ChatClient()
    {
        if (!process.start()) {
            std::fprintf(stderr, "the chat client did not come up (is there a session bus?)\n");
            std::abort();
        }
        const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(BusInterface::kService);
        processId = QString::number(pid.value());
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.call(controlCall(QStringLiteral("Reset"), {}));
        const QStringList lines = BenchSupport::chatLog(kShape);
        // Sent without waiting for each answer; the bus keeps their order, and the last call
        // waits for all before it.
        const QString espFrom = QStringLiteral("ESP from ");
        for (const QString &line : lines) {
            const bool esp = line.startsWith(espFrom);
            const QString spoken = esp ? line.mid(espFrom.size()) : line;
            const qsizetype colon = spoken.indexOf(QStringLiteral(": "));
            bus.send(controlCall(esp ? QStringLiteral("EspHost") : QStringLiteral("Say"),
                                 {Codepage::toBytes(spoken.left(colon)), Codepage::toBytes(spoken.mid(colon + 2))}));
        }
        bus.call(controlCall(QStringLiteral("SetHostName"), {QByteArray("Ann")}), QDBus::Block, 600'000);
        delivered = InProcessChatClient::deliveryOf(lines);
        file = QDir(folder.path()).filePath(QStringLiteral("log.txt"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(delivered) != delivered.size())
            std::abort();
    }

    ChatClientProcess process{QStringLiteral(CHATCLIENT_BINARY)};
    QString processId;
    QTemporaryDir folder;
    QByteArray delivered;
    QString file;
};

ChatClient &chatClient()
{
    static ChatClient theChatClient;
    return theChatClient;
}

// Where a fetch's time goes, without the bus: the chat client making the sealed file of its
// 20 MB log, and Brimlow reading one such file in place, trimmed and decoded whole.
void make_sealed_file(benchmark::State &state)
{
    ChatRoom room;
    for (const QString &line : BenchSupport::chatLog(kShape))
        room.playerSays(Codepage::toBytes(line.section(QStringLiteral(": "), 0, 0)),
                        Codepage::toBytes(line.section(QStringLiteral(": "), 1)));
    SealedDeliveries sealed;
    int round = 0;
    for (auto _ : state) {
        // A log that changed since the last file, as between two rounds of AutoReg.
        room.notice(QByteArray::number(++round));
        benchmark::DoNotOptimize(sealed.of(room));
    }
    state.counters["log_MB"] = double(room.deliverySize()) / 1e6;
}

// The same change of the log, answered as segments: only the open rest is copied.
void make_segments(benchmark::State &state)
{
    ChatRoom room;
    for (const QString &line : BenchSupport::chatLog(kShape))
        room.playerSays(Codepage::toBytes(line.section(QStringLiteral(": "), 0, 0)),
                        Codepage::toBytes(line.section(QStringLiteral(": "), 1)));
    int round = 0;
    for (auto _ : state) {
        room.notice(QByteArray::number(++round));
        benchmark::DoNotOptimize(room.deliverySegments());
    }
    state.counters["segments"] = double(room.deliverySegments().value_or(LogSegments::Segments{}).size());
}

void read_sealed_file(benchmark::State &state)
{
    const QByteArray &delivered = chatClient().delivered;
    const QDBusUnixFileDescriptor file = sealedFile(delivered.size(), [&delivered](char *out) {
        std::memcpy(out, delivered.constData(), size_t(delivered.size()));
    });
    modDAPI::Reset();
    for (auto _ : state) {
        const DeliveredLog log(file.fileDescriptor());
        modDAPI::AllTextCallback(log.bytes());
    }
    if (modDAPI::link().ChatLogText.isEmpty())
        state.SkipWithError("nothing was read");
    modDAPI::Reset();
}

void grep_F_c(benchmark::State &state)
{
    const ChatClient &chat = chatClient();
    for (auto _ : state) {
        const double seconds = BenchSupport::grepSeconds(QStringLiteral("ESP from"), chat.file);
        if (seconds < 0)
            state.SkipWithError("grep did not run");
        state.SetIterationTime(seconds);
    }
    state.counters["log_MB"] = double(chat.delivered.size()) / 1e6;
}

// One Get Regs of the real window: three fetches of the log, the walks, twenty "Gotcha!"s
// and the snapshot. The lists are emptied between rounds, so every round registers the
// twenty; the chat client's log grows by their answers, so every round's first fetch gets a
// log that changed.
void getRegs(benchmark::State &state, Fetch fetch)
{
    chatClient();
    BenchSupport::BusConsole console(fetch);
    for (auto _ : state) {
        state.PauseTiming();
        console.clearLists();
        state.ResumeTiming();
        console.getRegs();
    }
    if (console.ui().lstAvatars->count() != kShape.registrations)
        state.SkipWithError("Get Regs did not collect the registrations");
}

void get_regs_segments(benchmark::State &state)
{
    getRegs(state, Fetch::Segments);
}

void get_regs_files(benchmark::State &state)
{
    getRegs(state, Fetch::OneFile);
}

// The same Get Regs again with nobody new: AutoReg's round in a quiet moment. Nothing is said
// and the log does not change, so the chat client hands out the files it made before.
void nobodyNew(benchmark::State &state, Fetch fetch)
{
    chatClient();
    BenchSupport::BusConsole console(fetch);
    console.getRegs();
    for (auto _ : state)
        console.getRegs();
    if (console.ui().lstAvatars->count() != kShape.registrations)
        state.SkipWithError("Get Regs did not keep the registrations");
}

void get_regs_segments_nobody_new(benchmark::State &state)
{
    nobodyNew(state, Fetch::Segments);
}

void get_regs_files_nobody_new(benchmark::State &state)
{
    nobodyNew(state, Fetch::OneFile);
}

void get_regs_answers(benchmark::State &state)
{
    getRegs(state, Fetch::InAnswers);
}

// The longest time the window goes unanswered during one Get Regs with twenty new players.
void unanswered(benchmark::State &state, Fetch fetch)
{
    chatClient();
    BenchSupport::BusConsole console(fetch);
    console.getRegs();
    for (auto _ : state) {
        state.PauseTiming();
        console.clearLists();
        state.ResumeTiming();
        state.SetIterationTime(BenchSupport::longestUnanswered([&console] { console.getRegs(); }));
    }
    if (console.ui().lstAvatars->count() != kShape.registrations)
        state.SkipWithError("Get Regs did not collect the registrations");
}

void get_regs_segments_unanswered(benchmark::State &state)
{
    unanswered(state, Fetch::Segments);
}

void get_regs_files_unanswered(benchmark::State &state)
{
    unanswered(state, Fetch::OneFile);
}

// The memory one Get Regs takes beyond what Brimlow held before it, once the log is in the
// chat client and Brimlow has fetched it once already.
void peakMemory(benchmark::State &state, Fetch fetch)
{
    const ChatClient &chat = chatClient();
    BenchSupport::BusConsole console(fetch);
    console.getRegs();
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        console.clearLists();
        const double before = double(BenchSupport::resident());
        BenchSupport::resetPeak();
        state.ResumeTiming();
        console.getRegs();
        state.PauseTiming();
        extra = double(BenchSupport::peakResident()) - before;
        state.ResumeTiming();
    }
    state.counters["log_MB"] = double(chat.delivered.size()) / 1e6;
    state.counters["peak_extra_MB"] = extra / 1e6;
    state.counters["extra_per_log_byte"] = extra / double(chat.delivered.size());
}

void get_regs_segments_peak_memory(benchmark::State &state)
{
    peakMemory(state, Fetch::Segments);
}

void get_regs_files_peak_memory(benchmark::State &state)
{
    peakMemory(state, Fetch::OneFile);
}

void get_regs_answers_peak_memory(benchmark::State &state)
{
    peakMemory(state, Fetch::InAnswers);
}

// Processor seconds of a process so far: this one (all its threads), or another by its id.
double processorSeconds(const QString &process = {})
{
    if (process.isEmpty()) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

constexpr int kBusySeconds = 3;

// A line said while the chat client answers "6" for three seconds: it is told to, and a
// program of its own tells it to stop after three seconds, whatever Brimlow does meanwhile.
void busyFor3s(benchmark::State &state, bool waits)
{
    const ChatClient &chat = chatClient();
    BenchSupport::BusConsole console(Fetch::Segments);
    if (!waits) {
        modDAPI::link().firstRetryWait = std::chrono::milliseconds(0);
        modDAPI::link().longestRetryWait = std::chrono::milliseconds(0);
    }
    double brimlowCpu = 0;
    double chatCpu = 0;
    for (auto _ : state) {
        QDBusConnection::sessionBus().call(controlCall(QStringLiteral("SetBusy"), {1'000'000'000}));
        QProcess::startDetached(QStringLiteral("sh"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("sleep %1; dbus-send --session --type=method_call --dest=%2 %3 %4.SetBusy "
                                                "int32:0")
                                     .arg(kBusySeconds)
                                     .arg(BusInterface::kService, ControlInterface::kPath, ControlInterface::kInterface)});
        const double brimlowBefore = processorSeconds();
        const double chatBefore = processorSeconds(chat.processId);
        const double unanswered = BenchSupport::longestUnanswered([] { modUtil::SayLine(QStringLiteral("Come on down!")); });
        brimlowCpu = processorSeconds() - brimlowBefore;
        chatCpu = processorSeconds(chat.processId) - chatBefore;
        state.SetIterationTime(unanswered);
    }
    state.counters["brimlow_cpu_s"] = brimlowCpu;
    state.counters["chatclient_cpu_s"] = chatCpu;
}

void busy_3s_waiting(benchmark::State &state)
{
    busyFor3s(state, true);
}

void busy_3s_asking_at_once(benchmark::State &state)
{
    busyFor3s(state, false);
}

// Baseline: the same window paused for three seconds, nothing asked.
void idle_pause_3s(benchmark::State &state)
{
    const ChatClient &chat = chatClient();
    BenchSupport::BusConsole console(Fetch::Segments);
    double brimlowCpu = 0;
    double chatCpu = 0;
    for (auto _ : state) {
        const double brimlowBefore = processorSeconds();
        const double chatBefore = processorSeconds(chat.processId);
        state.SetIterationTime(BenchSupport::longestUnanswered([] { modUtil::PauseSeconds(kBusySeconds); }));
        brimlowCpu = processorSeconds() - brimlowBefore;
        chatCpu = processorSeconds(chat.processId) - chatBefore;
    }
    state.counters["brimlow_cpu_s"] = brimlowCpu;
    state.counters["chatclient_cpu_s"] = chatCpu;
}

} // namespace

BENCHMARK(grep_F_c)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(make_sealed_file)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(make_segments)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(read_sealed_file)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_segments)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_segments_nobody_new)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_segments_unanswered)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_files)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_files_nobody_new)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_files_unanswered)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_answers)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_segments_peak_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_files_peak_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(get_regs_answers_peak_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idle_pause_3s)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(busy_3s_waiting)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(busy_3s_asking_at_once)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const std::string grep = "grep_F_c/manual_time";
    BenchSupport::compare("make_sealed_file/real_time", grep);
    BenchSupport::compare("make_segments/real_time", grep);
    BenchSupport::compare("read_sealed_file/real_time", grep);
    BenchSupport::compare("get_regs_segments/real_time", grep, 10.0);
    BenchSupport::compare("get_regs_segments_nobody_new/real_time", grep, 5.0);
    BenchSupport::compare("get_regs_files/real_time", grep, 20.0);
    BenchSupport::compare("get_regs_files_nobody_new/real_time", grep);
    BenchSupport::compare("get_regs_answers/real_time", grep, 20.0);
    BenchSupport::compare("busy_3s_waiting/iterations:1/manual_time", "idle_pause_3s/iterations:1/manual_time");
    BenchSupport::compare("busy_3s_asking_at_once/iterations:1/manual_time", "idle_pause_3s/iterations:1/manual_time");
    return BenchSupport::run(argc, argv);
}
