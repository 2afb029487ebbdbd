// File > "Save Players Lists", "Load Players Lists", "Recover Game" and the recovery snapshot,
// on the window's controls: the files they write, what they put back, the room lines and the
// buttons, the window disabled while a file is in use, and failures that leave the game alone.
#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "persistence/ListFileCommands.h"
#include "support/FileSizeLimit.h"
#include "support/ListSetup.h"
#include "support/PersistenceFixture.h"
#include "window/NameList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>


namespace {

// Drives the save, load and recover commands through the window's own actions and compares bytes
// on disk, shown lists, room lines, buttons and message boxes with what is expected. Each test
// builds its own PersistenceFixture, puts names or files in place with the helpers below, triggers
// one or more commands and then reads the results back. Files are written and read through
// SafeFile, and the layout they are checked against is pairs of CRLF lines, a list key and then
// one name. State taken before a command is compared with the state after it, so the order of
// set-up, capture and trigger matters in every test that does this.
const QStringList kButtons{u"Command1"_qs, u"Command2"_qs, u"Command3"_qs, u"Command4"_qs,
                           u"Command5"_qs, u"Command6"_qs, u"Command7"_qs};

QString fileIn(const QString &name)
{
    return DataFolder::filePath(name);
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(DataFolder::path());
    // SafeFile::write gives a value that tests true on failure, so a true result here ends the run
    // rather than letting a test go on with a file that was not set up.
    if (SafeFile::write(fileIn(name), bytes))
        qFatal("test set-up: cannot write %s", qPrintable(name));
}

QByteArray readFile(const QString &name)
{
    const SafeFile::Contents contents = SafeFile::read(fileIn(name), ListFile::kMaxFileBytes);
    // The marker text keeps a file that cannot be read apart from an empty one. Without it the row
    // that expects an empty file would also pass when nothing had been written.
    return contents.ok() ? contents.bytes : QByteArrayLiteral("<no file>");
}

// The five lists as "key: names", for comparing a whole window at once.
QString enabledButtons(PersistenceFixture &f)
{
    // Joins the names of the enabled buttons in the order of kButtons, so two calls can be
    // compared as plain strings and a failed comparison shows which button differs.
    QStringList on;
    for (const QString &name : kButtons) {
        if (f.window->findChild<QPushButton *>(name)->isEnabled())
            on << name;
    }
    return on.join(u' ');
}

void fillGame(PersistenceFixture &f)
{
    // Ann stands in two lists and the other names in one each, so an entry put back into the wrong
    // list changes the result. kGameBytes spells out this same game and has to be changed together
    // with it.
    putNames(f.ui().lstAvatars, {u"Ann"_qs, u"Bob"_qs});
    putNames(f.ui().lstDrawn, {u"Cal"_qs});
    putNames(f.ui().lstWinners, {u"Dee"_qs});
    putNames(f.ui().lstDraw, {u"Ann"_qs, u"Eve"_qs});
    putNames(f.ui().lstDPWin, {u"Fay"_qs});
}

// One key line and one name line for each entry, the key repeated for a second name: Ann and Bob
// give two lstAvatars pairs. The lists follow in the order lstAvatars, lstDrawn, lstWinners,
// lstDraw, lstDPWin.
const QByteArray kGameBytes("lstAvatars\r\nAnn\r\nlstAvatars\r\nBob\r\nlstDrawn\r\nCal\r\nlstWinners\r\nDee\r\n"
                            "lstDraw\r\nAnn\r\nlstDraw\r\nEve\r\nlstDPWin\r\nFay\r\n");

// Notes, for each room line, whether the window was usable when it was said.
struct WindowStateAtLines
{
    explicit WindowStateAtLines(PersistenceFixture &f)
    {
        // The callback holds this object and the fixture by reference, so both have to stay in
        // place while lines can still be sent. It runs during the request, which is how a state
        // that lasts just as long as the command can be seen.
        f.chat.setDuringRequest([this, &f](const InProcessChatClient::Request &request) {
            if (request.op == InProcessChatClient::Op::Communicate)
                enabled << f.window->isEnabled();
        });
    }
    // One entry for each Communicate request, in order, so the length of the list also tells how
    // many lines were sent.
    QList<bool> enabled;
};

} // namespace

