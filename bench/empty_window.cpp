// The start-up baseline: an empty main window of Brimlow's start size (252 x 369 pixels),
// built as Brimlow is built and set up as its main() sets itself up, with the one bus call
// Brimlow makes before its window is shown (connecting to the chat client).

#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "window/ApplicationStyle.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));
    ApplicationStyle::install();

    BusChatClient chatClient;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(252, 369);
    if (modDAPI::Connect(chatClient, QStringLiteral("empty_window")) != 0)
        return 1;
    window.show();
    return QApplication::exec();
}
