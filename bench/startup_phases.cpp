// Where Brimlow's start-up time goes: main()'s steps one by one, timed from the start of
// the process, up to the first expose of the window (its mapping), then the program ends.
// Against the same steps with an empty window, whose times are the floor. Run on a display
// with the chat client on the bus (bench/startup.sh phases).
//
//   startup_phases [empty]

#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "console/frmBrimlow.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"

#include "window/ApplicationStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Milliseconds since the process started, from the kernel's start time of the process.
double sinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22)
            startTicks = std::stoull(field);
    }
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return (uptime - double(startTicks) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

class ExposeWatch : public QObject
{
public:
    std::function<void()> onExpose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && onExpose) {
            onExpose();
            onExpose = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    QElapsedTimer clock;
    clock.start();
    const double atMain = sinceProcessStart();
    auto mark = [&](const char *what) {
        std::printf("%-34s %7.1f ms\n", what, atMain + double(clock.nsecsElapsed()) / 1e6);
    };
    mark("main() reached (libraries loaded)");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlow"));
    QApplication::setOrganizationName(QStringLiteral("Brimlow"));
    mark("QApplication");
    ApplicationStyle::install();
    mark("style");

    BusChatClient chatClient;
    WidgetMessageBoxes messageBoxes;
    WidgetFileDialogs fileDialogs;
    std::unique_ptr<QMainWindow> window;
    if (empty) {
        window = std::make_unique<QMainWindow>();
        window->resize(252, 369);
        mark("empty window built");
        if (modDAPI::Connect(chatClient, QStringLiteral("startup_phases")) != 0)
            return 1;
    } else {
        auto brimlow = std::make_unique<frmBrimlow>(chatClient, messageBoxes, fileDialogs);
        mark("frmBrimlow built (controls)");
        if (!brimlow->Load())
            return 1;
        window = std::move(brimlow);
    }
    mark("Load (the bus call)");
    ExposeWatch watch;
    watch.onExpose = [&] {
        mark("first expose (mapped)");
        QTimer::singleShot(0, &app, [&] {
            mark("first paint done");
            QApplication::quit();
        });
    };
    // The native window exists once asked for; its expose is its mapping.
    window->winId();
    window->windowHandle()->installEventFilter(&watch);
    window->show();
    mark("show");
    return QApplication::exec();
}
