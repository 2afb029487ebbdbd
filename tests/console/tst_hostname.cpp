// Who the host is. A chat client that can say it is asked (New Game, Get Regs and Get DP Regs
// while no name is known, Recover Game), and only the markers that name spoke count. One that
// cannot say it leaves the log to tell: New Game takes the first start-marker line of the room
// after where the log had reached just before its own markers, so a player repeating or
// forestalling the marker, in the room or by private message, never becomes the host; the name
// is kept beside the recovery snapshot and comes back with Recover Game after a crash.

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/ChatLinkNotices.h"
#include "console/RegistrationWalkers.h"
#include "files/DataFolder.h"
#include "record/Journal.h"
#include "record/JournalLines.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "text/Codepage.h"
#include "window/NameList.h"

#include <QFile>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;

namespace {

const QString kMarker = RegistrationWalkers::kStartMarker;
const QString kAnn = u"Ann"_s;

QString marker(const QString &speaker)
{
    return speaker + u": "_s + kMarker;
}

// The in-process chat client's log as a room keeps it: the host's lines go into it (as Ann)
// as the chat client takes them; the players' lines are the test's. A player may answer each
// of the host's start markers at once, or get a line in just before the host's first one (as
// while the chat client holds the host's line back).
class Room
{
public:
    explicit Room(InProcessChatClient &chat) : chat_(chat)
    {
        chat_.setDuringRequest([this](const InProcessChatClient::Request &request) {
            if (request.op != Op::Communicate || !echoing_)
                return;
            const QString text = request.textText();
            if (emptyBeforeNextLine_) {
                emptyBeforeNextLine_ = false;
                lines_.clear();
            }
            if (text == kMarker) {
                lines_ << forestalling_;
                forestalling_.clear();
            }
            lines_ << (request.kind == 2 ? u"ESP to "_s + request.avatarText() + u": "_s + text
                                         : kAnn + u": "_s + text);
            if (text == kMarker && !answers_.isEmpty())
                lines_ << answers_.takeFirst();
            update();
        });
        update();
    }
    void add(const QStringList &lines)
    {
        lines_ << lines;
        update();
    }
    // One line said right after each of the host's next start markers, in order.
    void answerMarkers(const QStringList &lines) { answers_ = lines; }
    // Said just before the host's next start marker reaches the log.
    void forestallMarker(const QStringList &lines) { forestalling_ = lines; }
    // The chat client empties its log just before the host's next line.
    void emptyBeforeNextLine() { emptyBeforeNextLine_ = true; }
    // The log does not show the host's lines (a chat client whose log lags behind).
    void stopEchoing() { echoing_ = false; }

private:
    void update() { chat_.setDeliveredLog(InProcessChatClient::deliveryOf(lines_)); }

    InProcessChatClient &chat_;
    QStringList lines_;
    QStringList answers_;
    QStringList forestalling_;
    bool emptyBeforeNextLine_ = false;
    bool echoing_ = true;
};

QStringList names(const QListWidget *list)
{
    return NameList::Names(list);
}

QString hostLineOf(const QStringList &said)
{
    for (const QString &line : said) {
        if (line.startsWith(u"say|Orvick|Your Host is: "_s))
            return line.mid(QStringLiteral("say|Orvick|Your Host is: ").size());
    }
    return u"(not said)"_s;
}

QString hostFile()
{
    return DataFolder::filePath(DataFolder::kRecoveryHostFile);
}

// Brimlow started again on the same data folder after a crash: nothing of the old window is
// left but its files.
void restart(ConsoleFixture &f)
{
    f.window.reset();
    // A new program: its pauses run again, on the fixture's fast clock.
    modUtil::ResetPauses();
    modUtil::pauseClock().speed = 1000.0;
    modUtil::pauseClock().observer = [&f](double seconds) { f.chat.notePause(seconds); };
    f.window = std::make_unique<frmBrimlow>(f.chat, f.boxes, f.dialogs);
    f.window->CompleteBuild();
    if (!f.window->Load())
        qFatal("the window did not start up again");
    f.window->show();
}

} // namespace