// Slots run in the order they are declared, and one with a matching _data slot runs once for each
// of its rows. The tests share no members: whatever a test needs it makes in its own fixture.
class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesTheListsAndSaysSo_data();
    void saveWritesTheListsAndSaysSo();
    void loadPutsTheListsBack_data();
    void loadPutsTheListsBack();
    void namesComeBackAsSaved_data();
    void namesComeBackAsSaved();
    void snapshotIsWrittenSilently();
    void snapshotInsideAnotherFileCommandKeepsTheWindowDisabled();
    void recoverPutsTheSnapshotBack();
    void drawnNameIsRecoveredAfterACrash();
    void failuresLeaveTheGameAsItWas_data();
    void failuresLeaveTheGameAsItWas();
    void cutOffSnapshotWriteKeepsTheOldSnapshot();
    void namesThatOnceBrokeTheFileComeBackWhole();
};

void TestRecovery::saveWritesTheListsAndSaysSo_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a game") << true << kGameBytes;
    // With no names there are no pairs to write, and the file still has to exist with a length of
    // zero.
    QTest::newRow("all lists empty: empty file") << false << QByteArray();
}

void TestRecovery::saveWritesTheListsAndSaysSo()
{
    QFETCH(bool, filled);
    QFETCH(QByteArray, bytes);
    PersistenceFixture f;
    if (filled)
        fillGame(f);
    // Taken after the lists are filled and before the save, so the later comparison shows what the
    // save itself does to the buttons.
    const QString buttonsBefore = enabledButtons(f);
    const WindowStateAtLines state(f);

    PersistenceFixture::trigger(f.ui().mnuSavePlayers);

    QCOMPARE(readFile(DataFolder::kPlayersFile), bytes);
    QCOMPARE(f.transcript(), QStringList{u"say|Orvick|Players List has been Saved."_qs});
    // A single false means one line was sent and the window was still disabled at that moment. The
    // next check shows it enabled again once the command has returned.
    QCOMPARE(state.enabled, QList<bool>{false});
    QVERIFY(f.window->isEnabled());
    QCOMPARE(enabledButtons(f), buttonsBefore);
    // Saving the players file must not touch the recovery snapshot, which is a separate file with
    // its own command.
    QVERIFY(!QFile::exists(fileIn(DataFolder::kRecoveryFile)));
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestRecovery::loadPutsTheListsBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lists");

    // Entries of one list need not stand together in the file. The result is ann before Bob, which
    // is an order without regard to case: by character code, B (66) would come before a (97).
    QTest::newRow("a game, out of order in the file, sorted by the lists")
        << QByteArray("lstDPWin\r\nFay\r\nlstAvatars\r\nBob\r\nlstDraw\r\nEve\r\nlstAvatars\r\nann\r\n")
        << QStringList{u"lstAvatars: ann|Bob"_qs, u"lstDrawn: "_qs, u"lstWinners: "_qs, u"lstDraw: Eve"_qs,
                       u"lstDPWin: Fay"_qs};
    QTest::newRow("an empty file empties the lists")
        << QByteArray() << QStringList{u"lstAvatars: "_qs, u"lstDrawn: "_qs, u"lstWinners: "_qs, u"lstDraw: "_qs,
                                       u"lstDPWin: "_qs};
}

