// Kills a program that keeps changing the lists and rewriting the recovery snapshot after each
// change (SIGKILL, at random instants), and checks after each kill that the snapshot is whole
// and holds the lists as one of those rewrites found them, and that Recover Game puts exactly
// those lists back.
#include "support/PersistenceFixture.h"
#include "support/SnapshotKills.h"

#include <QTest>

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void snapshotSurvivesKillsMidCommand()
    {
        SnapshotKills::killWriterAndRecover<PersistenceFixture>(QStringLiteral(SNAPSHOT_WRITER_BINARY));
    }
};

QTEST_MAIN(TestCrash)
#include "tst_crash.moc"
