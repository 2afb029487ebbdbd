#include "CommandLine.h"

#include "bus/ChatClientBus.h"
#include "chatwindow/ChatClientIcon.h"
#include "chatwindow/ChatClientWindow.h"
#include "network/NetworkRoom.h"
#include "practice/PracticeClock.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "text/Codepage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace {

// The installed command's name, which --version, the window's class and every message use;
// the build's own file keeps its short name.
constexpr char kProgram[] = "brimlow-chatclient";

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setOrganizationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIMLOW_VERSION));
}

std::optional<CommandLine::Options> readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    CommandLine::Result commandLine = CommandLine::read(parser, arguments);
    if (commandLine.error) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, qPrintable(*commandLine.error), kProgram);
        return std::nullopt;
    }
    return std::move(commandLine.options);
}

// --help and --version only print: they are answered before the window's application exists,
// so they work also where there is no display.
bool asksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--help" || argument == "-h" || argument == "-?" || argument == "--help-all" ||
            argument == "--version" || argument == "-v")
            return true;
    }
    return false;
}

// Beside the console rather than under it, also on a display without a window manager to
// place the two. The console keeps the screen's top left corner and opens its door-prize
// column to the right of its narrow one, over whatever is there (it stays on top): clear of
// that too where the screen is wide enough, so the log stays in sight while prizes are drawn.
void placeBesideTheConsole(QWidget &window)
{
    constexpr int kBesideNarrowConsole = 280;
    constexpr int kBesideWideConsole = 520;
    const QRect screen = window.screen()->availableGeometry();
    const int left =
        screen.width() >= kBesideWideConsole + window.width() ? kBesideWideConsole : kBesideNarrowConsole;
    window.move(screen.left() + left, screen.top());
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        nameTheProgram();
        // Prints and ends the program, unless the command line has a mistake to tell first.
        readCommandLine(QCoreApplication::arguments());
        return 2;
    }
    QApplication app(argc, argv);
    nameTheProgram();
    // The same picture and desktop entry as its menu entry, so the desktop's task bar groups the
    // window with it and tells it from the console.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.brimlow.ChatClient"));
    QApplication::setWindowIcon(ChatClientIcon::icon());
    // Every window and box of the chat client in the face its window is laid out in, asked for
    // by name: a minimal install's "sans-serif" can be a monospaced face.
    QApplication::setFont(ChatClientWindow::layoutFont());
    // Read once the application has taken its own options (-platform, -display, ...) out.
    const std::optional<CommandLine::Options> options = readCommandLine(QApplication::arguments());
    if (!options)
        return 2;

    // Every text of the room crosses the bus as Windows-1252: without that codec every line
    // would go out empty.
    if (!Codepage::isAvailable()) {
        std::fprintf(stderr, "%s: this system's Qt has no Windows-1252 text codec, which the room's "
                             "8-bit texts need\n",
                     kProgram);
        return 1;
    }

    ChatRoom room;
    FaultPlan faults;
    ChatService service(room, faults);
    PracticeClock practiceClock;
    PracticeRoom practice(room, service, practiceClock);
    ChatClientBus bus(service, room, faults, practice);
    if (const auto problem = bus.publish()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(*problem));
        return 1;
    }

    NetworkRoom network(room, service);
    ChatClientWindow window(room, service, faults);
    window.addPracticeRoom(practice);
    window.addNetworkRoom(network, options->network.value_or(NetworkSettings{}));
    if (options->network)
        network.join(*options->network);
    placeBesideTheConsole(window);
    window.show();
    if (options->practice)
        practice.add(options->practice->players, options->practice->seed);
    return QApplication::exec();
}
