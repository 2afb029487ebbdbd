#include "core/ChatClientBus.h"
#include "core/ChatClientWindow.h"
#include "core/ChatRoom.h"
#include "core/ChatService.h"
#include "core/CommandLine.h"
#include "core/FaultPlan.h"
#include "core/NetworkRoom.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <optional>

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("chatclient"));
    QCoreApplication::setOrganizationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIMLOW_VERSION));
}

// Read before the window's application exists, so that --help, --version and a mistake on the
// command line are answered also where there is no display.
std::optional<CommandLine::Options> readCommandLine(int argc, char *argv[])
{
    QCoreApplication textOnly(argc, argv);
    nameTheProgram();
    QCommandLineParser parser;
    CommandLine::Result commandLine = CommandLine::read(parser, QCoreApplication::arguments());
    if (commandLine.error) {
        std::fprintf(stderr, "chatclient: %s\nTry 'chatclient --help'.\n", qPrintable(*commandLine.error));
        return std::nullopt;
    }
    return std::move(commandLine.options);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<CommandLine::Options> options = readCommandLine(argc, argv);
    if (!options)
        return 2;
    QApplication app(argc, argv);
    nameTheProgram();

    ChatRoom room;
    FaultPlan faults;
    ChatService service(room, faults);
    ChatClientBus bus(service, room, faults);
    if (const auto problem = bus.publish()) {
        std::fprintf(stderr, "chatclient: %s\n", qPrintable(*problem));
        return 1;
    }

    NetworkRoom network(room, service);
    ChatClientWindow window(room, service, faults);
    window.addNetworkRoom(network, options->network.value_or(NetworkSettings{}));
    if (options->network)
        network.join(*options->network);
    // Beside the console's narrow column rather than under it, also on a display without a
    // window manager to place the two.
    window.move(280, 0);
    window.show();
    return QApplication::exec();
}
