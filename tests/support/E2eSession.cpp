/*
 * Drives the real Brimlow and chat client on an X display of their own, with command-line tools in
 * place of a hand on mouse and keyboard. start() runs a chain of steps in which later ones use
 * what earlier ones stored: the display name, the window ids and last the controls' origin. Clicks
 * turn a control's place in the layout table into window pixels by adding clientLeft_ and
 * menuBarHeight_, so they need findControlsOrigin() first. A failing step returns false with its
 * reason in error_, the text that chat_ writes to as well.
 */
#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include "text/BusInterface.h"
#include "window/ControlLayout.h"
#include "window/MenuTable.h"
#include "window/Twips.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRect>
#include <QStandardPaths>
#include <QTest>

#include <optional>
#include <vector>

namespace {

constexpr int kStartTimeoutMs = kPatientMs;
constexpr int kLookEveryMs = 50;
// A menu needs a moment to open before keys are sent to it.
constexpr int kMenuOpensMs = 250;
const QString kBrimlowWindowName = QStringLiteral("^Brimlow v1\\.7$");
const QString kChatClientWindowName = QStringLiteral("^Chat client$");
const QString kBrimlowApp = QStringLiteral("brimlow");
// The chat client's window goes beside Brimlow's, which keeps the display's top left corner.
constexpr int kChatClientLeft = 640;

// The control's name in the window's layout table. The macro texts and labels and the prize
// names each lie in one place, one member shown at a time: such an array is named bare
// ("txtLabel"), and its first member's place is the place of all.
std::optional<QString> layoutName(const QString &name)
{
    if (ControlLayout::Holds(name))
        return name;
    const QString first = name + QStringLiteral("(0)");
    const QString second = name + QStringLiteral("(1)");
    // An array whose first two members lie apart is refused under its bare name, since the name
    // alone would not say which member to click.
    if (ControlLayout::Holds(first) && ControlLayout::Holds(second) &&
        ControlLayout::PlaceOf(first) == ControlLayout::PlaceOf(second))
        return first;
    return std::nullopt;
}

const QString kDpDraw = QStringLiteral("DP Draw");

// The gap between red and blue keeps greys out: (125, 125, 125) passes the first three tests but
// has a gap of 0, while a plain yellow (255, 255, 0) has 255.
bool yellowish(QRgb pixel)
{
    const QColor colour(pixel);
    return colour.red() > 120 && colour.green() > 100 && colour.blue() < 130 && colour.red() - colour.blue() > 80;
}

} // namespace

E2eSession::E2eSession(QString brimlowBinary, QString chatClientBinary)
    : brimlowBinary_(std::move(brimlowBinary)), chatClientBinary_(std::move(chatClientBinary)), chat_(error_)
{
}

E2eSession::~E2eSession()
{
    chat_.close();
    // Brimlow goes first and the display last, so that each program can still reach what it
    // depends on while it shuts down. One that ignores terminate() for 3 seconds is killed.
    for (QProcess *process : {&brimlow_, &chatClient_, &openbox_, &xvfb_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

// Returns false so that a step can end with "return fail(...)". Nothing clears error_ on success:
// a polling loop whose first tries failed leaves their text behind, so go by the return value, not
// by whether the text is empty.
bool E2eSession::fail(const QString &why)
{
    error_ = why;
    return false;
}

bool E2eSession::start()
{
    // The && chain stops at the first failure, which keeps that step's reason in error_. The
    // origin is measured last because it needs a picture of Brimlow's window.
    return prepare() && startDisplay() && startWindowManager() && startChatClient() && startBrimlow() &&
           findControlsOrigin();
}

// Brimlow without a chat client on the bus. The id of the window found is not kept and the origin
// is not measured, so clicks and screenshot() have no target after this start.
bool E2eSession::startBrimlowAlone()
{
    if (!prepare() || !startDisplay() || !startWindowManager() || !launchBrimlow())
        return false;
    QElapsedTimer waited;
    waited.start();
    // xdotool's search ends with an error code when no window matches, so the result of runTool()
    // is itself the answer to whether the window shows.
    while (!runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), kBrimlowWindowName})) {
        // Looked at before the time limit, so that a program that ended early is reported at once
        // and with its exit code.
        if (brimlow_.state() != QProcess::Running)
            return fail(QStringLiteral("Brimlow ended without showing anything, exit code %1").arg(brimlow_.exitCode()));
        if (waited.elapsed() > kStartTimeoutMs)
            return fail(QStringLiteral("Brimlow showed no window"));
        QTest::qWait(kLookEveryMs);
    }
    return true;
}

