/*
 * Runs a set of benchmarks against windows the code drives itself, then prints how each one's time
 * compares with a baseline from the same run. Pairs registered through compare() or compareUnder()
 * wait in one shared list; the reporter collects seconds per iteration while the benchmarks run,
 * and printRatios() joins the two by name afterwards. Registration therefore has to come before
 * run(). The rest supplies what the benchmarks measure with: a generated chat log, two window
 * fixtures that reset the chat link's state before and after use, and probes for memory, event
 * loop gaps and grep.
 */
#include "BenchSupport.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "files/DataFolder.h"
#include "files/ListFileStore.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

extern char **environ;

namespace BenchSupport {

namespace {

// A zero target or limitSeconds means that figure is not judged: the row is still printed, only
// without the verdict.
struct Comparison
{
    std::string name;
    std::string baseline;
    double target;
    double limitSeconds = 0.0;
};

std::vector<Comparison> &comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

// Keeps the time per iteration of every run, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            if (run.run_type == Run::RT_Iteration) {
                // Kept in seconds whatever unit the benchmark displays. Runs that share a name
                // overwrite each other, so the last one reported counts unless a median follows
                // under the same key.
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            } else if (run.aggregate_name == "median") {
                // Repeated (--benchmark_repetitions, best with
                // --benchmark_enable_random_interleaving on a busy machine): the median round,
                // under the name without the repetitions.
                benchmark::BenchmarkName name = run.run_name;
                name.repetitions.clear();
                // The adjusted time is in the run's display unit, so it is divided back to
                // seconds: 12.5 ms / 1000 = 0.0125.
                seconds_[name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        bool header = false;
        for (const Comparison &c : comparisons()) {
            const auto name = seconds_.find(c.name);
            const auto baseline = seconds_.find(c.baseline);
            // A pair is left out when either side was filtered away or failed, as there is no
            // ratio to give.
            if (name == seconds_.end() || baseline == seconds_.end())
                continue;
            if (!header) {
                std::printf("\n%-52s %-36s %10s %10s %8s\n", "benchmark", "baseline (same run)", "ms", "base ms",
                            "ratio");
                header = true;
            }
            // For example 0.045 s against 0.005 s prints 45.00, 5.00 and 9.00, which meets a
            // target of 10.
            const double ratio = name->second / baseline->second;
            std::printf("%-52s %-36s %10.2f %10.2f %8.2f", c.name.c_str(), c.baseline.c_str(), name->second * 1e3,
                        baseline->second * 1e3, ratio);
            if (c.target > 0.0)
                std::printf("  (target under %.1f: %s)", c.target, ratio < c.target ? "met" : "NOT met");
            if (c.limitSeconds > 0.0)
                std::printf("  (target under %.0f ms: %s)", c.limitSeconds * 1e3,
                            name->second < c.limitSeconds ? "met" : "NOT met");
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> seconds_;
};

// Returns bytes, or -1 if the file can't be read or has no such field. The field is passed with
// its colon: "VmRSS:   1234 kB" is cut to "1234 kB", then to 1234, and times 1024 gives 1263616.
qint64 statusField(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

namespace {
// The result indexes an array of five sets without a bounds check, so a roster's value must lie
// between 0 and 4.
std::size_t indexOf(RegistrationWalkers::Roster list)
{
    return static_cast<std::size_t>(list);
}
} // namespace

bool NameSets::IsInList(const QString &name, RegistrationWalkers::Roster list) const
{
    // Names are lowercased here and in AddSorted(), which makes the lookup ignore case; both must
    // change together.
    return sets_[indexOf(list)].contains(name.toLower());
}

void NameSets::AddSorted(RegistrationWalkers::Roster list, const QString &name)
{
    // A set keeps no order and drops a name it already holds, so size() counts distinct names.
    sets_[indexOf(list)].insert(name.toLower());
}

qsizetype NameSets::size(RegistrationWalkers::Roster list) const
{
    return sets_[indexOf(list)].size();
}

void NameSets::clear()
{
    for (QSet<QString> &set : sets_)
        set.clear();
}

QString playerName(int n)
{
    // Pads to six digits: 42 becomes Player000042. Names sort like their numbers up to 999999; a
    // seventh digit would break that.
    return QStringLiteral("Player%1").arg(n, 6, 10, QLatin1Char('0'));
}

QStringList chatLog(const LogShape &shape)
{
    const QString padding = QStringLiteral(" and the dice roll on through the evening, with tales of games long past"
                                           " and of prizes won, again");
    QStringList lines;
    lines.reserve(shape.lines);
    // The last marker plus two lines for each registration. A shape with fewer lines than this
    // gets no head, and the log comes out longer than asked.
    const int tailLines = shape.registrations * 2 + 1;
    const int headLines = std::max(shape.lines - tailLines, 0);
    // With 200000 lines, 1000 markers and 20 registrations, the tail is 41 lines and the head
    // 199959, so every 199th head line is a marker, 1004 of them. The inner max avoids dividing by
    // zero markers, the outer one a zero step in the modulo below.
    const int everyMarker = std::max(headLines / std::max(shape.markers, 1), 1);
    for (int i = 0; i < headLines; ++i) {
        if (i % everyMarker == everyMarker - 1)
            lines << QStringLiteral("Ann: *** Starting Brimlow ***");
        else if (i % 7 == 3)
            lines << QStringLiteral("ESP from Old%1: $").arg(i);
        else
            lines << QStringLiteral("Talker%1: line %2").arg(i % 97).arg(i) + padding;
    }
    lines << QStringLiteral("Ann: *** Starting Brimlow ***");
    for (int i = 0; i < shape.registrations; ++i) {
        lines << QStringLiteral("ESP from %1: $").arg(playerName(i));
        lines << QStringLiteral("Talker%1: cheering for player %2").arg(i % 97).arg(i) + padding;
    }
    return lines;
}

void QuietBoxes::notice(QWidget *, const QString &title, const QString &text)
{
    std::fprintf(stderr, "notice: %s: %s\n", qPrintable(title), qPrintable(text));
}

Console::Console(frmBrimlow::Record record)
{
    modDAPI::Reset();
    modUtil::ResetPauses();
    window_ = std::make_unique<frmBrimlow>(chat, boxes_, dialogs_, nullptr, record);
    if (!window_->Load())
        std::abort();
    window_->show();
    // The same name chatLog() gives the speaker of its marker lines.
    window_->hostName = QStringLiteral("Ann");
}

Console::~Console()
{
    // The window goes before the state it works on is reset, and before the chat client, boxes and
    // dialogs it was given are destroyed.
    window_.reset();
    modDAPI::Reset();
    modUtil::ResetPauses();
}

void Console::getRegs()
{
    // click() does nothing on a disabled button, so the benchmark would otherwise time an empty
    // call.
    ui().Command1->setEnabled(true);
    ui().Command1->click();
}

void Console::drawName()
{
    ui().Command5->setEnabled(true);
    ui().Command5->click();
}

QString Console::snapshotPath()
{
    return DataFolder::filePath(DataFolder::kRecoveryFile);
}

void Console::writeSnapshot(const QStringList &players, const QStringList &draw)
{
    ListFile::Lists lists;
    lists[ListFile::List::Players] = players;
    lists[ListFile::List::Draw] = draw;
    // Either call returning a true value means failure; the list is not saved if the folder could
    // not be made.
    if (DataFolder::ensureExists() || ListFile::save(snapshotPath(), lists))
        std::abort();
}

void Console::recover()
{
    ui().mnuRecover->trigger();
}

BusConsole::BusConsole(Fetch fetch, const QString &hostName) : bus_(QDBusConnection::sessionBus())
{
    modDAPI::Reset();
    modUtil::ResetPauses();
    window_ = std::make_unique<frmBrimlow>(bus_, boxes_, dialogs_);
    window_->CompleteBuild();
    if (!window_->Load())
        std::abort();
    window_->show();
    window_->hostName = hostName;
    if (fetch == Fetch::OneFile)
        bus_.askForOneFile();
    if (fetch == Fetch::InAnswers)
        bus_.askForLogInAnswers();
}

BusConsole::~BusConsole()
{
    window_.reset();
    modDAPI::Reset();
    modUtil::ResetPauses();
}

void BusConsole::clearLists()
{
    // With the lists empty, the next Get Regs can register the same players again.
    for (QListWidget *list : {ui().lstAvatars, ui().lstDrawn, ui().lstWinners, ui().lstDraw, ui().lstDPWin})
        list->clear();
}

void BusConsole::getRegs()
{
    ui().Command1->setEnabled(true);
    ui().Command1->click();
}

// The timer can tick only when `during` lets this thread's event loop run, so a blocked stretch
// shows up as a long gap. With ticks at 2, 4 and 54 ms and an end at 60 ms, the result is 0.05 s.
double longestUnanswered(const std::function<void()> &during)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    ticks.start(2);
    during();
    // Counts the stretch after the last tick too; if no tick came at all, this is the whole
    // duration.
    longest = std::max(longest, clock.nsecsElapsed() - lastTick);
    return double(longest) / 1e9;
}

double grepSeconds(const QString &pattern, const QString &file)
{
    const QByteArray patternBytes = pattern.toLocal8Bit();
    const QByteArray fileBytes = file.toLocal8Bit();
    char grep[] = "grep";
    char fixed[] = "-F";
    char count[] = "-c";
    char *const argv[] = {grep, fixed, count, const_cast<char *>(patternBytes.constData()),
                          const_cast<char *>(fileBytes.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    // A value that does not read as a normal exit, so a failed spawn ends in -1.0 below.
    int status = -1;
    if (posix_spawnp(&pid, grep, &actions, nullptr, argv, environ) == 0)
        waitpid(pid, &status, 0);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    // grep exits with 1 when no line matches, so a pattern without hits also gives -1.0. The time
    // includes starting the process.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Linux takes "5" as the request to lower the peak (VmHWM) to the current resident size. If
    // the file can't be opened, the earlier peak stays.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

qint64 peakResident()
{
    return statusField("VmHWM:");
}

qint64 resident()
{
    return statusField("VmRSS:");
}

void compare(const std::string &name, const std::string &baseline, double target)
{
    // Both names must be spelled as the reporter sees them, suffixes such as "/real_time"
    // included; a name that matches no run silently drops the row.
    comparisons().push_back({name, baseline, target});
}

void compareUnder(const std::string &name, const std::string &baseline, double limitSeconds)
{
    comparisons().push_back({name, baseline, 0.0, limitSeconds});
}

int run(int argc, char **argv, const std::function<void()> &beforeEnd)
{
    // Offscreen windows, and a data folder of the run's own for the snapshots Get Regs writes.
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    // Both variables must be set before QApplication is constructed, which picks its platform
    // then. A platform already chosen in the environment is kept.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));

    // Takes the flags it knows out of argv, so whatever remains is an unknown argument and ends
    // the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    if (beforeEnd)
        beforeEnd();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
