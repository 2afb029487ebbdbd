// The chat client's window as the person practising uses it: acting as players, the host's
// name, the faults, and clearing and saving the log.

#include "chatwindow/ChatClientWindow.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "support/FileSizeLimit.h"
#include "support/WaitLimits.h"
#include "text/BusInterface.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives a ChatClientWindow with simulated keys and clicks and checks what follows in the room's
// lines, the service's answers and the widgets' texts. A ChatClientFixture ties one room, one
// fault plan and one service to the window, so a change made on one side can be looked for on the
// other. Qt Test calls the private slots of ChatClientWindowTest, and a slot ending in _data
// supplies the rows for the slot it is named after. The room holds a line as soon as it is said,
// while the log view gets it in a later turn of the event loop, so checks of newly shown text have
// to wait.
const QString kApp = QStringLiteral("brimlow");

// A chat client without the bus: its room, faults and request handling, and its window.
struct ChatClientFixture
{
    ChatClientFixture()
    {
        window = std::make_unique<ChatClientWindow>(room, service, faults);
        // Messages go into a list the test can count and read, so no dialog holds up the run
        // waiting for a person.
        window->showError = [this](QWidget *, const QString &text) { errors << text; };
        window->show();
        // The window exists before the program connects, so its status label has to follow the
        // change. The status bar test relies on this when it reads "Brimlow is connected" first
        // thing.
        service.connectProgram(kApp);
    }

    QByteArrayList lines() const { return room.lines(); }
    QString viewText() const { return window->logView->toPlainText(); }
    static void typeInto(QLineEdit *box, const QString &text)
    {
        // Clearing first makes the typed text replace what was there. With an empty text no key is
        // sent and the box is simply left empty, which the rows without a name or a text need.
        box->clear();
        QTest::keyClicks(box, text);
    }

    // The order of these members matters: the service is built from the room and the faults, so it
    // comes after them. Members are destroyed in reverse, so the window goes before the three
    // objects it was given.
    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    std::unique_ptr<ChatClientWindow> window;
    QStringList errors;
};

} // namespace

// Each test slot builds a fresh fixture, so no log, fault or host name carries over from one row
// or test to the next. A new _data slot must keep the exact name of its test plus "_data", or Qt
// Test will not pair them.
class ChatClientWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void actAsPlayer_data();
    void actAsPlayer();
    void playerButtonsNeedNameAndText_data();
    void playerButtonsNeedNameAndText();
    void notice();
    void hostNameBox();
    void faultControls_data();
    void faultControls();
    void faultControlsShowCountdownAndRegistration();
    void clearLog();
    void saveLog();
    void saveLogFailureIsTold();
    void saveLogCutOffIsTold();
    void logViewFollowsNewLines();
    void linesOfOneTurnAreLaidOutTogether_data();
    void linesOfOneTurnAreLaidOutTogether();
    void statusBarSaysTheLinkInWords_data();
    void statusBarSaysTheLinkInWords();
};

void ChatClientWindowTest::actAsPlayer_data()
{
    QTest::addColumn<QString>("how"); // a button's objectName, or "Return" in the text box
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("say in room") << QStringLiteral("sayInRoom") << QStringLiteral("Bob") << QStringLiteral("hi all")
                                 << QByteArrayLiteral("Bob: hi all");
    QTest::newRow("ESP the host a registration")
        << QStringLiteral("espHost") << QStringLiteral("Bob") << QStringLiteral("$") << QByteArrayLiteral("ESP from Bob: $");
    QTest::newRow("Return says it in the room")
        << QStringLiteral("Return") << QStringLiteral("Ann") << QStringLiteral("ready") << QByteArrayLiteral("Ann: ready");
    // The letter U+00D0 must become the single byte D0, as in Latin-1, and not the two bytes of
    // UTF-8. The expected literal is split after \xD0 because a hex escape takes in every hex
    // digit that follows, and the "a" of "an" is one.
    QTest::newRow("8-bit name as typed")
        << QStringLiteral("espHost") << QStringLiteral("\u00D0an") << QStringLiteral("$")
        << QByteArrayLiteral("ESP from \xD0" "an: $");
}

