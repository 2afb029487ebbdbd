// The settings held by menu check marks, the paced pause that follows the Delay setting, and
// the two help boxes of File > Help.

#include "persistence/PaceDelay.h"
#include "persistence/SettingsMenus.h"
#include "support/PersistenceFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Clicks menu entries by object name and then looks at three things: which entries are checked,
// what CountdownSeconds and PaceDelaySeconds read from them, and what the fixture recorded of
// pauses and boxes. The entries fall into two groups, countdownGroup and delayGroup, and the check
// marks are the one place these tests change a setting. Each test works on a new fixture, so it
// begins from the default marks and must click before it reads.
QAction *menuEntry(BrimlowControls &ui, const QString &name)
{
    for (QAction *action : {ui.mnu10, ui.mnu30, ui.mnuDelay5, ui.mnuDelay1, ui.mnuDelay15, ui.mnuDelay2}) {
        if (action->objectName() == name)
            return action;
    }
    // A misspelled name in a data row ends the run here. qFatal does not return, so no null action
    // can reach a caller.
    qFatal("no such entry");
}

// Returns every checked entry instead of the first, so that two marks in one group, or none, show
// up in a comparison.
QStringList checkedOf(const QActionGroup *group)
{
    QStringList checked;
    for (const QAction *action : group->actions()) {
        if (action->isChecked())
            checked << action->objectName();
    }
    return checked;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyStartBeginsWithTheDefaults()
    {
        {
            // The inner block changes both groups and then closes that window. The second fixture
            // has to show the defaults again, so a setting does not last from one window to the
            // next.
            PersistenceFixture fixture;
            PersistenceFixture::trigger(fixture.ui().mnu30);
            PersistenceFixture::trigger(fixture.ui().mnuDelay2);
        }
        PersistenceFixture fixture;
        QCOMPARE(checkedOf(fixture.ui().countdownGroup), QStringList{u"mnu10"_s});
        QCOMPARE(checkedOf(fixture.ui().delayGroup), QStringList{u"mnuDelay5"_s});
        // The same defaults as numbers: mnu10 reads as 10 seconds and mnuDelay5 as half a second.
        QCOMPARE(CountdownSeconds(fixture.ui()), 10);
        QCOMPARE(PaceDelaySeconds(fixture.ui()), 0.5);
    }

    // Clicking an unchecked entry moves the group's check mark to it; clicking the checked
    // one leaves it checked. Exactly one entry of a group is checked after every click.
    void oneOfGroupClickRules_data()
    {
        // The clicks are made in order, and all clicks of a row belong to one group, since the
        // test takes the group from the first of them.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("checked");

        QTest::newRow("10 Seconds, already checked") << QStringList{u"mnu10"_s} << u"mnu10"_s;
        QTest::newRow("30 Seconds") << QStringList{u"mnu30"_s} << u"mnu30"_s;
        // The second click falls on an entry that is already checked. A plain checkable action
        // would be switched off by it and leave the group with no mark.
        QTest::newRow("30 Seconds twice") << QStringList{u"mnu30"_s, u"mnu30"_s} << u"mnu30"_s;
        QTest::newRow("30 then 10 Seconds") << QStringList{u"mnu30"_s, u"mnu10"_s} << u"mnu10"_s;
        QTest::newRow("0.5, already checked") << QStringList{u"mnuDelay5"_s} << u"mnuDelay5"_s;
        QTest::newRow("1.0") << QStringList{u"mnuDelay1"_s} << u"mnuDelay1"_s;
        QTest::newRow("1.5") << QStringList{u"mnuDelay15"_s} << u"mnuDelay15"_s;
        QTest::newRow("2.0 twice") << QStringList{u"mnuDelay2"_s, u"mnuDelay2"_s} << u"mnuDelay2"_s;
        QTest::newRow("1.5 then 0.5") << QStringList{u"mnuDelay15"_s, u"mnuDelay5"_s} << u"mnuDelay5"_s;
    }
    void oneOfGroupClickRules()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, checked);
        PersistenceFixture fixture;
        BrimlowControls &ui = fixture.ui();
        QActionGroup *group = menuEntry(ui, clicks.constFirst())->actionGroup();
        // An entry outside a group would give a null pointer, which checkedOf would then follow,
        // so this is checked before the first click.
        QVERIFY(group == ui.countdownGroup || group == ui.delayGroup);
        for (const QString &click : clicks) {
            PersistenceFixture::trigger(menuEntry(ui, click));
            // Checked inside the loop because a wrong state between two clicks could be put right
            // by the next one.
            QCOMPARE(checkedOf(group).size(), 1);
        }
        QCOMPARE(checkedOf(group), QStringList{checked});
    }

    void settingsAsRead_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<double>("delay");
        QTest::addColumn<int>("countdown");
        // Each row clicks one entry and gives both settings, so it also shows that the other group
        // keeps its default: a delay entry leaves 10, and mnu30 leaves 0.5.
        QTest::newRow("0.5") << u"mnuDelay5"_s << 0.5 << 10;
        QTest::newRow("1.0") << u"mnuDelay1"_s << 1.0 << 10;
        QTest::newRow("1.5") << u"mnuDelay15"_s << 1.5 << 10;
        QTest::newRow("2.0") << u"mnuDelay2"_s << 2.0 << 10;
        QTest::newRow("30 Seconds") << u"mnu30"_s << 0.5 << 30;
    }
    void settingsAsRead()
    {
        QFETCH(QString, clicked);
        QFETCH(double, delay);
        QFETCH(int, countdown);
        PersistenceFixture fixture;
        PersistenceFixture::trigger(menuEntry(fixture.ui(), clicked));
        QCOMPARE(CountdownSeconds(fixture.ui()), countdown);

        // The delay is checked through the pause that is really asked for. The pause shows in
        // transcript(true), as the single entry expected here.
        PaceDelay(fixture.ui());
        // QString::number leaves out a zero fraction, so 1.0 is expected as "pause 1" and 1.5 as
        // "pause 1.5".
        QCOMPARE(fixture.transcript(true), QStringList{u"pause "_s + QString::number(delay)});
    }

    void helpBoxes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // The texts are compared character by character, the unusual line ends included, so a
        // change to the wording or to the breaks in the program has to be made here too.
        QTest::newRow("Settings")
            << u"mnuSettingHelp"_s << u"Settings for Brimlow"_s
            << u"Add Player: Allows you to manually type in and add a player to the Players list.\r\n\r"
               u"AutoReg:  Will check every 10 seconds for player registrations when checked.\r\n\r"
               u"Change Direction: Reverses the Direction of Play arrow buttons.\r\n\r"
               u"Countdown: Controls the amount of time counted down when 'Countdown' button is clicked.\r\n\r"
               u"Delay: Sets the amount of time waited between lines in lists and macros. Helps prevent lockups.\r\n\r"
               u"DP Mode: Lets you choose whether Door Prizes are awarded In Order or if Players get to choose "
               u"their prize.\r\n\r"
               u"Stay On Top:  Hoster will stay on top of other windows and programs when checked.\r\n\r"_s;
        QTest::newRow("Credits")
            << u"mnuCredits"_s << u"Credits"_s
            << u"Brimlow v1.7\r\n\r"
               u"Created by the Brimlow team\r\n"
               u"June 2005\r\n\r"
               u"Special Thanks to:\r\n"
               u"the hosts who ran the first games, the players who rolled the dice\r\n"
               u"and the makers of the chat client\r\n"
               u"for their help!"_s;
    }
    void helpBoxes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, text);
        PersistenceFixture fixture;
        auto *action = fixture.window->findChild<QAction *>(entry);
        // findChild gives null for a name that does not exist. Stopping here gives a plain failure
        // instead of a crash in the trigger.
        QVERIFY(action);

        PersistenceFixture::trigger(action);

        // Exactly one box, which also makes it valid to take the first element in the next line.
        QCOMPARE(fixture.boxes.shown.size(), 1);
        const RecordingMessageBoxes::Shown &box = fixture.boxes.shown.constFirst();
        QCOMPARE(box.kind, RecordingMessageBoxes::Kind::Information);
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, text);
        // Reading help is private to the host: nothing goes to the room and no pause is made.
        QCOMPARE(fixture.transcript(true), QStringList{});
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
