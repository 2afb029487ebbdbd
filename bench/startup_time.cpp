// Time from starting a program to its first window being mapped, on the X display of the
// environment: each program in turn, `rounds` times, the medians printed, and the ratio of the
// first to each of the others (its baselines, measured in the same run).
//
//   startup_time <rounds> <program> <baseline program> [<baseline program>...]
//
// Run through bench/startup.sh, which provides the display, the bus and the chat client.

#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;

    Connection()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &std::free);
        pidAtom = atom ? atom->atom : 0;
        xcb_flush(c);
    }
    ~Connection() { xcb_disconnect(c); }
    bool ok() const { return c && !xcb_connection_has_error(c) && pidAtom; }

    std::optional<pid_t> pidOf(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 4)
            return std::nullopt;
        return static_cast<pid_t>(*static_cast<uint32_t *>(xcb_get_property_value(reply.get())));
    }
};

// Seconds from the start of the program to the mapping of a window it owns.
std::optional<double> timeToMapped(Connection &x, const char *program)
{
    using Clock = std::chrono::steady_clock;
    char *const argv[] = {const_cast<char *>(program), nullptr};
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return std::nullopt;
    std::optional<double> seconds;
    while (!seconds) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(x.c), &std::free);
        if (!event)
            break;
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
        if (!map->override_redirect && x.pidOf(map->window) == pid)
            seconds = std::chrono::duration<double>(Clock::now() - started).count();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_time <rounds> <program> <baseline program> [<baseline program>...]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    Connection x;
    if (!x.ok()) {
        std::fprintf(stderr, "startup_time: no X display\n");
        return 1;
    }
    const std::vector<const char *> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    // Taken in turn, so that a slower moment of the machine falls on all of them.
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const std::optional<double> seconds = timeToMapped(x, programs[i]);
            if (!seconds) {
                std::fprintf(stderr, "startup_time: %s showed no window\n", programs[i]);
                return 1;
            }
            times[i].push_back(*seconds);
        }
    }
    const double measured = median(times[0]);
    std::printf("%-40s %8.1f ms (median of %d)\n", programs[0], measured * 1e3, rounds);
    for (size_t i = 1; i < programs.size(); ++i) {
        const double baseline = median(times[i]);
        std::printf("%-40s %8.1f ms   ratio %.2f\n", programs[i], baseline * 1e3, measured / baseline);
    }
    return 0;
}
