#include "core/ChatClientBus.h"
#include "core/ChatClientWindow.h"
#include "core/ChatRoom.h"
#include "core/ChatService.h"
#include "core/FaultPlan.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chatclient"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));

    ChatRoom room;
    FaultPlan faults;
    ChatService service(room, faults);
    ChatClientBus bus(service, room, faults);
    if (const auto problem = bus.publish()) {
        std::fprintf(stderr, "chatclient: %s\n", qPrintable(*problem));
        return 1;
    }

    ChatClientWindow window(room, service, faults);
    // Beside the console's narrow column rather than under it, also on a display without a
    // window manager to place the two.
    window.move(280, 0);
    window.show();
    return QApplication::exec();
}
