// The chat client's window as a host sees it: the practice players' box, the log keeping up with
// ten thousand players at once, what the window shows and hides while the room is a network
// channel, and the names a screen reader says.

#include "PracticeFixture.h"

#include "chatwindow/ChatClientWindow.h"
#include "chatwindow/NetworkBox.h"
#include "chatwindow/PracticeBox.h"
#include "network/NetworkRoom.h"
#include "network/NetworkSettings.h"
#include "practice/PracticeClock.h"
#include "practice/PracticeLines.h"
#include "practice/PracticeRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "support/WaitLimits.h"
#include "text/BusInterface.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kApp = QStringLiteral("brimlow");
using PracticeFixture::Room;
using PracticeFixture::espFrom;
using Registration = PracticeRoom::Registration;

// The chat client as main() assembles it, without the bus, the practice players on a clock a
// thousand times fast.
struct RoomWindow
{
    RoomWindow()
    {
        clock.setSpeed(1000.0);
        window.addPracticeRoom(practice);
        window.addNetworkRoom(network, NetworkSettings{});
        window.show();
        service.connectProgram(kApp);
    }

    int entered() const
    {
        return static_cast<int>(std::count_if(room.lines().begin(), room.lines().end(), [](const QByteArray &line) {
            return line.startsWith("<system>: ") && line.endsWith(PracticeLines::kEntered);
        }));
    }

    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    PracticeClock clock;
    PracticeRoom practice{room, service, clock};
    NetworkRoom network{room, service};
    ChatClientWindow window{room, service, faults};
};

// Every practice player's name, whatever way it registers.
QByteArrayList everyName(const PracticeRoom &practice)
{
    QByteArrayList names;
    for (const auto r : {PracticeRoom::Registration::Once, PracticeRoom::Registration::Twice,
                         PracticeRoom::Registration::Never, PracticeRoom::Registration::InRoom,
                         PracticeRoom::Registration::Late})
        names += practice.names(r);
    return names;
}

// How often each line occurs.
QHash<QByteArray, int> tally(const QByteArrayList &lines)
{
    QHash<QByteArray, int> counts;
    for (const QByteArray &line : lines)
        ++counts[line];
    return counts;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class RoomWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void practiceBoxAddsAndRemoves();
    void practiceBoxSameSeedSameNames();
    void practiceBoxShowsPlayersAddedElsewhere_data();
    void practiceBoxShowsPlayersAddedElsewhere();
    void tenThousandAtOnce();
    void networkHidesTheFaultsAndSendsThePlayersAway();
    void fieldsAreNamedForWhatTheyAre_data();
    void fieldsAreNamedForWhatTheyAre();
    void noTwoFieldsShareAName();
};

void RoomWindowTest::practiceBoxAddsAndRemoves()
{
    RoomWindow f;
    PracticeBox *box = f.window.practiceBox;
    QVERIFY(box);
    QCOMPARE(box->state->text(), QStringLiteral("No practice players"));
    QVERIFY(!box->removeButton->isEnabled());
    box->count->setValue(12);
    QTest::mouseClick(box->addButton, Qt::LeftButton);

    // They come in over a few clock seconds, and the box counts them as they do.
    QCOMPARE(f.practice.counts().total(), 12);
    QTRY_COMPARE_WITH_TIMEOUT(f.entered(), 12 - f.practice.counts().outside, kPatientMs);
    QTRY_VERIFY_WITH_TIMEOUT(box->state->text().startsWith(QStringLiteral("%1 in the room").arg(f.practice.counts().present)), kPatientMs);
    QVERIFY(box->removeButton->isEnabled());

    // Those in the room leave it, each told once; those who left before are not told again.
    const qsizetype before = f.room.lines().size();
    const int present = f.practice.counts().present;
    QTest::mouseClick(box->removeButton, Qt::LeftButton);
    QCOMPARE(box->state->text(), QStringLiteral("No practice players"));
    QTRY_COMPARE_WITH_TIMEOUT(f.room.lines().size(), before + present, kPatientMs);
    for (const QByteArray &line : f.room.lines().mid(before))
        QVERIFY2(line.endsWith(PracticeLines::kLeft), line.constData());
}