bool E2eSession::prepare()
{
    const std::pair<const char *, const char *> tools[] = {
        {"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"import", "imagemagick"}};
    for (const auto &[tool, package] : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return fail(QStringLiteral("%1 is missing: the end-to-end tests need the Debian package %2 "
                                       "(scripts/install-deps.sh installs it)")
                            .arg(QString::fromLatin1(tool), QString::fromLatin1(package)));
    }
    if (windowManager_ && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        return fail(QStringLiteral("openbox is missing: the desktop tests need the Debian package openbox "
                                   "(scripts/install-deps.sh installs it)"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus: run the end-to-end tests under dbus-run-session"));
    // startChatClient() knows its program by this name on the bus, so a client already there would
    // be mistaken for the session's own.
    if (bus.interface()->isServiceRegistered(BusInterface::kService))
        return fail(QStringLiteral("a chat client already owns %1 on this bus").arg(BusInterface::kService));
    if (!home_.isValid())
        return fail(QStringLiteral("no temporary folder for Brimlow's home: ") + home_.errorString());
    const QString runtime = home_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // mkpath() creates the folder with the rights the umask leaves; a runtime folder has to be
    // open to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// Starts from the test's own environment, which carries the session bus address, so the programs
// join the same bus as the test. The home and XDG folders point into home_ to keep the user's own
// files out of the run. display_ must be set before this is called.
QProcessEnvironment E2eSession::programEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
    // Inserted last, so a test's own variables win over the ones set above.
    environment.insert(extraVariables_);
    return environment;
}

// Runs a tool to its end and blocks meanwhile. The output is handed over even when the tool
// reports an error, but is left untouched when it does not finish in time.
bool E2eSession::runTool(const QString &program, const QStringList &arguments, QByteArray *output, int timeoutMs)
{
    QProcess tool;
    tool.setProcessEnvironment(programEnvironment());
    tool.start(program, arguments);
    // A program that could not be started also ends up here, since waitForFinished() returns false
    // for it.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(1000);
        return fail(QStringLiteral("%1 %2 did not finish").arg(program, arguments.join(u' ')));
    }
    if (output)
        *output = tool.readAllStandardOutput();
    // Both are checked because the exit code means nothing after a crash.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return fail(QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(u' '), QString::fromLocal8Bit(tool.readAllStandardError())));
    return true;
}

bool E2eSession::runOnDisplay(const QString &program, const QStringList &arguments, QByteArray *output)
{
    return runTool(program, arguments, output);
}

bool E2eSession::xdotool(const QStringList &arguments, QByteArray *output)
{
    return runTool(QStringLiteral("xdotool"), arguments, output);
}

bool E2eSession::startDisplay()
{
    // Xvfb picks a free display itself and tells its number on standard output.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("Xvfb did not start: ") + xvfb_.errorString());
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    // The number may arrive in pieces, and only the line end shows that it is whole: "9" followed
    // by "9\n" must become display :99, not :9.
    while (!said.contains('\n')) {
        if (waited.elapsed() > kStartTimeoutMs || xvfb_.state() != QProcess::Running)
            return fail(QStringLiteral("Xvfb did not open a display: ") + QString::fromLocal8Bit(xvfb_.readAllStandardError()));
        // The result is not needed: after at most 50 ms the loop checks the time limit and the
        // process again.
        xvfb_.waitForReadyRead(kLookEveryMs);
        said += xvfb_.readAllStandardOutput();
    }
    display_ = u':' + QString::fromLatin1(said.trimmed());
    return true;
}

bool E2eSession::startWindowManager()
{
    // Having no window manager counts as success, so that the chain in start() goes on.
    if (!windowManager_)
        return true;
    openbox_.setProcessEnvironment(programEnvironment());
    openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!openbox_.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("openbox did not start: ") + openbox_.errorString());
    // A window manager that has taken the display says so on the root window.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QByteArray said;
        QProcess xprop;
        xprop.setProcessEnvironment(programEnvironment());
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        // The words in the answer decide here: the root window must name the manager's own window.
        if (xprop.waitForFinished(kStartTimeoutMs) && xprop.readAllStandardOutput().contains("window id"))
            return true;
        if (waited.elapsed() > kStartTimeoutMs || openbox_.state() != QProcess::Running)
            return fail(QStringLiteral("openbox did not take the display: ") +
                        QString::fromLocal8Bit(openbox_.readAllStandardError()));
        QTest::qWait(kLookEveryMs);
    }
}

// Turns unscaled pixels into the pixels of the display, cutting fractions off: with a factor of
// 1.5, 120 becomes 180 and 5 becomes 7. A factor that is missing, unreadable or not above zero
// counts as 1.
int E2eSession::scaled(int pixels) const
{
    const double factor = extraVariables_.value(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1")).toDouble();
    return static_cast<int>(pixels * (factor > 0 ? factor : 1.0));
}

bool E2eSession::startChatClient()
{
    chatClient_.setProcessEnvironment(programEnvironment());
    chatClient_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    chatClient_.start(chatClientBinary_, chatClientArguments_);
    if (!chatClient_.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("the chat client did not start: ") + chatClient_.errorString());
    QElapsedTimer waited;
    waited.start();
    QByteArray found;
    // The bus name alone is not enough, since the window is moved below and may show later.
    // Because of the ||, xdotool is not run until the name is there.
    while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(BusInterface::kService) ||
           !runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), kChatClientWindowName},
                    &found)) {
        if (waited.elapsed() > kStartTimeoutMs || chatClient_.state() != QProcess::Running)
            return fail(QStringLiteral("the chat client did not come up on the bus and the display"));
        QTest::qWait(kLookEveryMs);
    }
    // The search prints one window id per line; the first match is taken.
    chatClientWindow_ = QString::fromLatin1(found.split('\n').constFirst());
    // Has to come after the client owns its name and before startBrimlow(), which asks chat_ for
    // the connected programs.
    chat_.open();
    return xdotool({QStringLiteral("windowmove"), chatClientWindow_, QString::number(kChatClientLeft), QStringLiteral("0")});
}

