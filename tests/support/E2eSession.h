#pragma once

#include "support/ChatClientControl.h"
#include "support/WaitLimits.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>


// Both programs side by side, driven as a person would drive them. For tests that run under
// dbus-run-session (tests/e2e_*.cpp): start() brings up a display of its own (Xvfb), the
// `chatclient` program, waits until it owns its name on the private bus, then starts the
// `brimlow` program and waits for its window "Brimlow v1.7". Brimlow is clicked with xdotool
// on that display; the players speak through the chat client's control surface, where the
// chat log is read. Brimlow gets an empty home and data folder of its own.
//
//     E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
//     QVERIFY2(session.start(), qPrintable(session.error()));
//     session.clickButton(QStringLiteral("Command2"));                 // New Game
//     session.chat().espHost(QStringLiteral("Bob"), QStringLiteral("$"));
//     QVERIFY(session.chat().waitForLogLine(QStringLiteral("ESP from Bob: $")));
//     session.chooseMenu(QStringLiteral("Settings"), QStringLiteral("AutoReg"));
//
// Every method that can fail returns false and leaves the reason in error(). A missing Xvfb,
// xdotool or ImageMagick `import` makes start() fail with a message that says what to install.
// The destructor ends Brimlow, the chat client and the display.
class E2eSession
{
public:
    // The two programs to start (a test has their paths as BRIMLOW_BINARY and CHATCLIENT_BINARY).
    E2eSession(QString brimlowBinary, QString chatClientBinary);
    ~E2eSession();
    E2eSession(const E2eSession &) = delete;
    E2eSession &operator=(const E2eSession &) = delete;

    // Before start(): a window manager on the display (openbox), as on a desktop, and
    // environment variables for both programs (QT_SCALE_FACTOR, accessibility, ...).
    void useWindowManager() { windowManager_ = true; }
    void setProgramVariable(const QString &name, const QString &value) { extraVariables_.insert(name, value); }

    bool start();
    // What the chat client is started with (before start()): none for the practice room,
    // or the network options to join an IRC channel.
    void setChatClientArguments(QStringList arguments) { chatClientArguments_ = std::move(arguments); }
    // What Brimlow is started with (before start()): nothing unless set.
    void setBrimlowArguments(QStringList arguments) { brimlowArguments_ = std::move(arguments); }
    // Only the display and Brimlow, with no chat client on the bus: true once Brimlow shows a
    // window under its caption (at start-up without a chat client, that is its error box).
    bool startBrimlowAlone();
    QString error() const { return error_; }

    // --- Brimlow's window, clicked where its controls are drawn ---

    // A control of the window's inventory by its name: "Command2", "Command10(3)",
    // "cmdCommunicate(9)", "Rules(10)", "DPSelect(0)", "Check4", "lstAvatars", ... Clicked in
    // its middle with the left button, or at `at` (pixels inside the control) with `button`
    // (1 left, 3 right: the lists' pop-up menus open on the right button).
    bool clickButton(const QString &name);
    bool clickControl(const QString &name, QPoint at, int button = 1);
    // A menu entry by the captions a person reads: chooseMenu("Settings", "AutoReg"),
    // chooseMenu("Settings", "Delay", "1.5"), chooseMenu("DP Draw"). Menus are opened with a
    // click and walked with the arrow keys, which pass over separators and disabled entries:
    // only entries that are enabled can be chosen.
    bool chooseMenu(const QString &menu, const QString &entry = {}, const QString &subEntry = {});
    // Typing and keys go to the window that has the keyboard (a dialog that Brimlow opened,
    // for example). Keys are xdotool's names: "Return", "Escape", "Tab".
    bool typeText(const QString &text);
    bool pressKey(const QString &key);
    // Waits until the window called `title` holds the keyboard: a dialog's window is on the
    // display before it takes keys, and keys typed before then are lost.
    bool waitForKeyboardIn(const QString &title, int timeoutMs = kPatientMs);
    // What Brimlow's window shows now; and a picture of the whole display, for a person.
    QImage screenshot();
    bool saveScreenshotOfDisplay(const QString &path);
    // Brimlow still running; and waiting for it to end (after File > Exit, say).
    bool brimlowRunning() const;
    // Brimlow killed as a crash would end it (no chance to save), then started again beside the
    // same chat client; true once the new window shows (Brimlow connects before it shows).
    bool crashAndRestartBrimlow();
    bool waitForBrimlowToEnd(int timeoutMs = 10000);
    int brimlowExitCode() const;

    // Brimlow's window as the display knows it (an X window id in decimal), the display's name,
    // and a tool run on that display: its standard output in `output`, false when it fails.
    QString brimlowWindowId() const { return brimlowWindow_; }
    QString display() const { return display_; }
    bool runOnDisplay(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);

    // --- The players and the chat client, through its control surface ---

    // The players speak, faults are set and the log is read here; its failures are reported
    // in error() as well.
    ChatClientControl &chat() { return chat_; }

    // Where the controls are found: the menu bar's height and the client area's left edge in
    // Brimlow's window, in pixels (learned from the first screenshot).
    int menuBarHeight() const { return menuBarHeight_; }

private:
    bool fail(const QString &why);
    bool prepare();
    bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                 int timeoutMs = 10000);
    bool xdotool(const QStringList &arguments, QByteArray *output = nullptr);
    bool pointAndClick(QPoint inWindow, int button);
    bool startDisplay();
    bool startWindowManager();
    int scaled(int pixels) const;
    bool startChatClient();
    bool launchBrimlow();
    bool startBrimlow();
    bool findControlsOrigin();
    QProcessEnvironment programEnvironment() const;

    QString brimlowBinary_;
    QString chatClientBinary_;
    QStringList chatClientArguments_;
    QStringList brimlowArguments_;
    QString error_;
    QTemporaryDir home_;
    QString display_;
    QProcess xvfb_;
    QProcess openbox_;
    bool windowManager_ = false;
    QProcessEnvironment extraVariables_;
    QProcess chatClient_;
    QProcess brimlow_;
    QString brimlowWindow_;
    QString chatClientWindow_;
    int menuBarHeight_ = 0;
    int clientLeft_ = 0;
    ChatClientControl chat_;
};