void TestRecovery::loadPutsTheListsBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lists);
    PersistenceFixture f;
    // Neither row's file has an entry for lstWinners, so Old must be gone afterwards: a load
    // replaces what the lists hold and does not add to it.
    putNames(f.ui().lstWinners, {u"Old"_qs});
    writeFile(DataFolder::kPlayersFile, bytes);
    const WindowStateAtLines state(f);

    PersistenceFixture::trigger(f.ui().mnuLoadPlayers);

    QCOMPARE(shownLists(f.ui()), lists);
    // After a load all seven buttons are enabled, Command7 among them, even when the file was
    // empty. A recovery is expected to differ in this.
    QCOMPARE(enabledButtons(f), kButtons.join(u' '));
    QCOMPARE(f.transcript(), QStringList{u"say|Orvick|Players List has been loaded!"_qs});
    QCOMPARE(state.enabled, QList<bool>{false});
    QVERIFY(f.window->isEnabled());
    QVERIFY2(!QFile::exists(fileIn(DataFolder::kRecoveryFile)), "a load does not write the snapshot");
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestRecovery::namesComeBackAsSaved_data()
{
    QTest::addColumn<QStringList>("names");

    // Names that differ just in case are separate entries, so a round trip may not merge bob and
    // Bob.
    QTest::newRow("plain names in several cases") << QStringList{u"bob"_qs, u"Bob"_qs, u"ann"_qs};
    QTest::newRow("comma") << QStringList{u"Smith, John"_qs, u"Zed"_qs};
    // Three entries that would become one if blanks were trimmed on the way out or in.
    QTest::newRow("leading and trailing blanks") << QStringList{u"  Ann"_qs, u"Ann  "_qs, u"Ann"_qs};
    // Two of these names are spelled like the keys of lists, and have to come back as names
    // instead of starting an entry for another list.
    QTest::newRow("names that are keys") << QStringList{u"lstDrawn"_qs, u"lstAvatars"_qs, u"txtDP1"_qs};
    QTest::newRow("a double quote inside") << QStringList{u"Bo\"b"_qs};
    // These letters take one byte each in Latin-1 and two in UTF-8, so writing and reading have to
    // agree on the encoding.
    QTest::newRow("8-bit letters") << QStringList{QStringLiteral("Zo\u00EB"), QStringLiteral("\u00C9mile")};
}

void TestRecovery::namesComeBackAsSaved()
{
    QFETCH(QStringList, names);
    PersistenceFixture f;
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDrawn, f.ui().lstWinners, f.ui().lstDraw, f.ui().lstDPWin})
        putNames(list, names);
    // The lists sort what they are given, so the comparison is made with what they showed before
    // the save and not with the order of the row's names.
    const QStringList saved = shownLists(f.ui());

    PersistenceFixture::trigger(f.ui().mnuSavePlayers);
    // Emptied between save and load, so that a load which did nothing could not pass by leaving
    // the old names in place.
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDrawn, f.ui().lstWinners, f.ui().lstDraw, f.ui().lstDPWin})
        list->clear();
    PersistenceFixture::trigger(f.ui().mnuLoadPlayers);

    QCOMPARE(shownLists(f.ui()), saved);
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestRecovery::snapshotIsWrittenSilently()
{
    PersistenceFixture f;
    // An earlier snapshot is there beforehand. The file must then equal kGameBytes exactly, which
    // shows that the old entry was replaced and nothing was added after it.
    writeFile(DataFolder::kRecoveryFile, "lstAvatars\r\nSomeone from an older game with a long name\r\n");
    fillGame(f);

    f.listFiles->SaveRecovery();

    QCOMPARE(readFile(DataFolder::kRecoveryFile), kGameBytes);
    // Silent in full: no room line, and none of the pauses that this form of the transcript also
    // lists.
    QVERIFY(f.transcript(true).isEmpty());
    QVERIFY(f.window->isEnabled());
    QVERIFY(!QFile::exists(fileIn(DataFolder::kPlayersFile)));
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestRecovery::snapshotInsideAnotherFileCommandKeepsTheWindowDisabled()
{
    // A command woken inside the save's room line (a busy chat client makes it wait) rewrites
    // the snapshot: the window stays disabled until the save itself is done.
    PersistenceFixture f;
    putNames(f.ui().lstAvatars, {u"Ann"_qs});
    QList<bool> enabledAfterNested;
    // Runs while the outer save is sending its room line. SaveRecovery sends no line itself, so
    // this callback is not entered again from within.
    f.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
        if (request.op != InProcessChatClient::Op::Communicate)
            return;
        f.listFiles->SaveRecovery();
        // Read straight after the inner command returns. An inner command that simply enabled the
        // window at its end would put true here, while the outer one is still at work.
        enabledAfterNested << f.window->isEnabled();
    });

    PersistenceFixture::trigger(f.ui().mnuSavePlayers);

    QCOMPARE(enabledAfterNested, QList<bool>{false});
    QVERIFY(f.window->isEnabled());
    QCOMPARE(readFile(DataFolder::kRecoveryFile), QByteArray("lstAvatars\r\nAnn\r\n"));

    // A window that something else had disabled is left disabled.
    f.chat.setDuringRequest(nullptr);
    // The same rule from the other side: the command must put back the state it found, which here
    // is disabled, instead of enabling the window regardless.
    f.window->setEnabled(false);
    f.listFiles->SaveRecovery();
    QVERIFY(!f.window->isEnabled());
}

