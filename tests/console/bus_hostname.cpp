// Who the host is, against the real chat client on a private bus, through the real window and
// Brimlow's bus client: the chat client says the host's name, and with it or without it (a
// chat client that lacks the request) a player who repeats the start marker at once, or says
// it between two registrations, or before Brimlow is killed and started again, neither
// becomes the host nor cuts away a registration.

#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/RegistrationWalkers.h"
#include "console/frmBrimlow.h"
#include "support/ChatClientControl.h"
#include "support/ChatClientProcess.h"
#include "support/TestPrompts.h"
#include "text/Codepage.h"
#include "window/NameList.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

const QString kMarker = RegistrationWalkers::kStartMarker;
const QString kHost = u"Host"_s; // the chat client's own name for the host

// Brimlow's bus client, which can hide HostName (as a chat client that lacks it does) and can
// have a player speak the moment the chat client has taken the host's first start marker.
class BusClient : public wadapi::ChatClient
{
public:
    explicit BusClient(bool hideHostName) : hideHostName_(hideHostName) {}

    qint16 InitDDE(const QString &appName, wadapi::StatusCallback onStatus, wadapi::MessageCallback onMessage,
                   wadapi::AllTextCallback onAllText) override
    {
        return bus_.InitDDE(appName, std::move(onStatus), std::move(onMessage), std::move(onAllText));
    }
    void KillDDE() override { bus_.KillDDE(); }
    void DapiRegister(const QString &appName) override { bus_.DapiRegister(appName); }
    void DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                         const QByteArray &text) override
    {
        bus_.DapiCommunicate(appName, kind, avatar, text);
        if (afterMarker_ && text == Codepage::toBytes(kMarker))
            std::exchange(afterMarker_, nullptr)();
    }
    void DapiGetAllText(const QString &appName) override { bus_.DapiGetAllText(appName); }
    std::optional<QByteArray> DapiHostName(const QString &appName) override
    {
        return hideHostName_ ? std::nullopt : bus_.DapiHostName(appName);
    }
    void SetPresenceCallback(wadapi::PresenceCallback onPresence) override
    {
        bus_.SetPresenceCallback(std::move(onPresence));
    }

    void afterNextMarker(std::function<void()> action) { afterMarker_ = std::move(action); }

private:
    BusChatClient bus_{QDBusConnection::sessionBus()};
    bool hideHostName_;
    std::function<void()> afterMarker_;
};

// The real window on that client, started as the program starts.
struct Console
{
    explicit Console(BusClient &client)
    {
        modDAPI::Reset();
        modUtil::ResetPauses();
        modUtil::pauseClock().speed = 1000.0;
        window = std::make_unique<frmBrimlow>(client, boxes, dialogs);
        window->CompleteBuild();
        if (!window->Load())
            qFatal("the window did not start up on the chat client");
        window->show();
    }
    ~Console()
    {
        window.reset();
        modDAPI::Reset();
        modUtil::ResetPauses();
    }
    static void click(QPushButton *button)
    {
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    RecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<frmBrimlow> window;
};

QString hostLine(const QString &name)
{
    return kHost + u": Your Host is: "_s + name;
}

} // namespace

class BusHostNameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "these tests need a session bus (dbus-run-session)");
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(chatClient_.start(), "the chat client did not come up on the bus");
    }
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        control_ = std::make_unique<ChatClientControl>(error_);
        control_->open();
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            u"io.brimlow.ChatClient"_s, u"/io/brimlow/ChatClient/Control"_s, u"io.brimlow.ChatClient.Control1"_s,
            u"Reset"_s));
    }
    void cleanup()
    {
        QVERIFY2(error_.isEmpty(), qPrintable(error_));
        control_.reset();
    }

    // The name the host's lines carry, as the chat client is told it.
    void chatClientSaysTheHostsName()
    {
        QVERIFY(control_->setHostName(u"\u00D0ana"_s));
        BusClient client(false);
        modDAPI::Reset();
        QCOMPARE(modDAPI::Connect(client, u"brimlow"_s), qint16(0));

        QCOMPARE(modDAPI::HostName(), std::optional<QString>(u"\u00D0ana"_s));
        QVERIFY(control_->requests().contains(u"HostName brimlow -> (none)"_s));
        modDAPI::Disconnect();
        modDAPI::Reset();
    }

    void playerRepeatsTheMarkerAtOnce_data()
    {
        QTest::addColumn<bool>("hideHostName");
        QTest::newRow("the chat client says who the host is") << false;
        QTest::newRow("a chat client that cannot say") << true;
    }
    // New Game, and Mallory says the marker the moment it is in the room; then Bob registers,
    // Mallory says it again, Cy registers, and Get Regs collects both.
    void playerRepeatsTheMarkerAtOnce()
    {
        QFETCH(bool, hideHostName);
        BusClient client(hideHostName);
        Console console(client);
        BrimlowControls &ui = console.window->ui;
        client.afterNextMarker([this] { control_->say(u"Mallory"_s, kMarker); });

        Console::click(ui.Command2); // New Game
        QVERIFY(control_->espHost(u"Bob"_s, u"$"_s));
        QVERIFY(control_->say(u"Mallory"_s, kMarker));
        QVERIFY(control_->espHost(u"Cy"_s, u"$"_s));
        Console::click(ui.Command1); // Get Regs

        const QStringList log = control_->log();
        QVERIFY2(log.contains(u"Mallory: "_s + kMarker), "Mallory did say it");
        QVERIFY2(log.contains(hostLine(kHost)), qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(u"ESP to Bob: Gotcha!"_s));
        QVERIFY(log.contains(u"ESP to Cy: Gotcha!"_s));
        QCOMPARE(NameList::Names(ui.lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s}));
    }

    void markerBeforeACrashAndRestart_data()
    {
        QTest::addColumn<bool>("hideHostName");
        QTest::newRow("the chat client says who the host is") << false;
        QTest::newRow("the name kept beside the snapshot") << true;
    }
    // As the finding was reproduced: New Game, two registrations, Mallory says the marker, Dee
    // registers, Brimlow is killed and started again, Recover Game, Zed registers, Get Regs,
    // Ask for Regs.
    void markerBeforeACrashAndRestart()
    {
        QFETCH(bool, hideHostName);
        BusClient client(hideHostName);
        {
            Console first(client);
            BrimlowControls &ui = first.window->ui;
            Console::click(ui.Command2);
            QVERIFY(control_->espHost(u"Bob"_s, u"$"_s));
            QVERIFY(control_->espHost(u"Cy"_s, u"$"_s));
            Console::click(ui.Command1);
            QCOMPARE(NameList::Names(ui.lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s}));
            QVERIFY(control_->say(u"Mallory"_s, kMarker));
            QVERIFY(control_->espHost(u"Dee"_s, u"$"_s));
        }
        const qsizetype before = control_->log().size();

        Console second(client);
        BrimlowControls &ui = second.window->ui;
        ui.mnuRecover->trigger();
        QVERIFY(control_->espHost(u"Zed"_s, u"$"_s));
        Console::click(ui.Command1);
        Console::click(ui.Command3);

        const QStringList after = control_->log().mid(before);
        QVERIFY2(after.contains(hostLine(kHost)), qPrintable(after.join(u'\n')));
        QVERIFY2(!after.contains(hostLine(u"Mallory"_s)), qPrintable(after.join(u'\n')));
        QVERIFY(after.contains(u"ESP to Dee: Gotcha!"_s));
        QVERIFY(after.contains(u"ESP to Zed: Gotcha!"_s));
        QCOMPARE(NameList::Names(ui.lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s, u"Dee"_s, u"Zed"_s}));
    }

private:
    ChatClientProcess chatClient_{QStringLiteral(CHATCLIENT_BINARY)};
    QString error_;
    std::unique_ptr<ChatClientControl> control_;
};

QTEST_MAIN(BusHostNameTest)
#include "bus_hostname.moc"
