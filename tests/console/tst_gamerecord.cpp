// The game record as the window keeps it: the room's lines with Sealed Draws off are today's,
// with it on the seal and the seed are said and every draw follows from them, each command
// writes its event, a record that cannot be written is told once and the game goes on, and
// File > "Game Record..." shows the day's record as it grows.

#include "chat/wadapi.h"
#include "console/GameRecordWindow.h"
#include "console/frmAdd.h"
#include "files/DataFolder.h"
#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"
#include "window/NameList.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Transcript::esp;
using Transcript::say;

namespace {

const QString kMarker = u"*** Starting Brimlow ***"_s;

QString journalPath()
{
    return Journal(DataFolder::path()).todaysPath();
}

// The records the commands wrote: without the `run-start` line that opens each run of the
// window (firstLineOfTheRun checks it), so that the lists below are the commands' own.
QList<QJsonObject> records()
{
    QList<QJsonObject> out;
    for (const JournalLines::Line &line : JournalLines::split(contentsOf(journalPath()))) {
        if (line.record && line.record->value(u"event"_s).toString() != u"run-start"_s)
            out << *line.record;
    }
    return out;
}

QStringList events()
{
    QStringList out;
    for (const QJsonObject &record : records())
        out << record.value(u"event"_s).toString();
    return out;
}

// What the record window's table shows in a cell.
QString cellText(const GameRecordWindow *shown, int row, int column)
{
    return shown->tblEvents->model()->index(row, column).data().toString();
}

JournalCheck::Report checked()
{
    return JournalCheck::check(contentsOf(journalPath()));
}

// New Game with one player waiting, Get Regs, the game's Draw Name, Start Draw and the door
// prizes' Draw Name: one name each time, so every line is known.
void playShortGame(ConsoleFixture &f)
{
    f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s});
    ConsoleFixture::click(f.ui().Command2);
    ConsoleFixture::click(f.ui().Command1);
    ConsoleFixture::click(f.ui().Command5);
    ConsoleFixture::click(f.ui().Command14);
    ConsoleFixture::click(f.ui().Command9);
}

const QStringList &shortGameLines()
{
    static const QStringList lines{
        say(kMarker),
        say(kMarker),
        say(u"Your Host is: Orvick"_s),
        say(u"Please ESP me a $ to get on the list!"_s),
        esp(u"Ann"_s, u"Gotcha!"_s),
        say(u"The Next Player is..."_s),
        say(u"Ann"_s),
        esp(u"Ann"_s, u"Come on down!"_s),
        say(u"It's time to give away some Door Prizes!"_s),
        say(u"----------"_s),
        say(u"If you were Reg'd for Scorvane..."_s),
        say(u"You are already Reg'd for the DP Draw!"_s),
        say(u"----------"_s),
        say(u"The Winner is..."_s),
        say(u"Ann"_s),
        esp(u"Ann"_s, u"Congratulations!"_s),
        say(u"You've won your choice of Door Prizes!"_s),
    };
    return lines;
}

// The hex after a line's fixed start, or nothing when no such line was said.
QString hexAfter(const QStringList &transcript, const QString &start)
{
    const QRegularExpression line(QRegularExpression::escape(say(start)) + u"([0-9a-f]{64}) \\(record [0-9a-f]{64}\\)$"_s);
    for (const QString &said : transcript) {
        if (const QRegularExpressionMatch match = line.match(said); match.hasMatch())
            return match.captured(1);
    }
    return {};
}

int linesStartingWith(const QStringList &transcript, const QString &start)
{
    int count = 0;
    for (const QString &said : transcript)
        count += said.startsWith(say(start)) ? 1 : 0;
    return count;
}

void select(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

// Which lines the room heard while the record's file held lines not yet on the disk: the
// window's journal is handed a sync that notes how much of the file each sync covered.
class UnsyncedWhenSaid
{
public:
    explicit UnsyncedWhenSaid(ConsoleFixture &f)
    {
        f.window->findChild<GameRecord *>()->journal().setSync([this](int fd, const QString &path) {
            syncedBytes_ = QFileInfo(path).size();
            return ::fsync(fd) == 0 ? 0 : errno;
        });
    }
    // Called for each request of the chat client; notes a line said over unsynced ones.
    void look(const InProcessChatClient::Request &request)
    {
        if (request.op == InProcessChatClient::Op::Communicate && QFileInfo(journalPath()).size() != syncedBytes_)
            lines << request.textText();
    }
    // The record as the disk holds it.
    QList<QJsonObject> synced() const
    {
        QList<QJsonObject> out;
        for (const JournalLines::Line &line : JournalLines::split(contentsOf(journalPath()).left(syncedBytes_))) {
            if (line.record)
                out << *line.record;
        }
        return out;
    }
    QStringList lines;

private:
    qint64 syncedBytes_ = 0;
};

} // namespace

