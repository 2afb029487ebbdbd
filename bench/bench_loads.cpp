// Loading a theme, a macro bank and a prize catalogue whose every text is as long as a file may
// hold it, one line without a blank (the hardest for a box to lay out), against the same load
// of a file of ordinary texts. Besides the time of a whole load, each benchmark reports the
// longest time the window went without handling an event during it (longest_gap_ms): that is
// what the host feels, and it must stay well under a tenth of a second.

#include "BenchSupport.h"

#include "rolls/frmCustom.h"
#include "window/BrimlowControls.h"
#include "support/ConsoleFixture.h"
#include "text/QuotedItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

enum class Kind { Theme, Macros, Prizes };

// Text n of a file; `round` makes each round's texts new to the boxes, which keep a text they
// already hold without laying it out again.
QString text(bool longest, int n, int round)
{
    n += round;
    if (!longest)
        return QStringLiteral("%1 - an ordinary line\r\nand a second one").arg(n);
    QString line;
    for (qsizetype i = 0; i < QuotedItems::kMaxTextLength; ++i)
        line += QChar(u'a' + static_cast<char16_t>((i + n) % 26));
    return line;
}

QByteArray fileOf(Kind kind, bool longest, int round)
{
    QStringList items;
    if (kind == Kind::Theme) {
        items << QStringLiteral("Theme Name") << QStringLiteral("Bench");
        for (const char *side : {"Attack", "Defend"}) {
            for (int n = 1; n <= 6; ++n)
                items << QStringLiteral("%1 %2").arg(QLatin1String(side)).arg(n) << text(longest, n, round);
        }
    } else {
        const int count = kind == Kind::Macros ? 20 : 14;
        for (int i = 0; i < count; ++i)
            items << text(longest, i, round);
    }
    return QuotedItems::encode(items);
}

// The longest stretch between two turns of the event loop while `work` runs.
double longestGapMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    clock.start();
    work();
    // The paint after the load belongs to it too.
    QCoreApplication::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return static_cast<double>(longest) / 1e6;
}

void load(benchmark::State &state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const bool longest = state.range(1) != 0;
    ConsoleFixture f;
    QDir().mkpath(ConsoleFixture::dataFolder());
    QStringList paths;
    for (int round = 0; round < 2; ++round) {
        paths << ConsoleFixture::dataFolder() + QStringLiteral("/bench%1").arg(round);
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(fileOf(kind, longest, round)) < 0) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
    auto *editor = f.window->findChild<frmCustom *>();
    if (kind == Kind::Theme)
        editor->ShowEditor();
    double gap = 0.0;
    qsizetype round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.dialogs.answers = {paths[round++ % 2]};
        state.ResumeTiming();
        gap = std::max(gap, longestGapMs([&] {
            if (kind == Kind::Theme)
                editor->LoadTheme->click();
            else if (kind == Kind::Macros)
                f.ui().mnuMacrosLoad->trigger();
            else
                f.ui().mnuDPLoad->trigger();
        }));
    }
    if (!f.boxes.shown.isEmpty())
        state.SkipWithError("the load was refused");
    state.counters["longest_gap_ms"] = gap;
}

} // namespace

BENCHMARK(load)->ArgNames({"kind", "longest"})->ArgsProduct({{0, 1, 2}, {0, 1}})->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    for (const char *kind : {"0", "1", "2"})
        BenchSupport::compare(std::string("load/kind:") + kind + "/longest:1/real_time",
                              std::string("load/kind:") + kind + "/longest:0/real_time");
    return BenchSupport::run(argc, argv);
}