void TestRecovery::recoverPutsTheSnapshotBack()
{
    PersistenceFixture f;
    writeFile(DataFolder::kRecoveryFile, kGameBytes);
    // This name is not in the snapshot, so its absence afterwards shows that a recovery also
    // replaces the lists.
    putNames(f.ui().lstAvatars, {u"Stranger"_qs});
    const WindowStateAtLines state(f);

    PersistenceFixture::trigger(f.ui().mnuRecover);

    QCOMPARE(shownLists(f.ui()), (QStringList{u"lstAvatars: Ann|Bob"_qs, u"lstDrawn: Cal"_qs, u"lstWinners: Dee"_qs,
                                      u"lstDraw: Ann|Eve"_qs, u"lstDPWin: Fay"_qs}));
    QCOMPARE(f.transcript(), (QStringList{u"say|Orvick|*** Recovery In Progress ***"_qs,
                                          u"say|Orvick|*** Recovery Complete ***"_qs}));
    // Two lines and the window usable at both, unlike a save or a load, whose line is sent while
    // the window is disabled.
    QCOMPARE(state.enabled, (QList<bool>{true, true}));
    // New Game keeps its state, and Countdown stays off: unlike a load, a recovery does not
    // bring back a countdown.
    QCOMPARE(enabledButtons(f), u"Command1 Command2 Command3 Command4 Command5 Command6"_qs);
    // In the first run Command2 was on and stayed on, which alone would not tell keeping from
    // enabling. Switched off before a second run, it has to stay off.
    f.ui().Command2->setEnabled(false);
    PersistenceFixture::trigger(f.ui().mnuRecover);
    QVERIFY(!f.ui().Command2->isEnabled());
    QVERIFY(!f.ui().Command7->isEnabled());
    // Two recoveries have been made by now and the snapshot is unchanged, so it can be used again.
    QCOMPARE(readFile(DataFolder::kRecoveryFile), kGameBytes);
}

void TestRecovery::drawnNameIsRecoveredAfterACrash()
{
    QByteArray snapshot;
    {
        PersistenceFixture before;
        putNames(before.ui().lstAvatars, {u"Ann"_qs});
        putNames(before.ui().lstDrawn, {u"Bob"_qs});
        before.listFiles->SaveRecovery();
        // The bytes are carried over in a variable, so the second half does not depend on the
        // first fixture's data folder still being there.
        snapshot = readFile(DataFolder::kRecoveryFile);
    }
    // A new run of the program, whose data folder still holds the snapshot.
    PersistenceFixture after;
    writeFile(DataFolder::kRecoveryFile, snapshot);
    // Checked first so that the enabled button at the end can be put down to the recovery and not
    // to the state a window starts in.
    QVERIFY(!after.ui().Command5->isEnabled());

    PersistenceFixture::trigger(after.ui().mnuRecover);

    QCOMPARE(NameList::Names(after.ui().lstDrawn), QStringList{u"Bob"_qs});
    QCOMPARE(NameList::Names(after.ui().lstAvatars), QStringList{u"Ann"_qs});
    QVERIFY(after.ui().Command5->isEnabled());
}