// Returns as soon as the process runs, which says nothing about its window; each caller waits for
// its own sign of readiness.
bool E2eSession::launchBrimlow()
{
    brimlow_.setProcessEnvironment(programEnvironment());
    brimlow_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    brimlow_.start(brimlowBinary_, brimlowArguments_);
    if (!brimlow_.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("Brimlow did not start: ") + brimlow_.errorString());
    return true;
}

bool E2eSession::startBrimlow()
{
    if (!launchBrimlow())
        return false;
    QElapsedTimer waited;
    waited.start();
    QByteArray found;
    for (;;) {
        if (brimlow_.state() != QProcess::Running)
            return fail(QStringLiteral("Brimlow ended at start-up with exit code %1").arg(brimlow_.exitCode()));
        // Both signs are needed: a window without a connection could not play, and a connection
        // without a window could not be clicked.
        if (chat_.programs().contains(kBrimlowApp) &&
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kBrimlowWindowName},
                    &found))
            break;
        if (waited.elapsed() > kStartTimeoutMs)
            return fail(QStringLiteral("Brimlow's window did not show, or Brimlow did not connect to the chat client"));
        QTest::qWait(kLookEveryMs);
    }
    // Taken anew at each start, because a restarted Brimlow has a new window with another id.
    brimlowWindow_ = QString::fromLatin1(found.split('\n').constFirst());
    return true;
}

// kill() leaves Brimlow no chance to save or sign off, as in a real crash. The new process gets
// the same home_, so it finds what the old one had written. The controls' origin is not measured
// again: the values of the first start are taken to hold for the new window.
bool E2eSession::crashAndRestartBrimlow()
{
    brimlow_.kill();
    if (!brimlow_.waitForFinished(kStartTimeoutMs))
        return fail(QStringLiteral("Brimlow did not end when killed"));
    // Brimlow connects to the chat client before it shows its window, so the window showing
    // again is the sign that the new one is connected.
    return startBrimlow();
}