void ChatClientWindowTest::actAsPlayer()
{
    QFETCH(QString, how);
    QFETCH(QString, avatar);
    QFETCH(QString, text);
    QFETCH(QByteArray, line);

    ChatClientFixture f;
    f.typeInto(f.window->playerName, avatar);
    f.typeInto(f.window->playerText, text);
    // Any value other than "Return" is looked up as a button's objectName, so renaming a button in
    // the window breaks the rows that name it.
    if (how == u"Return")
        QTest::keyClick(f.window->playerText, Qt::Key_Return);
    else
        QTest::mouseClick(f.window->findChild<QPushButton *>(how), Qt::LeftButton);

    // The room is checked without waiting, because the line is in it when the click returns. The
    // view is compared last, with a wait.
    QCOMPARE(f.lines(), QByteArrayList{line});
    // The text stays for the next player, selected so that typing replaces it.
    QCOMPARE(f.window->playerText->text(), text);
    QCOMPARE(f.window->playerText->selectedText(), text);
    QTRY_COMPARE_WITH_TIMEOUT(f.viewText(), QString::fromLatin1(line), kPatientMs);
}

void ChatClientWindowTest::playerButtonsNeedNameAndText_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("name and text") << QStringLiteral("Bob") << QStringLiteral("$") << true;
    QTest::newRow("no name") << QString() << QStringLiteral("$") << false;
    QTest::newRow("no text") << QStringLiteral("Bob") << QString() << false;
}

void ChatClientWindowTest::playerButtonsNeedNameAndText()
{
    QFETCH(QString, avatar);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    ChatClientFixture f;
    f.typeInto(f.window->playerName, avatar);
    f.typeInto(f.window->playerText, text);
    // Both buttons keep one rule: a name and a text are needed, and either one missing turns both
    // off.
    QCOMPARE(f.window->sayInRoom->isEnabled(), enabled);
    QCOMPARE(f.window->espHost->isEnabled(), enabled);
    // Return goes round the buttons, so it must keep the same rule by itself. In the row "no name"
    // the box holds "$", and Return must still add no line.
    QTest::keyClick(f.window->playerText, Qt::Key_Return);
    QCOMPARE(f.lines().size(), enabled ? 1 : 0);
}

void ChatClientWindowTest::notice()
{
    ChatClientFixture f;
    // An empty notice cannot be added, so the button starts out disabled.
    QVERIFY(!f.window->addNotice->isEnabled());
    f.typeInto(f.window->noticeText, QStringLiteral("Bob has entered the region."));
    QTest::mouseClick(f.window->addNotice, Qt::LeftButton);

    QCOMPARE(f.lines(), QByteArrayList{QByteArrayLiteral("<system>: Bob has entered the region.")});
    // Unlike a player's text, a notice is removed once added, and that in turn disables the button
    // again. A second click cannot repeat it.
    QVERIFY(f.window->noticeText->text().isEmpty());
    QVERIFY(!f.window->addNotice->isEnabled());
}

void ChatClientWindowTest::hostNameBox()
{
    ChatClientFixture f;
    QCOMPARE(f.window->hostName->text(), QStringLiteral("Host"));

    f.typeInto(f.window->hostName, QStringLiteral("Zed"));
    QTest::keyClick(f.window->hostName, Qt::Key_Return);
    // The request carries the name "Orvick", yet the line must read "Zed: Hi": the speaker shown
    // is the room's host name, not the name sent with the request.
    f.service.communicate(kApp, BusInterface::kSayInRoom, QByteArrayLiteral("Orvick"), QByteArrayLiteral("Hi"));
    QCOMPARE(f.lines(), QByteArrayList{QByteArrayLiteral("Zed: Hi")});

    // An emptied box goes back to the name in use; the lines keep a speaker.
    f.window->hostName->clear();
    QTest::keyClick(f.window->hostName, Qt::Key_Return);
    QCOMPARE(f.window->hostName->text(), QStringLiteral("Zed"));
    QCOMPARE(f.room.hostName(), QByteArrayLiteral("Zed"));

    // A name set from the control surface shows in the box.
    f.window->playerText->setFocus();
    // The keyboard has just moved to another box, so this covers a host name box nobody is typing
    // in.
    f.room.setHostName(QByteArrayLiteral("Orvick"));
    QCOMPARE(f.window->hostName->text(), QStringLiteral("Orvick"));
}

