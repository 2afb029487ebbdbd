// Kills a program that keeps rewriting the recovery snapshot through the window's commands
// (SIGKILL, at random instants, so also between a command's room lines and its rewrite), and
// checks after each kill that the snapshot is whole and holds the lists as one of those
// commands left them, and that Recover Game puts exactly those lists back.
#include "support/ConsoleFixture.h"
#include "support/SnapshotKills.h"

#include <QTest>

class TestCommandCrash : public QObject
{
    Q_OBJECT

private slots:
    void snapshotSurvivesKillsMidCommand()
    {
        SnapshotKills::killWriterAndRecover<ConsoleFixture>(QStringLiteral(COMMAND_SNAPSHOT_WRITER_BINARY));
    }
};

QTEST_MAIN(TestCommandCrash)
#include "tst_commandcrash.moc"