void TestRecovery::failuresLeaveTheGameAsItWas_data()
{
    // The command is the object name of a menu action, or SaveRecovery for a direct call. An empty
    // reason matches any message, since every string contains the empty one; those rows still
    // check that the file is named.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    const QString players = DataFolder::kPlayersFile;
    const QString recovery = DataFolder::kRecoveryFile;
    QTest::newRow("load, no file") << u"mnuLoadPlayers"_qs << QString() << players << u"No such file"_qs;
    QTest::newRow("load, a folder") << u"mnuLoadPlayers"_qs << u"folder"_qs << players << u"not a regular file"_qs;
    QTest::newRow("recover, no file") << u"mnuRecover"_qs << QString() << recovery << u"No such file"_qs;
    QTest::newRow("recover, a folder") << u"mnuRecover"_qs << u"folder"_qs << recovery << u"not a regular file"_qs;
    // Opening a FIFO for reading normally waits until something opens it for writing, so a reader
    // that did not look at the kind of file first could hang the window here.
    QTest::newRow("load, a FIFO nobody writes to") << u"mnuLoadPlayers"_qs << u"fifo"_qs << players
                                                   << u"not a regular file"_qs;
    QTest::newRow("load, 200 MB of garbage") << u"mnuLoadPlayers"_qs << u"huge"_qs << players << u"larger than"_qs;
    QTest::newRow("load, binary garbage") << u"mnuLoadPlayers"_qs << u"garbage"_qs << players
                                          << u"not a players-list file"_qs;
    QTest::newRow("recover, a text with no list key") << u"mnuRecover"_qs << u"letter"_qs << recovery
                                                      << u"not a players-list file"_qs;
    QTest::newRow("save, folder cannot be made") << u"mnuSavePlayers"_qs << u"data folder"_qs << players << QString();
    QTest::newRow("save, file cannot be replaced") << u"mnuSavePlayers"_qs << u"folder"_qs << players << u"directory"_qs;
    QTest::newRow("snapshot, folder cannot be made") << u"SaveRecovery"_qs << u"data folder"_qs << recovery << QString();
    QTest::newRow("snapshot, file cannot be replaced") << u"SaveRecovery"_qs << u"folder"_qs << recovery
                                                       << u"directory"_qs;
}