void ChatClientWindowTest::faultControls_data()
{
    QTest::addColumn<QString>("control"); // objectName
    QTest::addColumn<int>("value");       // a spin box's value, or 1 to check a box
    QTest::addColumn<QString>("answer");  // the next room line's statuses
    QTest::addColumn<bool>("said");

    // A busy room answers 6 and must not carry the line out, so that the program can send it again
    // without the room showing it twice.
    QTest::newRow("busy") << QStringLiteral("busyCount") << 2 << QStringLiteral("6") << false;
    QTest::newRow("register again") << QStringLiteral("registerAgain") << 1 << QStringLiteral("10") << false;
    QTest::newRow("refuse") << QStringLiteral("refuse") << 1 << QStringLiteral("-1") << false;
    // Here the line is said although no status comes back, so an empty answer does not mean that
    // nothing happened.
    QTest::newRow("no status") << QStringLiteral("silent") << 1 << QString() << true;
    QTest::newRow("slow") << QStringLiteral("delayMs") << 1500 << QStringLiteral("0") << true;
}

void ChatClientWindowTest::faultControls()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, answer);
    QFETCH(bool, said);

    ChatClientFixture f;
    // The control's type decides how it is set: a spin box takes the value, and when none has that
    // name a check box is looked for instead.
    if (auto *spin = f.window->findChild<QSpinBox *>(control)) {
        spin->setValue(value);
    } else {
        auto *box = f.window->findChild<QCheckBox *>(control);
        // A misspelt name in a row fails here with a message rather than crashing on a null
        // pointer below.
        QVERIFY(box);
        // The click lands near the left edge, where the box is drawn. A check box may be stretched
        // wider than its label, and a click in the middle could then hit blank space and change
        // nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
    }

    const Answer got =
        f.service.communicate(kApp, BusInterface::kSayInRoom, QByteArrayLiteral("Orvick"), QByteArrayLiteral("Hi"));
    // Joining an empty list gives an empty string, which is what the "no status" row expects.
    QCOMPARE(got.statuses.join(QLatin1Char(',')), answer);
    QCOMPARE(got.carriedOut, said);
    // The delay is compared as a number in the answer, so nothing is timed here: 1500 for the
    // "slow" row and 0 for the others.
    QCOMPARE(got.delayMs, control == u"delayMs" ? value : 0);
    QCOMPARE(f.lines().size(), said ? 1 : 0);
}

void ChatClientWindowTest::faultControlsShowCountdownAndRegistration()
{
    ChatClientFixture f;
    // The controls also show the plan as it is used up: a count of 2 reads 1 after one request has
    // been answered busy.
    f.window->busyCount->setValue(2);
    f.service.communicate(kApp, BusInterface::kSayInRoom, {}, QByteArrayLiteral("one"));
    QCOMPARE(f.window->busyCount->value(), 1);

    f.faults.setRegisterAgain(true); // as the control surface does
    QVERIFY(f.window->registerAgain->isChecked());
    // Registering is what the fault asks for, so it ends the fault and the box must lose its
    // check.
    f.service.registerProgram(kApp);
    QVERIFY(!f.window->registerAgain->isChecked());
}

void ChatClientWindowTest::clearLog()
{
    ChatClientFixture f;
    f.room.playerSays(QByteArrayLiteral("Bob"), QByteArrayLiteral("hi"));
    QTest::mouseClick(f.window->clearLog, Qt::LeftButton);
    // The click must empty the room itself and not only the view, since these lines are read from
    // the room.
    QVERIFY(f.lines().isEmpty());
    QVERIFY(f.viewText().isEmpty());
}

void ChatClientWindowTest::saveLog()
{
    ChatClientFixture f;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("room.txt"));
    f.room.hostSays(QByteArrayLiteral("*** Starting Brimlow ***"));
    f.room.playerEspsHost(QByteArrayLiteral("\xD0" "an"), QByteArrayLiteral("$ \xB1"));

    // An empty file name stands for a person who cancelled the choice, and then no file may
    // appear.
    f.window->askSaveFileName = [](QWidget *) { return QString(); };
    QTest::mouseClick(f.window->saveLog, Qt::LeftButton);
    QVERIFY(!QFile::exists(path));

    f.window->askSaveFileName = [&](QWidget *) { return path; };
    QTest::mouseClick(f.window->saveLog, Qt::LeftButton);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The room's bytes are read as Latin-1 and saved as UTF-8: the byte D0 comes back as U+00D0
    // and B1 as U+00B1. Each line ends in a newline, the last one too.
    QCOMPARE(QString::fromUtf8(saved.readAll()),
             QStringLiteral("Host: *** Starting Brimlow ***\nESP from \u00D0an: $ \u00B1\n"));
    QVERIFY(f.errors.isEmpty());
}

