// Beacon Draws in the window, against the tests' own beacon on loopback: the pool closes in
// the room before its round is due, the window answers while it waits, the round gives the
// position and the record holds; each bad answer calls the draw off with its reason and
// moves nothing, and the next draw works. The door prizes draw the same way.

#include "beacon/BeaconClient.h"
#include "files/DataFolder.h"
#include "record/BeaconDraw.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordHash.h"
#include "support/ConsoleFixture.h"
#include "support/TestBeacon.h"
#include "support/TestFiles.h"
#include "support/WaitLimits.h"
#include "window/BrimlowControls.h"
#include "window/NameList.h"
#include "window/SubsystemContext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The names are in sorted order because the list boxes keep them sorted. The tests take the pool
// digest and the winner's index from this constant, and both depend on order, so a new name must
// go in its sorted place.
const QStringList kPlayers{u"Ann"_s, u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s, u"Fay"_s, u"Gus"_s};

// Reads today's journal from disk on each call, so a test sees what has been written up to that
// moment. Lines that do not parse to a record are left out, so the result can be shorter than the
// file.
QList<QJsonObject> records()
{
    QList<QJsonObject> out;
    for (const JournalLines::Line &line : JournalLines::split(contentsOf(Journal(DataFolder::path()).todaysPath()))) {
        if (line.record)
            out << *line.record;
    }
    return out;
}

// Drops each run-start record, wherever it stands, and keeps the rest in file order. Registration
// leaves its own records too, so callers look at the end of the list or start from the first
// beacon-close.
QStringList eventsAfterRunStart()
{
    QStringList out;
    for (const QJsonObject &record : records()) {
        const QString event = record.value(u"event"_s).toString();
        if (event != u"run-start"_s)
            out << event;
    }
    return out;
}

// Checks the whole of today's file as it is on disk, including the records the registration wrote
// before the draw.
JournalCheck::Report checked()
{
    return JournalCheck::check(contentsOf(Journal(DataFolder::path()).todaysPath()));
}

// The round a close line named, or 0.
qint64 closedRound(const QStringList &transcript, quint64 draw, qsizetype names, const QString &poolHex)
{
    // The pattern is anchored at both ends and fixes the draw number, the pool size and the pool
    // digest, so a close line for another draw or another list does not match. Only the round is
    // captured. The record hash is checked for its form, 64 lowercase hex digits, not for its
    // value.
    const QRegularExpression line(u"^say\\|Orvick\\|Draw %1 is made from %2 names \\(pool %3\\) by beacon round "
                                  u"(\\d+) \\(record [0-9a-f]{64}\\)$"_s.arg(draw).arg(names).arg(poolHex));
    for (const QString &said : transcript) {
        if (const QRegularExpressionMatch match = line.match(said); match.hasMatch())
            return match.captured(1).toLongLong();
    }
    // Callers that expect a close test for a round above 0, and the wrong-chain case compares with
    // 0 to show that no pool was closed.
    return 0;
}

// New Game and Get Regs with every player's "$" in the log: the record follows who is on
// the lists, so the pool a close names is checked against them.
void registerPlayers(ConsoleFixture &f)
{
    const QString marker = u"Orvick: *** Starting Brimlow ***"_s;
    QStringList log{marker, marker};
    for (const QString &name : kPlayers)
        log << u"ESP from "_s + name + u": $"_s;
    // The log has to be in place before the clicks: Command2 starts the new game, then Command1
    // reads the registrations from the log onto the lists.
    f.setChatLogFromNewGame(log);
    ConsoleFixture::click(f.ui().Command2);
    ConsoleFixture::click(f.ui().Command1);
}

// The window with Beacon Draws on, drawing from the tests' beacon (a round a second) with a
// short margin and limit, so a case does not wait the usual 40 seconds.
struct BeaconGame
{
    // The beacon's first round lies 100 seconds back with one round a second, so the rounds a draw
    // can name are around 100 and well above the 0 that closedRound returns for no match.
    BeaconGame() : beacon(QDateTime::currentSecsSinceEpoch() - 100, 1)
    {
        // A constructor cannot fail a Qt test, so a beacon that cannot listen only leaves
        // listening false. Each test has to check it before it goes on.
        if (!beacon.listen())
            return;
        // Only the bases, the chain and the two times differ from the defaults. The limit of 1000
        // ms is the "1 s" that the called-off line is expected to name.
        BeaconSettings settings = BeaconSettings::defaults();
        settings.bases = {beacon.base()};
        settings.chain = beacon.chain();
        settings.marginMs = 500;
        settings.limitMs = 1000;
        f.window->context().beacon->setSettings(settings);
        // The menu item starts unchecked, as sealedAndBeaconAreNotBothOn verifies, so one trigger
        // turns Beacon Draws on.
        ConsoleFixture::trigger(f.ui().mnuBeacon);
        listening = true;
    }