void TestRecovery::failuresLeaveTheGameAsItWas()
{
    QFETCH(QString, command);
    QFETCH(QString, obstacle);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    PersistenceFixture f;
    fillGame(f);
    // This button starts out disabled in a new window. Enabling it gives a state that would be
    // lost if a failed command reset the buttons.
    f.ui().Command5->setEnabled(true);
    if (obstacle == u"folder")
        QVERIFY(QDir().mkpath(fileIn(file)));
    if (obstacle == u"fifo") {
        QVERIFY(QDir().mkpath(DataFolder::path()));
        QCOMPARE(::mkfifo(QFile::encodeName(fileIn(file)).constData(), 0600), 0);
    }
    if (obstacle == u"huge") {
        // The file begins with a valid entry, so its size of 209,715,200 bytes is what it has to
        // be refused for.
        writeFile(file, "lstAvatars\r\nAnn\r\n");
        QFile huge(fileIn(file));
        // Sparse: the size is there without the disk space.
        QVERIFY(huge.resize(200LL * 1024 * 1024));
    }
    // The length of 13 is given because the bytes include zeros, at which a plain string would
    // end. The literal is split after 7f because the E that follows would be read as another hex
    // digit.
    if (obstacle == u"garbage")
        writeFile(file, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe\x90\x90", 13).repeated(100));
    if (obstacle == u"letter")
        writeFile(file, "Dear host,\r\nsee you at the game.\r\n");
    if (obstacle == u"data folder") {
        // Root may write anywhere, so a folder that cannot be made is one whose place a file holds.
        QVERIFY(QDir().mkpath(QFileInfo(DataFolder::path()).path()));
        // A plain file now stands where the data folder should be, so making the folder fails
        // whatever rights the user has.
        QVERIFY(!SafeFile::write(DataFolder::path(), "in the way"));
    }
    const QStringList listsBefore = shownLists(f.ui());
    const QString buttonsBefore = enabledButtons(f);

    // The snapshot has no menu entry in this test, so it is called directly. Every other value is
    // looked up among the window's actions.
    if (command == u"SaveRecovery")
        f.listFiles->SaveRecovery();
    else
        PersistenceFixture::trigger(f.window->findChild<QAction *>(command));

    QCOMPARE(shownLists(f.ui()), listsBefore);
    QCOMPARE(enabledButtons(f), buttonsBefore);
    QVERIFY2(f.transcript(true).isEmpty(), "nothing about a failure is said in the room");
    QVERIFY(f.window->isEnabled());
    // The two counts together mean one notice and no box of another kind.
    QCOMPARE(f.boxes.count(RecordingMessageBoxes::Kind::Notice), 1);
    QCOMPARE(f.boxes.shown.size(), 1);
    const QString told = f.boxes.shown.constFirst().text;
    QVERIFY2(told.contains(file), qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    // Removes the file that stands in for the folder, so that the folder can be made again by a
    // later row.
    if (obstacle == u"data folder")
        QFile::remove(DataFolder::path());
    if (obstacle != u"folder" && !obstacle.isEmpty())
        QFile::remove(fileIn(file));
}

void TestRecovery::cutOffSnapshotWriteKeepsTheOldSnapshot()
{
    PersistenceFixture f;
    putNames(f.ui().lstAvatars, {u"Ann"_qs});
    f.listFiles->SaveRecovery();
    const QByteArray before = readFile(DataFolder::kRecoveryFile);
    QStringList many;
    // The number is padded to four digits, so 7 becomes Player number 0007. In the usual layout
    // each name takes 29 bytes with its key and line ends, about 11,600 bytes for all 400.
    for (int i = 0; i < 400; ++i)
        many << u"Player number %1"_qs.arg(i, 4, 10, QChar(u'0'));
    putNames(f.ui().lstDraw, many);

    {
        // The limit lasts for this block, and is far below what the snapshot now needs. It must be
        // gone again before the checks.
        const FileSizeLimit limit(1024);
        f.listFiles->SaveRecovery();
    }

    QCOMPARE(readFile(DataFolder::kRecoveryFile), before);
    // The snapshot is the sole file in the folder, so the failed write left no partly written file
    // beside it.
    QCOMPARE(QDir(DataFolder::path()).entryList(QDir::Files), QStringList{DataFolder::kRecoveryFile});
    QCOMPARE(f.boxes.count(RecordingMessageBoxes::Kind::Notice), 1);
    QVERIFY(f.window->isEnabled());
}

void TestRecovery::namesThatOnceBrokeTheFileComeBackWhole()
{
    PersistenceFixture f;
    // Each of these, written bare, once read back as other entries or swallowed the next ones.
    putNames(f.ui().lstAvatars, {u"\""_qs, u"Bob"_qs, u"Bob: x,\""_qs, u"Carl"_qs, u"Dan"_qs, u"\"Ace\""_qs});
    // The second name contains a list key and a further name. All five lists are compared below,
    // so a stray Evil in lstWinners would be noticed even though that list was not filled.
    putNames(f.ui().lstDrawn, {u"Eve"_qs, u"Mal: ,lstWinners,Evil\""_qs});
    const QStringList before = shownLists(f.ui());

    PersistenceFixture::trigger(f.ui().mnuSavePlayers);
    // Just the two lists that were filled need emptying; the rest are empty already.
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDrawn})
        list->clear();
    PersistenceFixture::trigger(f.ui().mnuLoadPlayers);

    QCOMPARE(shownLists(f.ui()), before);
    QCOMPARE(f.transcript(), (QStringList{u"say|Orvick|Players List has been Saved."_qs,
                                          u"say|Orvick|Players List has been loaded!"_qs}));
    QCOMPARE(f.boxes.shown.size(), 0);
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