void ChatClientWindowTest::saveLogFailureIsTold()
{
    ChatClientFixture f;
    QTemporaryDir folder;
    // The folder in this path does not exist, so the file cannot be created.
    const QString path = folder.filePath(QStringLiteral("no such folder/room.txt"));
    f.room.hostSays(QByteArrayLiteral("hi"));
    f.window->askSaveFileName = [&](QWidget *) { return path; };
    QTest::mouseClick(f.window->saveLog, Qt::LeftButton);

    // One failed save tells the person once, and the message names the file.
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.constFirst().contains(QStringLiteral("room.txt")), qPrintable(f.errors.constFirst()));
    QVERIFY(!QFile::exists(path));
}

void ChatClientWindowTest::saveLogCutOffIsTold()
{
    ChatClientFixture f;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("room.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the log saved before\n");
    old.close();
    // Each saved line takes 41 bytes: "Bob: " is 5, the text 35 and the newline 1. Four hundred of
    // them make 16400 bytes, well over the limit of 4096 set below, so the save has to fail part
    // of the way.
    for (int i = 0; i < 400; ++i)
        f.room.playerSays(QByteArrayLiteral("Bob"), QByteArrayLiteral("a line long enough to fill the disk"));
    f.window->askSaveFileName = [&](QWidget *) { return path; };
    {
        // As on a full disk: the file cannot grow past 4 KiB.
        const FileSizeLimit limit(4096);
        // The limit lives only for this block, so it covers the click and is gone before the
        // results are read.
        QTest::mouseClick(f.window->saveLog, Qt::LeftButton);
    }

    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.constFirst().contains(QStringLiteral("room.txt")), qPrintable(f.errors.constFirst()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The earlier log must survive whole. Saving may therefore replace the old file only after all
    // the new text has been written; emptying it first would lose both.
    QCOMPARE(old.readAll(), QByteArrayLiteral("the log saved before\n"));
}

void ChatClientWindowTest::logViewFollowsNewLines()
{
    ChatClientFixture f;
    QScrollBar *bar = f.window->logView->verticalScrollBar();
    for (int i = 0; i < 200; ++i)
        f.room.playerSays(QByteArrayLiteral("Bob"), QByteArray::number(i));
    // A text document has one block per line and an empty one already has a first block, so 200
    // lines must give exactly 200 blocks, with no blank one at either end.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->logView->blockCount(), 200, kPatientMs);
    // Without something to scroll, value and maximum would both be 0 and the next check would
    // prove nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolled up to read, the view stays where the person put it.
    bar->setValue(0);
    f.room.playerSays(QByteArrayLiteral("Bob"), QByteArrayLiteral("one more"));
    QTRY_COMPARE_WITH_TIMEOUT(f.window->logView->blockCount(), 201, kPatientMs);
    // The new line makes the text longer, but only a view that stood at the end may follow it.
    QCOMPARE(bar->value(), 0);
}

// Lines that arrive during one turn of the event loop (twenty registrations answered in a row)
// reach the view together, after the requests that brought them were answered: the view is
// not changed while a request is being answered, and changed once for all of them. A log
// cleared in the same turn shows none of the lines before the clearing.
void ChatClientWindowTest::linesOfOneTurnAreLaidOutTogether_data()
{
    QTest::addColumn<int>("cleared"); // lines said and then cleared in the same turn, first

    QTest::newRow("twenty in a row") << 0;
    QTest::newRow("cleared between") << 3;
}

void ChatClientWindowTest::linesOfOneTurnAreLaidOutTogether()
{
    QFETCH(int, cleared);

    ChatClientFixture f;
    f.room.playerSays(QByteArrayLiteral("Ann"), QByteArrayLiteral("already there"));
    // The first line has to be laid out before the spy starts, or its change would be counted with
    // those of the loop.
    QTRY_COMPARE_WITH_TIMEOUT(f.viewText(), u"Ann: already there"_s, kPatientMs);

    // The document sends this signal for each edit made to it, so the number of signals tells how
    // often the view was changed.
    QSignalSpy changes(f.window->logView->document(), &QTextDocument::contentsChange);
    for (int i = 0; i < cleared; ++i)
        f.room.playerSays(QByteArrayLiteral("Old"), QByteArray::number(i));
    if (cleared > 0)
        f.room.clear();
    // The count is taken after the clearing, so a change the clearing makes at once is left out.
    const qsizetype changesBefore = changes.size();
    for (int i = 0; i < 20; ++i) {
        // Each round adds two lines, one from the host and one from a player. The loop never
        // returns to the event loop, so a change seen inside it could only come from the calls
        // themselves.
        const Answer answer = f.service.communicate(kApp, BusInterface::kSayInRoom, {}, QByteArray::number(i));
        QCOMPARE(answer.statuses, QStringList{BusInterface::kTaken});
        f.room.playerEspsHost(QByteArrayLiteral("Bob"), QByteArrayLiteral("$"));
        // Answered, and the view not yet touched.
        QCOMPARE(changes.size(), changesBefore);
    }

    QTRY_VERIFY_WITH_TIMEOUT(changes.size() > changesBefore, kPatientMs);
    // All 40 lines must arrive as one edit. Laying out each line by itself would give 40.
    QCOMPARE(changes.size(), changesBefore + 1);
    QStringList logLines;
    for (const QByteArray &line : f.lines())
        logLines << QString::fromLatin1(line);
    QCOMPARE(f.viewText(), logLines.join(u'\n'));
    // Without clearing there are 41 lines: "already there" and 20 times 2. With clearing, that
    // first line and the three from "Old" are gone, which leaves 40.
    QCOMPARE(logLines.size(), cleared > 0 ? 40 : 41);
}

void ChatClientWindowTest::statusBarSaysTheLinkInWords_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");  // what the request was answered, for the history
    QTest::addColumn<QString>("words");   // what the host reads
    QTest::newRow("taken") << QString() << QStringLiteral("0") << QStringLiteral("Brimlow is connected");
    QTest::newRow("busy") << QStringLiteral("busy") << QStringLiteral("6")
                          << QStringLiteral("Brimlow is connected. The room was busy: Brimlow asks again");
    QTest::newRow("register again")
        << QStringLiteral("register") << QStringLiteral("10")
        << QStringLiteral("Brimlow is connected. The room cannot take lines now: Brimlow is asked to register again");
    QTest::newRow("refused") << QStringLiteral("refuse") << QStringLiteral("-1")
                             << QStringLiteral("Brimlow is connected. Brimlow's last request was refused");
}

