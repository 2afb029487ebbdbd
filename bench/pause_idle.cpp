// How much processor time a PauseSeconds uses: the window must stay idle while a pause waits,
// not spin. Runs one pause on the real clock (10 seconds unless told otherwise) and prints the
// processor time it used as a share of one core.
//
//   pause_idle [seconds]

#include "chat/modUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

// User and system time of this process so far, in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1.0e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: pause_idle [seconds > 0]\n");
        return 2;
    }

    QElapsedTimer wall;
    const double processorBefore = processorSeconds();
    wall.start();
    modUtil::PauseSeconds(seconds);
    const double wallSeconds = double(wall.nsecsElapsed()) / 1.0e9;
    const double processorUsed = processorSeconds() - processorBefore;

    std::printf("PauseSeconds(%g): %.3f s on the wall clock, %.4f s of processor time, %.4f%% of one core\n",
                seconds, wallSeconds, processorUsed, 100.0 * processorUsed / wallSeconds);
    return 0;
}