void RoomWindowTest::practiceBoxSameSeedSameNames()
{
    QByteArrayList first;
    for (int run = 0; run < 2; ++run) {
        RoomWindow f;
        f.window.practiceBox->count->setValue(20);
        f.window.practiceBox->seed->setValue(2026);
        QTest::mouseClick(f.window.practiceBox->addButton, Qt::LeftButton);
        QByteArrayList names = f.practice.names(PracticeRoom::Registration::Once);
        names += f.practice.names(PracticeRoom::Registration::Late);
        QVERIFY(!names.isEmpty());
        if (run == 0)
            first = names;
        else
            QCOMPARE(names, first);
    }
}

void RoomWindowTest::practiceBoxShowsPlayersAddedElsewhere_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("30, seed 7") << 30 << 7u;
    QTest::newRow("seed 0") << 4 << 0u;
    QTest::newRow("past the largest int") << 4 << 3'000'000'000u;
    QTest::newRow("the largest seed") << 4 << 4'294'967'295u;
}

void RoomWindowTest::practiceBoxShowsPlayersAddedElsewhere()
{
    QFETCH(int, count);
    QFETCH(quint32, seed);
    RoomWindow f;
    // As the command line and the control surface add them, once the window is up.
    QCOMPARE(f.practice.add(count, seed), count);
    PracticeBox *box = f.window.practiceBox;
    QCOMPARE(box->count->value(), count);
    QCOMPARE(box->seed->text(), QString::number(seed));
    QCOMPARE(static_cast<quint32>(box->seed->value()), seed);

    // So Remove All and Add bring the same players back.
    const QByteArrayList first = everyName(f.practice);
    QTRY_VERIFY_WITH_TIMEOUT(box->removeButton->isEnabled(), kPatientMs);
    QTest::mouseClick(box->removeButton, Qt::LeftButton);
    QTest::mouseClick(box->addButton, Qt::LeftButton);
    QCOMPARE(everyName(f.practice), first);
}