class TestGameRecord : public QObject
{
    Q_OBJECT

private slots:
    void roomLinesWithSealingOff()
    {
        ConsoleFixture f;
        QVERIFY(!f.ui().mnuSealed->isChecked());
        QVERIFY(!f.ui().mnuRevealSeed->isEnabled());
        playShortGame(f);
        ConsoleFixture::trigger(f.ui().mnuExit);
        QCOMPARE(f.transcript(), shortGameLines());
        // The record keeps the game all the same. The host, learned from the log after the
        // game was recorded, has a line of its own.
        QCOMPARE(events(), (QStringList{u"new-game"_s, u"host"_s, u"registration"_s, u"draw"_s, u"start-draw"_s,
                                        u"dp-draw"_s}));
        QVERIFY(records().at(0).value(u"host"_s).isNull());
        QCOMPARE(records().at(1).value(u"host"_s).toString(), u"Orvick"_s);
        QVERIFY(checked().holds());
    }

    // The same game sealed: the seal after the opening lines of New Game and of Start Draw,
    // the seed at the next opening and at Exit, each with the record's head; nothing else
    // changes, and the check follows every draw from the seeds the room heard.
    void sealedGame()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuSealed);
        playShortGame(f);
        ConsoleFixture::trigger(f.ui().mnuExit);

        const QStringList transcript = f.transcript();
        const QRegularExpression sealed(u"^say\\|[^|]*\\|Draws are sealed: ([0-9a-f]{64}) \\(record ([0-9a-f]{64})\\)$"_s);
        const QRegularExpression seed(u"^say\\|[^|]*\\|Draw seed: ([0-9a-f]{64}) \\(record ([0-9a-f]{64})\\)$"_s);
        QStringList withoutSeals;
        QList<qsizetype> sealAt;
        QList<qsizetype> seedAt;
        for (qsizetype i = 0; i < transcript.size(); ++i) {
            if (sealed.match(transcript.at(i)).hasMatch())
                sealAt << i;
            else if (seed.match(transcript.at(i)).hasMatch())
                seedAt << i;
            else
                withoutSeals << transcript.at(i);
        }
        QCOMPARE(withoutSeals, shortGameLines());
        QCOMPARE(sealAt, (QList<qsizetype>{4, 15})); // after "Please ESP me", after Start Draw's last line
        QCOMPARE(seedAt, (QList<qsizetype>{9, 20})); // Start Draw's first line, and at Exit
        // The head said with each is the digest of that seal's or seed's own line.
        QStringList digests;
        for (const JournalLines::Line &line : JournalLines::split(contentsOf(journalPath())))
            digests << QString::fromLatin1(QCryptographicHash::hash(line.bytes, QCryptographicHash::Sha256).toHex());
        const QList<qsizetype> sealLines{3, 8};   // from 0, in the file, after the run's opening line
        const QList<qsizetype> revealLines{6, 10};
        for (int game = 0; game < 2; ++game) {
            const QRegularExpressionMatch sealSaid = sealed.match(transcript.at(sealAt.at(game)));
            const QRegularExpressionMatch seedSaid = seed.match(transcript.at(seedAt.at(game)));
            QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromHex(seedSaid.captured(1).toLatin1()),
                                                                   QCryptographicHash::Sha256)
                                             .toHex()),
                     sealSaid.captured(1));
            QCOMPARE(sealSaid.captured(2), digests.at(sealLines.at(game)));
            QCOMPARE(seedSaid.captured(2), digests.at(revealLines.at(game)));
        }
        QCOMPARE(events(), (QStringList{u"new-game"_s, u"host"_s, u"seal"_s, u"registration"_s, u"draw"_s, u"reveal"_s,
                                        u"start-draw"_s, u"seal"_s, u"dp-draw"_s, u"reveal"_s}));
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.sealedGames, 2);
    }

    // The room hears of an event only once its line is in the record. Three sealed games (a
    // New Game that a second New Game ends, one that Start Draw ends, the door prizes' that
    // Exit ends), with door-prize registrations: at every line said, the record as it stands
    // is looked at.
    void recordedBeforeTheRoomHears()
    {
        ConsoleFixture f;
        BrimlowControls &ui = f.ui();
        struct Heard
        {
            QString text;
            QString to; // the player a private line goes to; empty for the room
            QList<QJsonObject> record;
            QString head; // the digest of the record's last line then
        };
        QList<Heard> heard;
        f.chat.setDuringRequest([&heard](const InProcessChatClient::Request &request) {
            if (request.op != InProcessChatClient::Op::Communicate)
                return;
            const bool toRoom = request.kind == wadapi::kSayInRoom;
            const QList<JournalLines::Line> lines = JournalLines::split(contentsOf(journalPath()));
            const QString head = lines.isEmpty() ? QString()
                                                 : QString::fromLatin1(QCryptographicHash::hash(lines.constLast().bytes,
                                                                                                QCryptographicHash::Sha256)
                                                                           .toHex());
            heard.append({request.textText(), toRoom ? QString() : request.avatarText(), records(), head});
        });
        ConsoleFixture::trigger(ui.mnuSealed);
        // The chat client tells the host, so the log can hold the game's markers from the start.
        f.chat.setHostName(QByteArray("Orvick"));
        f.setChatLog({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s});
        ConsoleFixture::click(ui.Command2);
        ConsoleFixture::click(ui.Command1);
        ConsoleFixture::click(ui.Command5);
        ConsoleFixture::click(ui.Command2);
        ConsoleFixture::click(ui.Command14);
        f.setChatLog({u"Orvick: It's time to give away some Door Prizes!"_s, u"ESP from Cyd: $"_s});
        ConsoleFixture::click(ui.Command13);
        ConsoleFixture::click(ui.Command9);
        ConsoleFixture::trigger(ui.mnuExit);

        // What the newest line of the record must be when the room hears a line, or for a
        // private line, a line the record must hold.
        struct Rule
        {
            QString heard;   // the line, or its start for the seal and the seed
            QString event;
            QString field;   // a field of that line that the line heard names before the head
            int times;       // how often the line is heard in this game
        };
        const QList<Rule> rules{
            {u"Draws are sealed: "_s, u"seal"_s, u"seal"_s, 3},
            {u"Draw seed: "_s, u"reveal"_s, u"seed"_s, 3},
            {u"Your Host is: Orvick"_s, u"new-game"_s, {}, 2},
            {u"It's time to give away some Door Prizes!"_s, u"start-draw"_s, {}, 1},
            {u"The Next Player is..."_s, u"draw"_s, {}, 1},
            {u"The Winner is..."_s, u"dp-draw"_s, {}, 1},
        };
        for (const Rule &rule : rules) {
            int times = 0;
            for (const Heard &line : heard) {
                if (!line.to.isEmpty() || !line.text.startsWith(rule.heard))
                    continue;
                ++times;
                QVERIFY2(!line.record.isEmpty(), qPrintable(line.text));
                const QJsonObject &newest = line.record.constLast();
                QVERIFY2(newest.value(u"event"_s).toString() == rule.event, qPrintable(line.text));
                if (!rule.field.isEmpty()) {
                    QVERIFY2(line.text.endsWith(newest.value(rule.field).toString() + u" (record "_s + line.head + u")"_s),
                             qPrintable(line.text));
                }
            }
            QCOMPARE(times, rule.times);
        }
        // "Gotcha!" for the game's registration and the door prizes'.
        QStringList answered;
        for (const Heard &line : heard) {
            if (line.text != u"Gotcha!"_s)
                continue;
            answered << line.to;
            const auto registered = std::find_if(line.record.cbegin(), line.record.cend(), [&](const QJsonObject &r) {
                return r.value(u"event"_s).toString() == u"registration"_s && r.value(u"name"_s).toString() == line.to;
            });
            QVERIFY2(registered != line.record.cend(), qPrintable(line.to));
        }
        QCOMPARE(answered, (QStringList{u"Ann"_s, u"Cyd"_s}));

        const QJsonObject cyd = records().at(static_cast<qsizetype>(events().indexOf(u"dp-draw"_s)) - 1);
        QCOMPARE(cyd.value(u"kind"_s).toString(), u"door-prizes"_s);
        QCOMPARE(cyd.value(u"lists"_s).toArray(), QJsonArray{u"lstDraw"_s});
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.sealedGames, 3);
    }

    // Reveal Draw Seed says the seed at once; with no seal open it is not offered.
    void revealDrawSeed()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuSealed);
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s,
                                 u"ESP from Bob: $"_s, u"ESP from Cyd: $"_s, u"ESP from Dee: $"_s});
        ConsoleFixture::click(f.ui().Command2);
        QVERIFY(f.ui().mnuRevealSeed->isEnabled());
        ConsoleFixture::click(f.ui().Command1);
        QCOMPARE(f.ui().lstAvatars->count(), 4);
        for (int draw = 0; draw < 3; ++draw)
            ConsoleFixture::click(f.ui().Command5);
        ConsoleFixture::trigger(f.ui().mnuRevealSeed);
        QVERIFY(!f.ui().mnuRevealSeed->isEnabled());

        const QStringList transcript = f.transcript();
        QCOMPARE(transcript.constLast().section(u": "_s, 0, 0), say(u"Draw seed"_s));
        QVERIFY(!hexAfter(transcript, u"Draws are sealed: "_s).isEmpty());
        // Turned off, the seal said already still holds to its reveal; then nothing is sealed.
        ConsoleFixture::trigger(f.ui().mnuSealed);
        ConsoleFixture::click(f.ui().Command2);
        QCOMPARE(linesStartingWith(f.transcript(), u"Draw seed: "_s), 1);
        QCOMPARE(linesStartingWith(f.transcript(), u"Draws are sealed: "_s), 1);
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QVERIFY(report.text().join(u'\n').contains(u"3 of its 3 draws follow"_s));
    }

    // New Game's record is on the disk before its first marker, its lists are already empty
    // then, and the host it learns from the log is recorded before the room hears of it.
    void newGameIsOnTheDiskFirst()
    {
        ConsoleFixture f;
        putNames(f.ui().lstAvatars, {u"Old"_s});
        putNames(f.ui().lstDPWin, {u"Older"_s});
        UnsyncedWhenSaid unsynced(f);
        struct Said
        {
            QString text;
            QList<QJsonObject> synced;
            int namesListed;
        };
        QList<Said> said;
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker});
        f.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            unsynced.look(request);
            if (request.op != InProcessChatClient::Op::Communicate)
                return;
            if (request.textText() == kMarker)
                f.setChatLog({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker});
            said.append({request.textText(), unsynced.synced(),
                         f.ui().lstAvatars->count() + f.ui().lstDPWin->count()});
        });
        ConsoleFixture::click(f.ui().Command2);

        QVERIFY(unsynced.lines.isEmpty());
        QCOMPARE(said.size(), 4);
        QCOMPARE(said.at(0).text, kMarker);
        QCOMPARE(said.at(0).synced.size(), 2);
        QCOMPARE(said.at(0).synced.at(0).value(u"event"_s).toString(), u"run-start"_s);
        QCOMPARE(said.at(0).synced.at(1).value(u"event"_s).toString(), u"new-game"_s);
        QVERIFY(said.at(0).synced.at(1).value(u"host"_s).isNull());
        QCOMPARE(said.at(0).namesListed, 0);
        QCOMPARE(said.at(2).text, u"Your Host is: Orvick"_s);
        QCOMPARE(said.at(2).synced.constLast().value(u"event"_s).toString(), u"host"_s);
        QCOMPARE(said.at(2).synced.constLast().value(u"host"_s).toString(), u"Orvick"_s);
    }

    // A command that runs while Get Regs waits for a busy chat client puts its own line on
    // the disk before it speaks: only the registrations of the walk wait for one sync.
    void commandInGetRegsWaitSyncsItsOwnLine()
    {
        ConsoleFixture f;
        BrimlowControls &ui = f.ui();
        f.chat.setHostName(QByteArray("Orvick"));
        f.setChatLog({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker});
        ConsoleFixture::click(ui.Command2);
        f.setChatLog({u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s, u"ESP from Bob: $"_s});
        UnsyncedWhenSaid unsynced(f);
        bool rolled = false;
        f.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            unsynced.look(request);
            if (request.op == InProcessChatClient::Op::Communicate && request.textText() == u"Gotcha!"_s && !rolled) {
                rolled = true;
                // Busy: the answer is asked for again after a wait with window events flowing,
                // and the host rolls in it.
                f.chat.scriptStatuses({{QByteArray("6")}});
                QTimer::singleShot(0, ui.Command10[3], [&] { ConsoleFixture::click(ui.Command10[3]); });
            }
        });
        ConsoleFixture::click(ui.Command1);

        QVERIFY(rolled);
        // The roll was said between the busy answer and its repetition.
        const QStringList transcript = f.transcript();
        const qsizetype busy = transcript.indexOf(esp(u"Ann"_s, u"Gotcha!"_s));
        QVERIFY(busy >= 0 && busy + 1 < transcript.size());
        QVERIFY2(!transcript.at(busy + 1).contains(u"Gotcha!"_s), qPrintable(transcript.join(u'\n')));
        QCOMPARE(events(), (QStringList{u"new-game"_s, u"registration"_s, u"registration"_s, u"roll"_s}));
        QVERIFY2(unsynced.lines.isEmpty(), qPrintable(unsynced.lines.join(u" / "_s)));
        QCOMPARE(unsynced.synced().size(), 5); // and the run-start line first
    }

    // A sealed game left open by a run that ended without revealing it is taken up at the
    // next start: its draws go on counting from the record, and Recover Game says its seed
    // before the recovery.
    void openSealIsTakenUpAtStart()
    {
        ConsoleFixture f(false);
        {
            GameRecord earlier(DataFolder::path());
            earlier.openSeal();
            QStringList pool{u"Ann"_s, u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s};
            for (int draw = 0; draw < 2; ++draw) {
                const int index = *earlier.sealedIndex(pool);
                earlier.write(u"draw"_s, RecordFields().names(u"pool"_s, pool).number(u"index"_s, index).text(u"winner"_s, pool.at(index)));
                pool.removeAt(index);
            }
        }
        QVERIFY(!f.ui().mnuRevealSeed->isEnabled());
        QVERIFY(f.window->Load());
        QVERIFY(f.ui().mnuRevealSeed->isEnabled());
        f.chat.clearRequests();

        // This run's players register as any run's do.
        f.setChatLog({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Fay: $"_s, u"ESP from Gus: $"_s,
                      u"ESP from Hal: $"_s});
        f.ui().Command1->setEnabled(true);
        ConsoleFixture::click(f.ui().Command1);
        QCOMPARE(f.ui().lstAvatars->count(), 3);
        f.ui().Command5->setEnabled(true);
        ConsoleFixture::click(f.ui().Command5);
        ConsoleFixture::trigger(f.ui().mnuRecover);

        const QStringList transcript = f.transcript();
        const qsizetype recovery = transcript.indexOf(say(u"*** Recovery In Progress ***"_s));
        QVERIFY(recovery > 0);
        QVERIFY2(transcript.at(recovery - 1).startsWith(say(u"Draw seed: "_s)), qPrintable(transcript.at(recovery - 1)));
        QVERIFY(!f.ui().mnuRevealSeed->isEnabled());
        QVERIFY(!QFile::exists(QDir(DataFolder::path()).filePath(DataFolder::kOpenSealFile)));
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QVERIFY2(report.text().join(u'\n').contains(u"3 of its 3 draws follow"_s), qPrintable(report.text().join(u'\n')));
    }

    // A kept seed that is not one is told to the host, and the game starts without it.
    void malformedSeedFileIsTold()
    {
        ConsoleFixture f(false);
        writeBytes(QDir(DataFolder::path()).filePath(DataFolder::kOpenSealFile), "not a seed\r\n");
        QVERIFY(f.window->Load());
        QVERIFY(!f.ui().mnuRevealSeed->isEnabled());
        QVERIFY(f.boxes.lastText(frmBrimlow::kSealFileTitle).contains(DataFolder::kOpenSealFile));
    }

    // Every change to the lists, by command or by hand, and every roll.
    void eachCommandWritesItsEvent()
    {
        ConsoleFixture f;
        BrimlowControls &ui = f.ui();
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s, u"ESP from Bob: $"_s});
        ConsoleFixture::click(ui.Command2);
        ConsoleFixture::click(ui.Command1);
        select(ui.lstAvatars, u"Bob"_s);
        ConsoleFixture::trigger(ui.mnulstavatarsMoveWinners);
        select(ui.lstWinners, u"Bob"_s);
        ConsoleFixture::trigger(ui.mnulstwinnersRemove);
        ConsoleFixture::trigger(ui.mnuAdd);
        auto *add = f.window->findChild<frmAdd *>();
        add->Player->setText(u"Cyd"_s);
        ConsoleFixture::click(add->AddPlayer);
        ConsoleFixture::click(ui.Command10[3]);
        ConsoleFixture::click(ui.Command10[9]);
        ConsoleFixture::click(ui.Command6);
        f.boxes.answers = {true};
        ConsoleFixture::click(ui.Command15);
        ConsoleFixture::trigger(ui.mnuSavePlayers);
        ConsoleFixture::trigger(ui.mnuLoadPlayers);
        ConsoleFixture::trigger(ui.mnuRecover);

        QCOMPARE(events(), (QStringList{u"new-game"_s, u"host"_s, u"registration"_s, u"registration"_s, u"move"_s,
                                        u"remove"_s, u"add"_s, u"add"_s, u"roll"_s, u"roll"_s, u"reset"_s, u"clear"_s,
                                        u"load-lists"_s, u"recover"_s}));
        const QList<QJsonObject> all = records();
        QVERIFY(all.at(0).value(u"host"_s).isNull());
        QCOMPARE(all.at(0).value(u"theme"_s).toString(), u"Scorvane"_s);
        QCOMPARE(all.at(1).value(u"host"_s).toString(), u"Orvick"_s);
        QCOMPARE(all.at(2).value(u"name"_s).toString(), u"Ann"_s);
        QCOMPARE(all.at(2).value(u"lists"_s).toArray(), (QJsonArray{u"lstAvatars"_s, u"lstDraw"_s}));
        QCOMPARE(all.at(2).value(u"kind"_s).toString(), u"game"_s);
        QCOMPARE(all.at(4).value(u"from"_s).toString(), u"lstAvatars"_s);
        QCOMPARE(all.at(4).value(u"to"_s).toString(), u"lstWinners"_s);
        QVERIFY(all.at(5).value(u"to"_s).isNull());
        QVERIFY(all.at(6).value(u"from"_s).isNull());
        QCOMPARE(all.at(7).value(u"to"_s).toString(), u"lstDraw"_s);
        QCOMPARE(all.at(8).value(u"side"_s).toString(), u"attack"_s);
        QCOMPARE(all.at(8).value(u"value"_s).toInt(), 3);
        QCOMPARE(all.at(9).value(u"side"_s).toString(), u"defence"_s);
        QCOMPARE(all.at(9).value(u"value"_s).toInt(), 2);
        // The game's Reset moves the drawn back to the players.
        QCOMPARE(all.at(10).value(u"from"_s).toString(), u"lstDrawn"_s);
        QCOMPARE(all.at(10).value(u"to"_s).toString(), u"lstAvatars"_s);
        // After Clear List: Ann and Cyd on the Players list, the door-prize lists empty.
        const QJsonObject counts = all.at(11).value(u"counts"_s).toObject();
        QCOMPARE(counts.value(u"lstAvatars"_s).toInt(), 2);
        QCOMPARE(counts.value(u"lstDraw"_s).toInt(), 0);
        const QString annAndCyd = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray("Ann\0Cyd\0", 8), QCryptographicHash::Sha256).toHex());
        QCOMPARE(all.at(11).value(u"lists-sha256"_s).toObject().value(u"lstAvatars"_s).toString(), annAndCyd);
        // Lists read from a file come with their names, in list order.
        for (const qsizetype fromFile : {12, 13}) {
            QCOMPARE(all.at(fromFile).value(u"lists-sha256"_s).toObject().value(u"lstAvatars"_s).toString(), annAndCyd);
            const QJsonObject names = all.at(fromFile).value(u"names"_s).toObject();
            QCOMPARE(names.value(u"lstAvatars"_s).toArray(), (QJsonArray{u"Ann"_s, u"Cyd"_s}));
            QCOMPARE(names.value(u"lstDrawn"_s).toArray(), QJsonArray());
            QCOMPARE(names.keys().size(), 5);
        }
        QVERIFY(checked().holds());
    }

    void doorPrizeDrawInOrder()
    {
        ConsoleFixture f;
        BrimlowControls &ui = f.ui();
        ConsoleFixture::trigger(ui.mnuOrder);
        putNames(ui.lstDraw, {u"Ann"_s});
        putNames(ui.lstDPWin, {u"Zed"_s});
        ConsoleFixture::click(ui.Command9);
        const QJsonObject draw = records().constLast();
        QCOMPARE(draw.value(u"event"_s).toString(), u"dp-draw"_s);
        QCOMPARE(draw.value(u"mode"_s).toString(), u"in-order"_s);
        QCOMPARE(draw.value(u"slot"_s).toInt(), 2);
        QCOMPARE(draw.value(u"prize"_s).toString(), f.transcript().constLast().section(u'|', 2));
        QCOMPARE(draw.value(u"pool"_s).toArray(), QJsonArray{u"Ann"_s});
    }

    // The record cannot be written: the game is played to its end as always, and the host is
    // told once.
    void unwritableRecordIsToldOnce_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("records is a file") << u"file"_s;
        QTest::newRow("the day's file is a FIFO") << u"fifo"_s;
        QTest::newRow("records is a link out of the data folder") << u"link"_s;
    }
    void unwritableRecordIsToldOnce()
    {
        QFETCH(QString, blocker);
        ConsoleFixture f;
        const QString records = QDir(DataFolder::path()).filePath(u"records"_s);
        const QString outside = QDir(DataFolder::path()).filePath(u"elsewhere"_s);
        if (blocker == u"file") {
            writeBytes(records, "in the way");
        } else if (blocker == u"fifo") {
            QVERIFY(QDir().mkpath(records));
            QCOMPARE(::mkfifo(QFile::encodeName(journalPath()).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(outside));
            QVERIFY(QFile::link(outside, records));
        }
        playShortGame(f);
        ConsoleFixture::click(f.ui().Command6);
        QCOMPARE(f.transcript().mid(0, shortGameLines().size()), shortGameLines());
        QCOMPARE(f.transcript().constLast(), say(u"*** Players List Reset ***"_s));
        int told = 0;
        for (const RecordingMessageBoxes::Shown &shown : f.boxes.shown)
            told += shown.title == frmBrimlow::kRecordFailedTitle ? 1 : 0;
        QCOMPARE(told, 1);
        QVERIFY(f.boxes.lastText(frmBrimlow::kRecordFailedTitle).contains(u"records"_s));
        if (blocker == u"link")
            QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void gameRecordWindow()
    {
        ConsoleFixture f;
        QCOMPARE(f.ui().mnuFile->actions().at(f.ui().mnuFile->actions().indexOf(f.ui().mnuExit) - 1),
                 f.ui().mnuGameRecord);
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowModality(), Qt::NonModal);
        QCOMPARE(shown->tblEvents->model()->rowCount(), 0);

        playShortGame(f);
        // It follows the record as lines are written.
        QTRY_COMPARE(shown->tblEvents->model()->rowCount(), 7);
        QTRY_VERIFY(!shown->isLoading());
        QCOMPARE(cellText(shown, 0, 1), u"Brimlow started"_s);
        // The host reads the lists by the names the main window shows them under.
        QCOMPARE(cellText(shown, 3, 1), u"Registration"_s);
        QCOMPARE(cellText(shown, 3, 2), u"Ann"_s);
        QCOMPARE(cellText(shown, 3, 3), u"for the game, on Players and Draw List"_s);
        QCOMPARE(cellText(shown, 4, 3), u"index 0 of 1"_s);
        QVERIFY(shown->lblVerdict->text().startsWith(u"verdict: the record holds"_s));
        QVERIFY(!cellText(shown, 0, 0).isEmpty());

        const QString csv = QDir(DataFolder::path()).filePath(u"record.csv"_s);
        f.dialogs.answers = {csv};
        ConsoleFixture::click(shown->cmdSaveCsv);
        const QList<QByteArray> rows = contentsOf(csv).split('\n');
        QCOMPARE(rows.size(), 9); // heading, seven rows, and the empty rest after the last line end
        QCOMPARE(rows.at(0), QByteArray("\"time\",\"event\",\"name\",\"details\"\r"));
        QVERIFY(rows.at(4).contains("\"Registration\",\"Ann\""));

        // A second pick brings the same window forward.
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        QCOMPARE(f.window->findChildren<GameRecordWindow *>().size(), 1);
    }

    // A sealed game in play holds, its seal noted as going on at the line the table numbers
    // so; a seal left open by an earlier run of the day does not hold.
    void gameRecordWindowDuringASealedGame()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuSealed);
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s});
        ConsoleFixture::click(f.ui().Command2);
        ConsoleFixture::click(f.ui().Command1);
        ConsoleFixture::click(f.ui().Command5);
        QTRY_COMPARE(shown->tblEvents->model()->rowCount(), 6);
        QTRY_VERIFY(!shown->isLoading());
        QVERIFY2(shown->lblVerdict->text().startsWith(u"verdict: the record holds"_s), qPrintable(shown->lblVerdict->text()));
        QVERIFY2(shown->lblVerdict->text().contains(u"line 4: the game sealed here goes on: its 1 draw so far"_s),
                 qPrintable(shown->lblVerdict->text()));
        QCOMPARE(cellText(shown, 3, 1), u"Draws sealed"_s);
        QVERIFY(shown->tblEvents->verticalHeader()->isVisible());
        QCOMPARE(shown->tblEvents->model()->headerData(3, Qt::Vertical).toString(), u"4"_s);

        ConsoleFixture::trigger(f.ui().mnuRevealSeed);
        QTRY_VERIFY(shown->lblVerdict->text().contains(u"1 of its 1 draw follows"_s));
        QVERIFY(shown->lblVerdict->text().startsWith(u"verdict: the record holds"_s));
    }

    // A name moved by hand between the seal and the draw is named in the verdict and in its row.
    void gameRecordWindowNamesAChangeByHandAfterTheSeal()
    {
        ConsoleFixture f;
        ConsoleFixture::trigger(f.ui().mnuSealed);
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s,
                                 u"ESP from Bob: $"_s});
        ConsoleFixture::click(f.ui().Command2);
        ConsoleFixture::click(f.ui().Command1);
        f.ui().lstAvatars->setCurrentRow(0);
        ConsoleFixture::trigger(f.ui().mnulstavatarsMoveWinners);
        ConsoleFixture::click(f.ui().Command5);
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QTRY_VERIFY(!shown->isLoading());
        const QString verdict = shown->lblVerdict->text();
        QVERIFY2(verdict.startsWith(u"verdict: the record holds; 1 line changed by hand after a seal"_s), qPrintable(verdict));
        const QList<JournalLines::Line> lines = JournalLines::split(contentsOf(journalPath()));
        const auto moved = std::find_if(lines.cbegin(), lines.cend(), [](const JournalLines::Line &line) {
            return line.record && line.record->value(u"event"_s).toString() == u"move"_s;
        });
        QVERIFY(moved != lines.cend());
        const int row = static_cast<int>(moved - lines.cbegin());
        QVERIFY2(verdict.contains(u"line %1: changed by hand after the seal of line "_s.arg(row + 1)), qPrintable(verdict));
        QVERIFY2(cellText(shown, row, 3).endsWith(u"(changed by hand after the seal)"_s),
                 qPrintable(cellText(shown, row, 3)));
        QVERIFY(!cellText(shown, row - 1, 3).contains(u"changed by hand"_s));
    }

    // A sealed game that began before midnight goes on in the window after it: the day
    // before's lines with today's, checked as one record.
    void gameRecordWindowShowsTheEveningPastMidnight()
    {
        const QDate today = QDate::currentDate();
        QDateTime now = QDateTime(today.addDays(-1), QTime(23, 58)).toUTC();
        ConsoleFixture f;
        auto *record = f.window->findChild<GameRecord *>();
        QVERIFY(record);
        record->journal().setClock([&now] { return now; });
        ConsoleFixture::trigger(f.ui().mnuSealed);
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker, u"ESP from Ann: $"_s,
                                 u"ESP from Bob: $"_s});
        ConsoleFixture::click(f.ui().Command2);
        ConsoleFixture::click(f.ui().Command1);
        now = QDateTime(today, QTime(0, 3)).toUTC();
        ConsoleFixture::click(f.ui().Command5);
        ConsoleFixture::trigger(f.ui().mnuRevealSeed);

        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QTRY_VERIFY(!shown->isLoading());
        const QString verdict = shown->lblVerdict->text();
        QVERIFY2(verdict.startsWith(u"verdict: the record holds"_s), qPrintable(verdict));
        QVERIFY2(verdict.contains(u"1 of its 1 draw follows"_s), qPrintable(verdict));
        const QString yesterday = today.addDays(-1).toString(u"yyyy-MM-dd"_s);
        QCOMPARE(shown->tblEvents->model()->headerData(0, Qt::Vertical).toString(), yesterday + u" 1"_s);
        const int rows = shown->tblEvents->model()->rowCount();
        QCOMPARE(shown->tblEvents->model()->headerData(rows - 1, Qt::Vertical).toString(),
                 today.toString(u"yyyy-MM-dd"_s) + u" 2"_s);
        QCOMPARE(cellText(shown, rows - 1, 1), u"Seed revealed"_s);
    }

    void gameRecordWindowWithASealLeftOpen()
    {
        ConsoleFixture f;
        // An earlier run of the day, ended before it revealed its seed.
        GameRecord(DataFolder::path()).openSeal();
        ConsoleFixture::trigger(f.ui().mnuSealed);
        f.setChatLogFromNewGame({u"Orvick: "_s + kMarker, u"Orvick: "_s + kMarker});
        ConsoleFixture::click(f.ui().Command2);
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QTRY_VERIFY(!shown->isLoading());
        const QString verdict = shown->lblVerdict->text();
        QVERIFY2(verdict.startsWith(u"verdict: the record does not hold"_s), qPrintable(verdict));
        QVERIFY2(verdict.contains(u"line 1: the game sealed here has no seed revealed"_s), qPrintable(verdict));
        QVERIFY2(verdict.contains(u"line 5: the game sealed here goes on"_s), qPrintable(verdict));
    }

    // A record changed behind Brimlow's back is shown as not holding.
    void gameRecordWindowShowsABrokenChain()
    {
        ConsoleFixture f;
        playShortGame(f);
        QByteArray content = contentsOf(journalPath());
        content.replace("\"Ann\"", "\"Bob\"");
        writeBytes(journalPath(), content);
        ConsoleFixture::trigger(f.ui().mnuGameRecord);
        auto *shown = f.window->findChild<GameRecordWindow *>();
        QTRY_VERIFY(!shown->isLoading());
        QVERIFY(shown->lblVerdict->text().startsWith(u"verdict: the record does not hold"_s));
    }
};

QTEST_MAIN(TestGameRecord)
#include "tst_gamerecord.moc"