void ChatClientWindowTest::statusBarSaysTheLinkInWords()
{
    QFETCH(QString, fault);
    QFETCH(QString, status);
    QFETCH(QString, words);
    ChatClientFixture f;
    QCOMPARE(f.window->linkState->text(), QStringLiteral("Brimlow is connected"));
    // At most one fault is set per row, and the "taken" row, with its empty fault, sets none.
    f.faults.setBusyCount(fault == QStringLiteral("busy") ? 1 : 0);
    f.faults.setRegisterAgain(fault == QStringLiteral("register"));
    f.faults.setRefuse(fault == QStringLiteral("refuse"));
    f.service.communicate(kApp, BusInterface::kSayInRoom, {}, QByteArrayLiteral("x"));

    QCOMPARE(f.window->linkState->text(), words);
    // The request itself is for tests, on the control surface, and nowhere in the window.
    QCOMPARE(f.service.history().constLast(), QStringLiteral("Communicate brimlow -> ") + status);
    // Every label in the window is searched, so a new label that shows a raw request would fail
    // here as well.
    for (const QLabel *label : f.window->findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(QStringLiteral("->")), qPrintable(label->text()));

    // Disconnecting replaces the whole text, including any sentence about the last request.
    f.service.disconnectProgram(kApp);
    QCOMPARE(f.window->linkState->text(), QStringLiteral("No program is connected"));
}

// This makes a main function with a QApplication, which widgets need. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ChatClientWindowTest)
#include "bus_chatclient_window.moc"