void RoomWindowTest::tenThousandAtOnce()
{
    // As in the window: the log view takes every line.
    PracticeRoom::Shares shares;
    shares.leaves = 0;
    Room room(shares);
    ChatClientWindow window(room.room, room.service, room.faults);
    window.addPracticeRoom(room.practice);
    window.show();

    QCOMPARE(room.practice.add(PracticeRoom::kMostPlayers, 10'000), PracticeRoom::kMostPlayers);
    room.hostSays(PracticeLines::kAskForRegistrations);
    room.clock.advance(1'000);
    room.getRegs();

    // All of their arrivals (within 3 s) and first registrations (1 to 20 s after coming in)
    // fall due in one jump of the clock. The schedule works through them in slices: a timer
    // set at the first line they say runs while there is still work to do.
    room.clock.advance(22'000);
    bool ranBetween = false;
    bool workLeft = false;
    const auto probe = connect(&room.room, &ChatRoom::lineAdded, &window, [&] {
        if (!ranBetween) {
            QTimer::singleShot(0, &window, [&] { workLeft = room.practice.catchingUp(); });
            ranBetween = true;
        }
    });
    room.catchUp();
    disconnect(probe);
    QVERIFY(ranBetween);
    QVERIFY(workLeft);

    // By then every first registration is in the log, of all but the late ones.
    const QHash<QByteArray, int> counts = tally(room.lines());
    for (const Registration r : {Registration::Once, Registration::Twice}) {
        for (const QByteArray &name : room.practice.names(r))
            QVERIFY2(counts.value(espFrom(name)) >= 1, name.constData());
    }
    for (const QByteArray &name : room.practice.names(Registration::InRoom))
        QCOMPARE(counts.value(name + ": $"), 1);

    // The late ones come within 20 s of the Get Regs and register within 20 s of coming, and
    // the second "$" follows the first within 15 s.
    room.clock.advance(20'000);
    room.catchUp();
    const QHash<QByteArray, int> later = tally(room.lines());
    for (const QByteArray &name : room.practice.names(Registration::Late))
        QCOMPARE(later.value(espFrom(name)), 1);
    for (const QByteArray &name : room.practice.names(Registration::Twice))
        QCOMPARE(later.value(espFrom(name)), 2);
    QCOMPARE(room.practice.counts().present, PracticeRoom::kMostPlayers);
    QTRY_COMPARE_WITH_TIMEOUT(window.logView->blockCount(), room.lines().size(), kPatientMs);
}

void RoomWindowTest::networkHidesTheFaultsAndSendsThePlayersAway()
{
    RoomWindow f;
    f.practice.add(10, 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.practice.counts().present > 0, kPatientMs);
    f.faults.setRefuse(true);
    QVERIFY(f.window.faultBox->isVisible());

    // A port nobody listens on: the room is the network's from the moment the host joins,
    // also while the connection is being tried again.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    NetworkSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.nick = "Host";
    settings.channel = "#room";
    const qsizetype before = f.room.lines().size();
    f.network.join(settings);
    QVERIFY(f.network.active());

    QVERIFY(!f.window.faultBox->isVisible());
    // A fault the host cannot see would spoil the live game: it is cleared.
    QCOMPARE(f.faults.faults(), Faults{});
    QVERIFY(!f.window.playerBox->isEnabled());
    QVERIFY(!f.window.practiceBox->isEnabled());
    QCOMPARE(f.practice.counts().total(), 0);
    QCOMPARE(f.practice.add(5, 1), 0);
    // The players were never in the channel: they go without a word, and answer nothing.
    f.room.hostSays(PracticeLines::kAskForRegistrations);
    QTest::qWait(50);
    for (const QByteArray &line : f.room.lines().mid(before))
        QVERIFY2(!line.endsWith(PracticeLines::kLeft) && !line.startsWith("ESP from "), line.constData());

    f.network.leave();
    QVERIFY(!f.network.active());
    QVERIFY(f.window.faultBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(f.window.practiceBox->isEnabled(), kPatientMs);
    QCOMPARE(f.practice.add(5, 1), 5);
}

void RoomWindowTest::fieldsAreNamedForWhatTheyAre_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    QTest::newRow("avatar") << QStringLiteral("playerName") << QStringLiteral("Player's avatar");
    QTest::newRow("text") << QStringLiteral("playerText") << QStringLiteral("Player's text");
    QTest::newRow("notice") << QStringLiteral("noticeText") << QStringLiteral("Notice text");
    QTest::newRow("busy count") << QStringLiteral("busyCount") << QStringLiteral("Busy answers to give");
    QTest::newRow("answer delay") << QStringLiteral("delayMs") << QStringLiteral("Answer delay");
    QTest::newRow("the room's log") << QStringLiteral("logView") << QStringLiteral("Room log");
    QTest::newRow("status bar") << QStringLiteral("linkState") << QStringLiteral("Programs connected");
    QTest::newRow("practice count") << QStringLiteral("practiceCount") << QStringLiteral("Practice players to add");
    QTest::newRow("practice seed") << QStringLiteral("practiceSeed") << QStringLiteral("Practice players' seed");
    QTest::newRow("practice state") << QStringLiteral("practiceState") << QStringLiteral("Practice players in the room");
}

void RoomWindowTest::fieldsAreNamedForWhatTheyAre()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    RoomWindow f;
    auto *widget = f.window.findChild<QWidget *>(objectName);
    QVERIFY2(widget, qPrintable(objectName));
    // Read back as a screen reader asks for it.
    QCOMPARE(accessibleName(widget), name);
}

void RoomWindowTest::noTwoFieldsShareAName()
{
    RoomWindow f;
    QSet<QString> names;
    QList<QWidget *> fields;
    for (QLineEdit *edit : f.window.findChildren<QLineEdit *>()) {
        // A spin box's own line edit is part of it, named through it.
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            fields << edit;
    }
    for (QAbstractSpinBox *spin : f.window.findChildren<QAbstractSpinBox *>())
        fields << spin;
    fields << f.window.logView;
    for (QWidget *field : fields) {
        const QString name = accessibleName(field);
        QVERIFY2(!name.isEmpty(), qPrintable(field->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(field->objectName() + QStringLiteral(": ") + name));
        names.insert(name);
    }
}

QTEST_MAIN(RoomWindowTest)
#include "tst_roomwindow.moc"