bool E2eSession::findControlsOrigin()
{
    // The first row of the yellow "New Game" button gives the menu bar's height; the first
    // column of it, the client area's left edge.
    const int newGameLeft = scaled(Twips::toPixels(2520));
    const int newGameTop = scaled(Twips::toPixels(120));
    // The middle of the button, so that the search downwards meets it even though the client
    // area's left edge is not known yet.
    const int column = newGameLeft + scaled(Twips::toPixels(1215)) / 2;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartTimeoutMs) {
        // A failed screenshot is an empty image of height 0; the loop below is then skipped and
        // another picture is taken.
        const QImage shown = screenshot();
        for (int y = 0; y < std::min(shown.height(), scaled(120)); ++y) {
            if (column >= shown.width() || !yellowish(shown.pixel(column, y)))
                continue;
            // A few rows below the top edge, so that the left edge is looked for inside the
            // button.
            const int row = y + 4;
            for (int x = std::max(newGameLeft - scaled(40), 0); x < column; ++x) {
                if (yellowish(shown.pixel(x, row))) {
                    // The difference between where the button is seen and where the layout puts
                    // it. If newGameTop is 8 and the first yellow row is 33, the menu bar is 25
                    // pixels high; clientLeft_ comes about the same way from the columns.
                    menuBarHeight_ = y - newGameTop;
                    clientLeft_ = x - newGameLeft;
                    return true;
                }
            }
        }
        // The window can be on the display before its controls are painted, so the search is
        // repeated every 200 ms.
        QTest::qWait(kLookEveryMs * 4);
    }
    return fail(QStringLiteral("the \"New Game\" button was not found in Brimlow's window"));
}

bool E2eSession::clickButton(const QString &name)
{
    const std::optional<QString> placed = layoutName(name);
    if (!placed)
        return fail(QStringLiteral("no control called ") + name);
    const QRect twips = ControlLayout::PlaceOf(*placed);
    const QRect pixels = Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
    // Half the size gives the middle of the control. It is passed on unscaled, because
    // clickControl() applies the scale itself.
    return clickControl(name, QPoint(pixels.width() / 2, pixels.height() / 2));
}

// The point is measured from the control's top left corner in unscaled pixels. The button is X's
// number for it: 1 is the left one, 3 the right one.
bool E2eSession::clickControl(const QString &name, QPoint at, int button)
{
    const std::optional<QString> placed = layoutName(name);
    if (!placed)
        return fail(QStringLiteral("no control called ") + name);
    const QRect twips = ControlLayout::PlaceInClient(*placed);
    const QPoint corner(clientLeft_ + scaled(Twips::toPixels(twips.x())), menuBarHeight_ + scaled(Twips::toPixels(twips.y())));
    const QPoint target = corner + at * scaled(1);
    return pointAndClick(target, button);
}

bool E2eSession::pointAndClick(QPoint inWindow, int button)
{
    // xdotool's own wait for the pointer hangs when the pointer is there already; a short
    // sleep lets the window see the pointer arrive before the button goes down.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), brimlowWindow_,
                    QString::number(inWindow.x()), QString::number(inWindow.y()), QStringLiteral("sleep"),
                    QStringLiteral("0.05"), QStringLiteral("click"), QString::number(button)});
}

