// The start-up baselines, one program under two names:
// - empty_window: an empty main window of Brimlow's start size (252 x 369 pixels), built as
//   Brimlow is built and set up as its main() sets itself up, with the one bus call Brimlow
//   makes before its window is shown (connecting to the chat client);
// - text_window: the same window with a menu bar of one menu and a line of text in each font
//   Brimlow's window shows at start (frame captions, buttons and check boxes, the names in the
//   lists). What it costs over the empty window is what any window showing Brimlow's text pays
//   to load its fonts, before a control is made.

#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "window/ApplicationStyle.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

void showBrimlowsFonts(QMainWindow &window)
{
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *client = new QWidget(&window);
    auto *lines = new QVBoxLayout(client);
    for (const QFont &font : {WindowLook::captionFont(), WindowLook::plainFont(), WindowLook::chatFont()}) {
        auto *line = new QLabel(QStringLiteral("Players"), client);
        line->setFont(font);
        lines->addWidget(line);
    }
    window.setCentralWidget(client);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));
    ApplicationStyle::install();
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();

    BusChatClient chatClient;
    QMainWindow window;
    window.setWindowTitle(name);
    if (name == QStringLiteral("text_window"))
        showBrimlowsFonts(window);
    window.resize(252, 369);
    if (modDAPI::Connect(chatClient, name) != 0)
        return 1;
    window.show();
    return QApplication::exec();
}
