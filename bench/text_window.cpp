// The second start-up baseline: the empty window of empty_window.cpp, with a menu bar of one
// menu and a line of text in each font Brimlow's window shows at start (frame captions,
// buttons and check boxes, the names in the lists). What it costs over the empty window is
// what any window showing Brimlow's text pays to load its fonts, before a control is made.

#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "window/ApplicationStyle.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));
    ApplicationStyle::install();

    BusChatClient chatClient;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Text window"));
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *client = new QWidget(&window);
    auto *lines = new QVBoxLayout(client);
    for (const QFont &font : {WindowLook::captionFont(), WindowLook::plainFont(), WindowLook::chatFont()}) {
        auto *line = new QLabel(QStringLiteral("Players"), client);
        line->setFont(font);
        lines->addWidget(line);
    }
    window.setCentralWidget(client);
    window.resize(252, 369);
    if (modDAPI::Connect(chatClient, QStringLiteral("text_window")) != 0)
        return 1;
    window.show();
    return QApplication::exec();
}
