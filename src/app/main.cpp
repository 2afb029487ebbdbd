#include "chat/BusChatClient.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"
#include "console/frmBrimlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));
    // The console's colours are palette colours, which this style paints as given everywhere.
    QApplication::setStyle(QStringLiteral("Fusion"));

    BusChatClient chatClient;
    WidgetMessageBoxes messageBoxes;
    WidgetFileDialogs fileDialogs;
    frmBrimlow window(chatClient, messageBoxes, fileDialogs);
    if (!window.Load())
        return 1;
    window.show();
    return QApplication::exec();
}