    // Members are built in this order and destroyed in reverse: the window exists before the
    // beacon whose address it is given, and the beacon goes first at the end.
    ConsoleFixture f;
    TestBeacon beacon;
    bool listening = false;
};

} // namespace

// Makes the answer type known to Qt's meta-type system, which the "answer" column of the
// bad-answer table goes through. The macro specialises a Qt template, so it has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TestBeacon::Answer)

class TestBeaconDraws : public QObject
{
    Q_OBJECT

private slots:
    void aDrawByTheRound()
    {
        BeaconGame game;
        QVERIFY(game.listening);
        BrimlowControls &ui = game.f.ui();
        registerPlayers(game.f);
        // The digest is worked out from the test's own names and not from the window, so a match
        // in the close line shows that the window closed exactly this pool.
        const QString poolHex = RecordHash::listDigestHex(kPlayers);

        // The round is held back until the test has looked at the window during the wait.
        game.beacon.setAnswer(TestBeacon::Answer::Never);
        // With the usual 1 s limit the draw could be called off before the look is finished, so
        // this case alone gets a longer one. The settings are copied, changed and set again, which
        // keeps the beacon's address and chain.
        BeaconSettings patient = game.f.window->context().beacon->settings();
        patient.limitMs = kPatientMs;
        game.f.window->context().beacon->setSettings(patient);

        // While the draw waits for its round: the close said and recorded, no draw yet, the
        // pool's commands held back, and the window answering another command.
        bool looked = false;
        // Problems are gathered here and judged after the click. A QVERIFY inside the lambda would
        // return from the lambda only, and the answer would then never be switched to Good.
        QStringList duringWait;
        QTimer look;
        // The click on Command5 returns only when the draw is over, so the look has to come from a
        // timer that fires while the draw waits.
        QObject::connect(&look, &QTimer::timeout, game.f.window.get(), [&] {
            // The timer fires again and again, but the look happens once, at the first tick after
            // the close line has been said. Earlier ticks do nothing.
            if (looked || closedRound(game.f.transcript(), 1, kPlayers.size(), poolHex) == 0)
                return;
            looked = true;
            const QStringList events = eventsAfterRunStart();
            // The close being the last record also shows that no draw has been recorded yet.
            if (events.isEmpty() || events.constLast() != u"beacon-close"_s)
                duringWait << u"the last record is not the close: "_s + events.join(u' ');
            if (closedRound(game.f.transcript(), 1, kPlayers.size(), poolHex) == 0)
                duringWait << u"no close line said: "_s + game.f.transcript().join(u" / "_s);
            for (QPushButton *button : {ui.Command5, ui.Command6, ui.Command1, ui.Command2}) {
                if (button->isEnabled())
                    duringWait << button->objectName() + u" is enabled"_s;
            }
            for (QAction *action : {ui.mnuAdd, ui.mnulstavatarsRemove, ui.mnuLoadPlayers, ui.mnuSealed}) {
                if (action->isEnabled())
                    duringWait << action->objectName() + u" is enabled"_s;
            }
            // Say Lists speaks the lists that are ticked, so the box is set before the click. No
            // winner has been said at this point, so a line with just "Ann" can only come from
            // this command.
            ui.Check1->setChecked(true);
            ConsoleFixture::click(ui.Command4);
            if (!game.f.transcript().contains(u"say|Orvick|Ann"_s))
                duringWait << u"Say Lists said nothing"_s;
            // This comes last so that the round cannot arrive while the window is still being
            // looked at. From here on the beacon answers and the waiting draw can finish.
            game.beacon.setAnswer(TestBeacon::Answer::Good);
        });
        look.start(20);
        // Remembers whether Reset List was enabled, since the draw has to put it back as it was
        // and not simply enable it. Held as a name in a list, a mismatch shows the button's name
        // in the failure message.
        const QStringList enabledBefore{ui.Command6->isEnabled() ? u"Command6"_s : QString()};
        ConsoleFixture::click(ui.Command5);
        QVERIFY(looked);
        QVERIFY2(duringWait.isEmpty(), qPrintable(duringWait.join(u'\n')));

        const QStringList said = game.f.transcript();
        const qint64 round = closedRound(said, 1, kPlayers.size(), poolHex);
        QVERIFY2(round > 0, qPrintable(said.join(u'\n')));
        // Works the winner out a second time from public values alone: the round's randomness, the
        // draw number, the digest of the pool and its size. With seven names the index is 0 to 6,
        // and index 2 would be Cyd.
        const int index = BeaconDraw::indexFor(TestBeacon::randomnessOf(round), 1, RecordHash::listDigest(kPlayers),
                                               static_cast<quint64>(kPlayers.size()));
        const QString winner = kPlayers.at(index);
        // indexOf gives -1 when the line is absent. The close line comes earlier, so a valid
        // position is above 0, and the second half of the check keeps the at(next + 1) below in
        // range.
        const qsizetype next = said.indexOf(u"say|Orvick|The Next Player is..."_s);
        QVERIFY2(next > 0 && next + 1 < said.size(), qPrintable(said.join(u'\n')));
        QCOMPARE(said.at(next + 1), u"say|Orvick|"_s + winner);
        QCOMPARE(NameList::Names(ui.lstDrawn), QStringList{winner});
        QVERIFY(!NameList::Names(ui.lstAvatars).contains(winner));
        QCOMPARE(ui.Command5->isEnabled(), true);
        QCOMPARE(QStringList{ui.Command6->isEnabled() ? u"Command6"_s : QString()}, enabledBefore);
        QVERIFY(ui.mnuAdd->isEnabled());

        // Taking the last record also shows that nothing was recorded after the draw.
        const QJsonObject draw = records().constLast();
        QCOMPARE(draw.value(u"event"_s).toString(), u"draw"_s);
        QCOMPARE(draw.value(u"round"_s).toInteger(), round);
        QCOMPARE(draw.value(u"index"_s).toInteger(), index);
        QCOMPARE(draw.value(u"randomness"_s).toString(), QString::fromLatin1(TestBeacon::randomnessOf(round).toHex()));
        QCOMPARE(draw.value(u"signature"_s).toString(), QString::fromLatin1(TestBeacon::signatureOf(round).toHex()));
        // The checker goes through the file on its own, so this shows that the record can be
        // verified without the window. It has to list exactly one beacon round, the one named in
        // the room.
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.beaconRounds.size(), 1);
        QCOMPARE(report.beaconRounds.first().round, round);
    }

    void badAnswersCallTheDrawOff_data()
    {
        // Each row gives the beacon's behaviour, how late it publishes its rounds, and a piece of
        // text that the called-off line has to contain as its reason.
        QTest::addColumn<TestBeacon::Answer>("answer");
        QTest::addColumn<qint64>("lateMs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("never") << TestBeacon::Answer::Never << qint64{0} << u"answered HTTP 404"_s;
        // The round would come 30 s late against a limit of 1 s, so within the wait it looks the
        // same as one that never comes and gives the same reason.
        QTest::newRow("too late") << TestBeacon::Answer::Good << qint64{30'000} << u"answered HTTP 404"_s;
        QTest::newRow("a signature not hashing") << TestBeacon::Answer::BadSignature << qint64{0}
                                                 << u"not the SHA-256 of its signature"_s;
        QTest::newRow("another round") << TestBeacon::Answer::OtherRound << qint64{0} << u"answered round"_s;
        QTest::newRow("slow") << TestBeacon::Answer::Slow << qint64{0} << u"did not answer in time"_s;
        // This row asks only for a part of the request's path in the reason, not for a wording of
        // the broken connection.
        QTest::newRow("cut") << TestBeacon::Answer::Cut << qint64{0} << u"/public/"_s;
        QTest::newRow("500") << TestBeacon::Answer::ServerError << qint64{0} << u"answered HTTP 500"_s;
    }

    void badAnswersCallTheDrawOff()
    {
        QFETCH(TestBeacon::Answer, answer);
        QFETCH(qint64, lateMs);
        QFETCH(QString, reason);
        BeaconGame game;
        QVERIFY(game.listening);
        BrimlowControls &ui = game.f.ui();
        registerPlayers(game.f);
        game.beacon.setAnswer(answer);
        game.beacon.setLateMs(lateMs);
        ConsoleFixture::click(ui.Command5);

        QStringList said = game.f.transcript();
        const qint64 round = closedRound(said, 1, kPlayers.size(), RecordHash::listDigestHex(kPlayers));
        QVERIFY2(round > 0, qPrintable(said.join(u'\n')));
        // The called-off line has to be the last thing said, so no winner or other line may follow
        // it.
        const QString calledOff = said.constLast();
        QVERIFY2(calledOff.startsWith(u"say|Orvick|Draw 1 is called off: no valid round %1 came within 1 s of its time ("_s
                                          .arg(round)),
                 qPrintable(calledOff));
        QVERIFY2(calledOff.contains(reason), qPrintable(calledOff));
        QVERIFY(calledOff.endsWith(u"). The lists stay as they were."_s));
        QVERIFY(!said.contains(u"say|Orvick|The Next Player is..."_s));
        QCOMPARE(NameList::Names(ui.lstAvatars), kPlayers);
        QVERIFY(NameList::Names(ui.lstDrawn).isEmpty());
        // Cutting at the first beacon-close leaves the registration's records out. What remains
        // has to be the close and the calling off and nothing else, so no draw was recorded in
        // between.
        QCOMPARE(eventsAfterRunStart().mid(eventsAfterRunStart().indexOf(u"beacon-close"_s)),
                 (QStringList{u"beacon-close"_s, u"beacon-off"_s}));
        QVERIFY(ui.Command5->isEnabled());

        // The host draws again: a new close, a new round, and this time the round comes.
        game.beacon.setAnswer(TestBeacon::Answer::Good);
        // Needed for the "too late" row, whose 30 s delay would otherwise call the second draw off
        // as well.
        game.beacon.setLateMs(0);
        ConsoleFixture::click(ui.Command5);
        said = game.f.transcript();
        // The called-off draw has used up number 1, so this one is draw 2, and that number goes
        // into the index as well. The pool is still all seven names because nothing was moved. The
        // round has to be a later one than the first draw named.
        const qint64 second = closedRound(said, 2, kPlayers.size(), RecordHash::listDigestHex(kPlayers));
        QVERIFY2(second > round, qPrintable(said.join(u'\n')));
        const int index = BeaconDraw::indexFor(TestBeacon::randomnessOf(second), 2, RecordHash::listDigest(kPlayers),
                                               static_cast<quint64>(kPlayers.size()));
        QCOMPARE(NameList::Names(ui.lstDrawn), QStringList{kPlayers.at(index)});
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        // A called-off draw does not make the record fail: the report holds and still mentions it,
        // so the room can see that draw 1 ended without a winner.
        QVERIFY2(report.text().join(u'\n').contains(u"beacon draw 1 was called off"_s),
                 qPrintable(report.text().join(u'\n')));
    }

    // A name that reaches the list during the wait, as a Get Regs walk already running when
    // the pool closed adds it, calls the draw off: it would be drawn from a pool not heard.
    void aListChangedDuringTheWaitCallsTheDrawOff()
    {
        BeaconGame game;
        QVERIFY(game.listening);
        BrimlowControls &ui = game.f.ui();
        registerPlayers(game.f);
        // The walk has its own button disabled while it runs, and enables it as it ends.
        ui.Command1->setEnabled(false);
        // The 200 ms are shorter than the 500 ms margin set in BeaconGame, which puts the change
        // inside the wait. Like the walk it stands for, it adds the name first and enables the
        // button afterwards.
        QTimer::singleShot(200, game.f.window.get(), [&ui] {
            NameList::AddSorted(ui.lstAvatars, u"Hal"_s);
            ui.Command1->setEnabled(true);
        });
        ConsoleFixture::click(ui.Command5);
        // Command1 was already disabled when the draw began and was enabled during the wait. A
        // draw that put back the state it found at the start would disable it again.
        QVERIFY2(ui.Command1->isEnabled(), "Get Regs, enabled by its own walk, was left disabled by the draw");
        const QString last = game.f.transcript().constLast();
        QVERIFY2(last.startsWith(u"say|Orvick|Draw 1 is called off: the list changed while the draw waited"_s),
                 qPrintable(last));
        // The new name stays on the list, since calling off does not undo the change. Hal sorts
        // after Gus, so he is expected at the end.
        QCOMPARE(NameList::Names(ui.lstAvatars), kPlayers + QStringList{u"Hal"_s});
        QVERIFY(NameList::Names(ui.lstDrawn).isEmpty());
        QCOMPARE(records().constLast().value(u"event"_s).toString(), u"beacon-off"_s);
    }

    void aChainThatIsNotTheOneSetDrawsNothing()
    {
        BeaconGame game;
        QVERIFY(game.listening);
        // The value has the same form as a real chain hash, 64 hex digits, but differs from the
        // chain in the settings, so it is the comparison that has to refuse it.
        game.beacon.setInfoChain(QString(64, u'e'));
        registerPlayers(game.f);
        ConsoleFixture::click(game.f.ui().Command5);
        const QString last = game.f.transcript().constLast();
        QVERIFY2(last.startsWith(u"say|Orvick|Draw 1 is called off: the beacon's chain could not be had ("_s),
                 qPrintable(last));
        // The chain is checked before the pool is closed, so neither a close line nor a request
        // for a round may appear, although the draw has its number and is called off by it.
        QCOMPARE(closedRound(game.f.transcript(), 1, kPlayers.size(), RecordHash::listDigestHex(kPlayers)), qint64{0});
        QCOMPARE(NameList::Names(game.f.ui().lstAvatars), kPlayers);
        QVERIFY(game.beacon.roundsAsked().isEmpty());
        QVERIFY2(checked().holds(), qPrintable(checked().text().join(u'\n')));
    }

    void aDoorPrizeByTheRound()
    {
        BeaconGame game;
        QVERIFY(game.listening);
        game.f.window->CompleteBuild();
        BrimlowControls &ui = game.f.ui();
        registerPlayers(game.f);
        // Registration puts the players on the door prize list too. This is checked before the
        // draw because the digest and the index below are taken over kPlayers.
        QCOMPARE(NameList::Names(ui.lstDraw), kPlayers);
        ConsoleFixture::click(ui.Command9);
        const QStringList said = game.f.transcript();
        const qint64 round = closedRound(said, 1, kPlayers.size(), RecordHash::listDigestHex(kPlayers));
        QVERIFY2(round > 0, qPrintable(said.join(u'\n')));
        const int index = BeaconDraw::indexFor(TestBeacon::randomnessOf(round), 1, RecordHash::listDigest(kPlayers),
                                               static_cast<quint64>(kPlayers.size()));
        const qsizetype winnerIs = said.indexOf(u"say|Orvick|The Winner is..."_s);
        QVERIFY2(winnerIs > 0 && winnerIs + 1 < said.size(), qPrintable(said.join(u'\n')));
        QCOMPARE(said.at(winnerIs + 1), u"say|Orvick|"_s + kPlayers.at(index));
        QCOMPARE(NameList::Names(ui.lstDPWin), QStringList{kPlayers.at(index)});
        // A door prize has its own event name and carries the prize, but names its round in the
        // same field as a player draw.
        const QJsonObject draw = records().constLast();
        QCOMPARE(draw.value(u"event"_s).toString(), u"dp-draw"_s);
        QCOMPARE(draw.value(u"round"_s).toInteger(), round);
        QVERIFY(draw.contains(u"prize"_s));
        const JournalCheck::Report report = checked();
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
    }

    // The settings file is read at start-up: what it sets is used, and one that cannot be
    // used is told to the host, the public beacon taking its place.
    void settingsAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("bases");
        QTest::addColumn<QString>("told"); // empty: nothing is told
        QTest::newRow("none") << QByteArray() << BeaconSettings::defaultBases() << QString();
        // Plain HTTP is accepted here because the address is on loopback. The last row has the
        // same scheme with another host and is refused.
        QTest::newRow("a private beacon") << QByteArray("{\"bases\":[\"http://127.0.0.1:9\"]}")
                                          << QStringList{u"http://127.0.0.1:9"_s} << QString();
        QTest::newRow("plain HTTP elsewhere") << QByteArray("{\"bases\":[\"http://example.org\"]}")
                                              << BeaconSettings::defaultBases() << u"only HTTPS is allowed"_s;
    }

    void settingsAtStartUp()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, bases);
        QFETCH(QString, told);
        // Passing false leaves the loading to the test, so the settings file can be written before
        // Load reads it.
        ConsoleFixture f(false);
        if (!file.isEmpty())
            writeBytes(DataFolder::filePath(BeaconSettings::kFileName), file);
        QVERIFY(f.window->Load());
        QCOMPARE(f.window->context().beacon->settings().bases, bases);
        // In rows where nothing is told this passes whatever the last text is. The check of the
        // notice titles below is what shows that no notice came up.
        QCOMPARE(f.boxes.lastText(frmBrimlow::kBeaconTitle).contains(told), true);
        QCOMPARE(f.boxes.noticeTitles().contains(frmBrimlow::kBeaconTitle), !told.isEmpty());
    }

    // Bases given on the command line take the place of the file's for the run.
    void commandLineBasesWin()
    {
        ConsoleFixture f(false);
        writeBytes(DataFolder::filePath(BeaconSettings::kFileName), "{\"bases\":[\"http://127.0.0.1:9\"]}");
        // Has to come before Load, which settles the bases for the run. The two addresses differ
        // only in the port, so the result shows which source won.
        f.window->setBeaconBases({u"http://127.0.0.1:10"_s});
        QVERIFY(f.window->Load());
        QCOMPARE(f.window->context().beacon->settings().bases, QStringList{u"http://127.0.0.1:10"_s});
    }

    void sealedAndBeaconAreNotBothOn()
    {
        ConsoleFixture f;
        BrimlowControls &ui = f.ui();
        QVERIFY(!ui.mnuBeacon->isChecked());
        // Goes from sealed to beacon and back, so that each mode is shown to switch the other off.
        ConsoleFixture::trigger(ui.mnuSealed);
        QVERIFY(ui.mnuSealed->isChecked());
        ConsoleFixture::trigger(ui.mnuBeacon);
        QVERIFY(ui.mnuBeacon->isChecked());
        QVERIFY(!ui.mnuSealed->isChecked());
        ConsoleFixture::trigger(ui.mnuSealed);
        QVERIFY(ui.mnuSealed->isChecked());
        QVERIFY(!ui.mnuBeacon->isChecked());
    }

    // Settings > Beacon...: what cannot be used is named and the dialog stays; what can is
    // used from now on and kept in the data folder.
    void theBeaconDialog()
    {
        ConsoleFixture f;
        // Collects three entries: the bases shown at first, the outcome of the refused OK and the
        // outcome of the accepted one. If the dialog does not appear there is only one entry, and
        // the size check fails before the others are read.
        QStringList seen;
        // Queued before the menu item is triggered, because the trigger does not return while the
        // modal dialog is open. The timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, f.window.get(), [&seen] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != u"frmBeacon"_s) {
                seen << u"no beacon dialog"_s;
                return;
            }
            auto *bases = dialog->findChild<QPlainTextEdit *>(u"txtBeaconBases"_s);
            auto *chain = dialog->findChild<QLineEdit *>(u"txtBeaconChain"_s);
            auto *problem = dialog->findChild<QLabel *>(u"lblBeaconProblem"_s);
            QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            seen << bases->toPlainText();
            bases->setPlainText(u"http://example.org\n"_s);
            ok->click();
            seen << (dialog->isVisible() ? problem->text() : u"closed"_s);
            // The spaces around the first address, the blank line and the final line break all
            // have to be dropped, leaving the two bases compared below.
            bases->setPlainText(u"  http://127.0.0.1:8123  \n\nhttps://beacon.example/x\n"_s);
            chain->setText(QString(64, u'b'));
            ok->click();
            seen << (dialog->isVisible() ? problem->text() : u"closed"_s);
        });
        ConsoleFixture::trigger(f.ui().mnuBeaconSettings);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(0), BeaconSettings::defaultBases().join(u'\n'));
        QVERIFY2(seen.at(1).contains(u"only HTTPS"_s), qPrintable(seen.at(1)));
        QCOMPARE(seen.at(2), u"closed"_s);
        const BeaconSettings now = f.window->context().beacon->settings();
        QCOMPARE(now.bases, (QStringList{u"http://127.0.0.1:8123"_s, u"https://beacon.example/x"_s}));
        QCOMPARE(now.chain, QString(64, u'b'));
        // Loads the file again to show that the settings were written and not just used. The
        // result holds either settings or something else, so the type is checked before std::get,
        // which would throw on the wrong one.
        const auto kept = BeaconSettings::load(DataFolder::filePath(BeaconSettings::kFileName));
        QVERIFY(std::holds_alternative<BeaconSettings>(kept));
        QCOMPARE(std::get<BeaconSettings>(kept).bases, now.bases);
    }
};

// Supplies main with an application object and runs each private slot, once per row where a slot
// of the same name ending in _data exists. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestBeaconDraws)
#include "tst_beacondraws.moc"