bool E2eSession::chooseMenu(const QString &menu, const QString &entry, const QString &subEntry)
{
    // Clicks halfway down the menu bar, then waits even after a failed click; keys sent before the
    // menu is open would not reach it.
    const auto clickMenuBar = [this](int x) {
        const bool clicked = pointAndClick(QPoint(x, menuBarHeight_ / 2), 1);
        QTest::qWait(kMenuOpensMs);
        return clicked;
    };
    const auto keys = [this](const QStringList &names) {
        if (names.isEmpty())
            return true;
        return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names);
    };
    const auto repeated = [](const QString &key, int times) {
        QStringList names;
        for (int i = 0; i < times; ++i)
            names << key;
        return names;
    };
    const QString right = QStringLiteral("Right");
    const QString down = QStringLiteral("Down");
    const QString enter = QStringLiteral("Return");

    // "DP Draw" is the bar's fifth entry, after the four menus.
    if (menu == kDpDraw)
        return clickMenuBar(clientLeft_ + 12) && keys(repeated(right, 4) + QStringList{enter});

    // The positions come from the same table as the captions, so the key presses below follow the
    // order of the entries in it.
    const std::vector<MenuBarMenu> menus = MenuBarAsRead();
    int menuIndex = -1;
    for (size_t i = 0; i < menus.size(); ++i) {
        if (menus[i].caption == menu)
            menuIndex = static_cast<int>(i);
    }
    if (menuIndex < 0)
        return fail(QStringLiteral("no menu called ") + menu);
    const std::vector<MenuBarEntry> &items = menus[static_cast<size_t>(menuIndex)].entries;
    int itemIndex = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].caption == entry)
            itemIndex = static_cast<int>(i);
    }
    if (itemIndex < 0)
        return fail(QStringLiteral("no entry %1 in the menu %2").arg(entry, menu));
    const QStringList &submenu = items[static_cast<size_t>(itemIndex)].submenu;
    const qsizetype subIndex = submenu.indexOf(subEntry);
    // An entry with a submenu needs a subEntry and one without must not be given one; otherwise
    // the keys would stop at the wrong level. indexOf() gives -1 for a caption that is not there.
    if (submenu.isEmpty() != subEntry.isEmpty() || (!submenu.isEmpty() && subIndex < 0))
        return fail(QStringLiteral("no entry %1 under %2 > %3").arg(subEntry, menu, entry));

    // The first menu is opened with a click and has no entry lit; every menu reached from it
    // with the right arrow opens with its first entry lit, as does a submenu.
    QStringList path = repeated(right, menuIndex);
    // The third entry (itemIndex 2) takes three presses of Down in the first menu, where the first
    // press only lights the first entry, but two in the second menu, after one press of Right.
    path += repeated(down, menuIndex == 0 ? itemIndex + 1 : itemIndex);
    // Right opens the submenu with its first entry lit, so subIndex 1 adds Right and one Down
    // before Return.
    if (!submenu.isEmpty())
        path += QStringList{right} + repeated(down, static_cast<int>(subIndex));
    path << enter;
    // 12 pixels from the left edge lies on the first menu's caption, the place from which the
    // presses of Right are counted.
    return clickMenuBar(clientLeft_ + 12) && keys(path);
}

// typeText() and pressKey() name no window, so their keys go wherever the keyboard is. Call this
// first when a dialog is to receive them.
bool E2eSession::waitForKeyboardIn(const QString &title, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QByteArray name;
        // xdotool hands the window found by the first command to the second. The title must match
        // in full, apart from the line end that trimmed() removes. While no window has the
        // keyboard the call may fail, and it is tried again.
        if (xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}, &name) &&
            QString::fromUtf8(name).trimmed() == title)
            return true;
        QTest::qWait(kLookEveryMs);
    }
    return fail(QStringLiteral("the window \"%1\" did not take the keyboard").arg(title));
}

// At 40 ms a key, 100 characters take about 4 seconds, and the whole text must fit into the
// default time limit of runTool().
bool E2eSession::typeText(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// The key goes by its X name, such as "Return"; a plus sign joins keys pressed together, as in
// "ctrl+s".
bool E2eSession::pressKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), key});
}

// Takes Brimlow's window alone, so a pixel's place in the picture is also its place for
// pointAndClick(). On failure the image is null and the reason is in error_.
QImage E2eSession::screenshot()
{
    QByteArray png;
    if (!runTool(QStringLiteral("import"), {QStringLiteral("-window"), brimlowWindow_, QStringLiteral("png:-")}, &png))
        return {};
    return QImage::fromData(png, "PNG");
}

// The root window shows the whole display, the chat client included. The file format follows from
// the ending of the path.
bool E2eSession::saveScreenshotOfDisplay(const QString &path)
{
    return runTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
}

bool E2eSession::brimlowRunning() const
{
    return brimlow_.state() == QProcess::Running;
}

bool E2eSession::waitForBrimlowToEnd(int timeoutMs)
{
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended, which would be reported as still running.
    if (brimlow_.state() == QProcess::NotRunning || brimlow_.waitForFinished(timeoutMs))
        return true;
    return fail(QStringLiteral("Brimlow is still running"));
}

// Has a meaning only once Brimlow has ended by itself, so wait with waitForBrimlowToEnd() before
// asking.
int E2eSession::brimlowExitCode() const
{
    return brimlow_.exitCode();
}