class TestHostName : public QObject
{
    Q_OBJECT

private slots:
    // New Game with a chat client that cannot say who the host is.
    void newGameReadsItsOwnMarkers_data()
    {
        QTest::addColumn<QStringList>("before");     // the room's log when New Game is clicked
        QTest::addColumn<QStringList>("forestall");  // got in just before the host's first marker
        QTest::addColumn<QStringList>("answers");    // said at once after each of the host's markers
        QTest::addColumn<bool>("echoed");            // the log shows the host's lines
        QTest::addColumn<QString>("host");

        const QStringList none;
        const QStringList earlier{u"Old: hi"_s, marker(u"Zed"_s), u"ESP from Old: $"_s};
        const QString espMarker = u"ESP from Mallory: "_s + kMarker;
        QTest::newRow("a room where nobody misbehaves") << earlier << none << none << true << kAnn;
        QTest::newRow("a player repeats the marker at once")
            << earlier << none << QStringList{marker(u"Mallory"_s)} << true << kAnn;
        QTest::newRow("repeated after each of the two markers")
            << earlier << none << QStringList{marker(u"Mallory"_s), marker(u"Eve"_s)} << true << kAnn;
        QTest::newRow("a player said it before New Game")
            << QStringList{u"Old: hi"_s, marker(u"Mallory"_s)} << none << none << true << kAnn;
        QTest::newRow("sent by private message at once") << earlier << none << QStringList{espMarker} << true << kAnn;
        QTest::newRow("an empty room, a player repeats at once")
            << none << none << QStringList{marker(u"Mallory"_s)} << true << kAnn;
        QTest::newRow("sent by private message just before") << earlier << QStringList{espMarker} << none << true
                                                            << kAnn;
        QTest::newRow("a notice carrying the marker just before")
            << earlier << QStringList{u"<system>: "_s + kMarker} << none << true << kAnn;
        QTest::newRow("a line that ends with the marker just before")
            << earlier << QStringList{u"Mallory: look: "_s + kMarker} << none << true << kAnn;
        // The host name learned before (Zed) stays: nothing after the point is a marker line.
        QTest::newRow("the log does not show the host's lines") << earlier << none << none << false << u"Zed"_s;
    }
    void newGameReadsItsOwnMarkers()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, forestall);
        QFETCH(QStringList, answers);
        QFETCH(bool, echoed);
        QFETCH(QString, host);
        ConsoleFixture f;
        Room room(f.chat);
        room.add(before);
        room.forestallMarker(forestall);
        room.answerMarkers(answers);
        if (!echoed)
            room.stopEchoing();
        f.window->hostName = u"Zed"_s;

        ConsoleFixture::click(f.ui().Command2);

        QCOMPARE(f.window->hostName, host);
        QCOMPARE(hostLineOf(f.transcript()), host);
    }

    // The chat client's log was emptied since New Game looked: all of it is new.
    void newGameAfterTheLogWasEmptied()
    {
        ConsoleFixture f;
        Room room(f.chat);
        room.add({u"Old: a long evening of chatter"_s, u"Old: and more of it"_s});
        room.emptyBeforeNextLine();
        room.answerMarkers({marker(u"Mallory"_s)});

        ConsoleFixture::click(f.ui().Command2);

        QCOMPARE(f.window->hostName, kAnn);
    }

    // A chat client that can say who the host is: its word is taken over any marker line, and
    // New Game does not look where the log reached before.
    void newGameTakesTheChatClientsWord()
    {
        ConsoleFixture f;
        Room room(f.chat);
        room.forestallMarker({marker(u"Mallory"_s)});
        room.answerMarkers({marker(u"Mallory"_s)});
        f.chat.setHostName(QByteArray("Ann"));

        ConsoleFixture::click(f.ui().Command2);

        QCOMPARE(f.window->hostName, kAnn);
        QCOMPARE(hostLineOf(f.transcript()), kAnn);
        QCOMPARE(f.chat.count(Op::HostName), 1);
        // Each of the two rounds: New Game's own fetch and the walk's.
        QCOMPARE(f.chat.count(Op::GetAllText), 4);
    }

    // A chat client whose word on the host is no player's name is not taken at its word: New
    // Game learns the host from its own markers as from a chat client that cannot say, the
    // record names no other host, and the host is told once, however often the word comes.
    void wordThatIsNoNameIsNoHost_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("told");
        QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, 'a') << true;
        QTest::newRow("a NUL") << QByteArray("Ann\0x", 5) << true;
        QTest::newRow("CR LF") << QByteArray("Ann\r\nMallory: hi") << true;
        QTest::newRow("the start marker") << Codepage::toBytes(kMarker) << true;
        QTest::newRow("a speaker and a text") << QByteArray("Bob: x") << true;
        QTest::newRow("a byte Windows-1252 leaves undefined") << QByteArray("Ann\x81") << true;
        // Nothing said of a name: nothing to refuse.
        QTest::newRow("empty") << QByteArray() << false;
    }
    void wordThatIsNoNameIsNoHost()
    {
        QFETCH(QByteArray, word);
        QFETCH(bool, told);
        ConsoleFixture f;
        Room room(f.chat);
        room.add({u"Old: hi"_s, marker(u"Zed"_s)});
        f.chat.setHostName(word);

        ConsoleFixture::click(f.ui().Command2);
        ConsoleFixture::click(f.ui().Command2);

        QCOMPARE(f.chat.count(Op::HostName), 2);
        QCOMPARE(f.window->hostName, kAnn);
        QCOMPARE(hostLineOf(f.transcript()), kAnn);
        QStringList hosts;
        const QString journal = Journal(DataFolder::path()).todaysPath();
        for (const JournalLines::Line &line : JournalLines::split(contentsOf(journal))) {
            if (line.record && line.record->contains(u"host"_s))
                hosts << line.record->value(u"host"_s).toString(u"(none)"_s);
        }
        QCOMPARE(hosts, (QStringList{u"(none)"_s, kAnn, u"(none)"_s, kAnn}));
        int notices = 0;
        for (const RecordingMessageBoxes::Shown &shown : f.boxes.shown)
            notices += shown.title == ChatLinkNotices::kHostNameTitle;
        QCOMPARE(notices, told ? 1 : 0);
    }

    // With no name known yet (a fresh start), Get Regs and Get DP Regs ask the chat client, and
    // a player's marker between two registrations cuts neither away.
    void collectorsAskWhileNoNameIsKnown_data()
    {
        QTest::addColumn<bool>("doorPrizes");
        QTest::addColumn<QStringList>("log");

        const QString dpMarker = RegistrationWalkers::kDoorPrizeMarker;
        QTest::newRow("Get Regs") << false
                                  << QStringList{marker(kAnn), u"ESP from Bob: $"_s, marker(u"Mallory"_s),
                                                 u"ESP from Cy: $"_s};
        QTest::newRow("Get DP Regs") << true
                                     << QStringList{kAnn + u": "_s + dpMarker, u"ESP from Bob: $"_s,
                                                    u"Mallory: "_s + dpMarker, u"ESP from Cy: $"_s};
    }
    void collectorsAskWhileNoNameIsKnown()
    {
        QFETCH(bool, doorPrizes);
        QFETCH(QStringList, log);
        ConsoleFixture f;
        f.setChatLog(log);
        f.chat.setHostName(QByteArray("Ann"));
        QPushButton *command = doorPrizes ? f.ui().Command13 : f.ui().Command1;
        command->setEnabled(true);

        ConsoleFixture::click(command);
        ConsoleFixture::click(command);

        QCOMPARE(f.window->hostName, kAnn);
        QCOMPARE(names(doorPrizes ? f.ui().lstDraw : f.ui().lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s}));
        // Asked once: the second click knew the name.
        QCOMPARE(f.chat.count(Op::HostName), 1);
    }

    // The finding as it was reproduced: New Game, two registrations, a player says the marker,
    // one more registers before Brimlow is killed and started again; Recover Game, one more
    // registers, Get Regs, Ask for Regs. The host stays the host, and nobody is lost.
    void markerBeforeACrashAndRestart_data()
    {
        QTest::addColumn<bool>("chatClientTells");
        QTest::newRow("the chat client says who the host is") << true;
        QTest::newRow("the name kept beside the snapshot") << false;
    }
    void markerBeforeACrashAndRestart()
    {
        QFETCH(bool, chatClientTells);
        ConsoleFixture f;
        Room room(f.chat);
        room.add({u"Old: hi"_s});
        if (chatClientTells)
            f.chat.setHostName(QByteArray("Ann"));
        ConsoleFixture::click(f.ui().Command2); // New Game
        room.add({u"ESP from Bob: $"_s, u"ESP from Cy: $"_s});
        ConsoleFixture::click(f.ui().Command1); // Get Regs
        QCOMPARE(names(f.ui().lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s}));
        room.add({marker(u"Mallory"_s), u"ESP from Dee: $"_s});

        restart(f);
        QVERIFY(f.window->hostName.isEmpty());
        f.chat.clearRequests();
        ConsoleFixture::trigger(f.ui().mnuRecover);
        room.add({u"ESP from Zed: $"_s});
        ConsoleFixture::click(f.ui().Command1); // Get Regs
        ConsoleFixture::click(f.ui().Command3); // Ask for Regs

        QCOMPARE(f.window->hostName, kAnn);
        QCOMPARE(hostLineOf(f.transcript()), kAnn);
        QCOMPARE(names(f.ui().lstAvatars), (QStringList{u"Bob"_s, u"Cy"_s, u"Dee"_s, u"Zed"_s}));
        const QStringList said = f.transcript();
        QVERIFY(said.contains(u"esp|Dee|Gotcha!"_s));
        QVERIFY(said.contains(u"esp|Zed|Gotcha!"_s));
        QCOMPARE(f.chat.count(Op::HostName), chatClientTells ? 1 : 0);
    }

    // The kept name is one line beside the snapshot, which stays as it was; an unreadable or
    // foreign file gives no name.
    void keptNameFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("host"); // after Recover Game, the name being empty before

        QTest::newRow("one line") << QByteArray("Ann\r\n") << kAnn;
        QTest::newRow("no line end") << QByteArray("Ann") << kAnn;
        QTest::newRow("Windows-1252") << QByteArray("\xD0" "ana\r\n") << u"\u00D0ana"_s;
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("two lines") << QByteArray("Ann\r\nMallory\r\n") << QString();
        QTest::newRow("far too long") << QByteArray(5000, 'a') << QString();
    }
    void keptNameFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, host);
        ConsoleFixture f;
        NameList::AddSorted(f.ui().lstAvatars, u"Bob"_s);
        f.window->SaveRecovery();
        QVERIFY2(!QFile::exists(hostFile()), "no name known, none kept");
        QFile out(hostFile());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        ConsoleFixture::trigger(f.ui().mnuRecover);

        QCOMPARE(f.window->hostName, host);
        QCOMPARE(names(f.ui().lstAvatars), QStringList{u"Bob"_s});
    }

    // Written with the snapshot, and only the snapshot's own lines are in the snapshot.
    void nameIsKeptWithTheSnapshot()
    {
        ConsoleFixture f;
        f.window->hostName = u"\u00D0ana"_s;
        NameList::AddSorted(f.ui().lstAvatars, u"Bob"_s);
        f.window->SaveRecovery();

        QFile kept(hostFile());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("\xD0" "ana\r\n"));
        QCOMPARE(snapshotLists().constFirst(), u"lstAvatars: Bob"_s);
    }
};

QTEST_MAIN(TestHostName)
#include "tst_hostname.moc"
