#pragma once

#include "chat/BusChatClient.h"
#include "console/RegistrationWalkers.h"
#include "console/frmBrimlow.h"
#include "support/InProcessChatClient.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the benchmark programs share: the chat logs they walk, the window they drive, and the
// ratios of each benchmark to its baseline measured in the same run.
namespace BenchSupport {

// A chat log of `lines` lines of about 100 bytes: room chatter, host lines of Ann with the
// start marker every so often (`markers` in all), old registrations between them, and after
// the last marker `registrations` new ones, each followed by a line of chatter.
struct LogShape
{
    int lines;
    int markers;
    int registrations;
};
QStringList chatLog(const LogShape &shape);

// The name of player number n; numbers sort as their names do.
QString playerName(int n);

// The lists as plain name sets, so a figure is the walk's own and not the list controls'.
class NameSets : public RegistrationWalkers::CollectorLists
{
public:
    bool IsInList(const QString &name, RegistrationWalkers::Roster list) const override;
    void AddSorted(RegistrationWalkers::Roster list, const QString &name) override;
    qsizetype size(RegistrationWalkers::Roster list) const;
    void clear();

private:
    std::array<QSet<QString>, 5> sets_;
};

// Message boxes that only print a notice on the standard error, and file dialogs that are
// always cancelled: a benchmark's window asks nobody anything.
class QuietBoxes : public MessageBoxes
{
public:
    void information(QWidget *, const QString &, const QString &) override {}
    void critical(QWidget *, const QString &, const QString &) override {}
    bool question(QWidget *, const QString &, const QString &) override { return false; }
    void notice(QWidget *, const QString &title, const QString &text) override;
    void updateNotice(QWidget *parent, const QString &title, const QString &text) override
    {
        notice(parent, title, text);
    }
};

class NoDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// The real host window on the in-process chat client, started up, its snapshot written into
// a data folder of the run's own, with the host name already learned.
class Console
{
public:
    // With the record not kept, the window writes no game record.
    explicit Console(frmBrimlow::Record record = frmBrimlow::Record::Kept);
    ~Console();
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    InProcessChatClient chat;
    BrimlowControls &ui() { return window_->ui; }
    // Clicks Get Regs as the host does (enabling it first, as New Game would have).
    void getRegs();
    // Clicks the game's Draw Name as the host does.
    void drawName();
    // Writes the lists as the recovery snapshot; recover() clicks File > Recover Game.
    static void writeSnapshot(const QStringList &players, const QStringList &draw);
    void recover();
    // The snapshot's path, for a file to read.
    static QString snapshotPath();

private:
    QuietBoxes boxes_;
    NoDialogs dialogs_;
    std::unique_ptr<frmBrimlow> window_;
};

// The real window on Brimlow's bus client, connected to the chat client on the session bus,
// the log handed over as sealed files (`files`) or in the answer. With a host name, the
// window knows it already; with none, it learns it as at a start.
class BusConsole
{
public:
    // How Brimlow asks for the log: as the chat client's shared segments (the way it asks
    // first), as one sealed file (a chat client that keeps no segments), or in the answer.
    enum class Fetch { Segments, OneFile, InAnswers };

    explicit BusConsole(Fetch fetch = Fetch::Segments, const QString &hostName = QStringLiteral("Ann"));
    ~BusConsole();
    BusConsole(const BusConsole &) = delete;
    BusConsole &operator=(const BusConsole &) = delete;

    BrimlowControls &ui() { return window_->ui; }
    void clearLists();
    // Clicks Get Regs as the host does (enabling it first, as New Game would have).
    void getRegs();

private:
    BusChatClient bus_;
    QuietBoxes boxes_;
    NoDialogs dialogs_;
    std::unique_ptr<frmBrimlow> window_;
};

// The longest time between two ticks of a timer of the window's thread that is meant to fire
// every 2 ms, while `during` runs, in seconds: how long the window went without answering.
double longestUnanswered(const std::function<void()> &during);

// Wall time of `grep -F -c <pattern> <file>`, the baseline of the walks.
double grepSeconds(const QString &pattern, const QString &file);

// Peak resident memory since the last resetPeak(), and the resident memory now, in bytes.
void resetPeak();
qint64 peakResident();
qint64 resident();

// Benchmark `name` is compared with benchmark `baseline` of the same run: after the run the
// ratio of their times per iteration is printed. `target` is the ratio aimed at (0: none).
void compare(const std::string &name, const std::string &baseline, double target = 0.0);
// The same, and the benchmark's own time per iteration is held against `limitSeconds`.
void compareUnder(const std::string &name, const std::string &baseline, double limitSeconds);

// Sets up the program's environment (offscreen windows, a data folder of the run's own),
// runs the benchmarks asked for and prints the ratios, then `beforeEnd` while the application
// still runs (to end what the benchmarks kept between them). Returns the exit status.
int run(int argc, char **argv, const std::function<void()> &beforeEnd = {});

} // namespace BenchSupport
