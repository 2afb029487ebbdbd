// Kills a program that keeps changing the lists and rewriting the recovery snapshot after each
// change (SIGKILL, at random instants), and checks after each kill that the snapshot is whole
// and holds the lists as one of those rewrites found them, and that Recover Game puts exactly
// those lists back.
#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "support/ListSetup.h"
#include "support/PersistenceFixture.h"
#include "text/ListFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void snapshotSurvivesKillsMidCommand();
};

void TestCrash::snapshotSurvivesKillsMidCommand()
{
    constexpr int kKills = 80;
    // The writer's data folder is this test's: same application name, same test mode.
    QStandardPaths::setTestModeEnabled(true);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    int writesSeen = 0;
    int killedMidWrite = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(SNAPSHOT_WRITER_BINARY),
                     {QCoreApplication::applicationName(), QString::number(random.generate())});
        QVERIFY(writer.waitForStarted(5000));
        QByteArray out;
        while (!out.contains("ready\n")) {
            QVERIFY2(writer.waitForReadyRead(10000), "the snapshot writer did not start its game");
            out += writer.readAllStandardOutput();
        }
        // A random instant within the first tens of milliseconds of rewriting.
        QTest::qSleep(static_cast<int>(random.bounded(40)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(5000));
        out += writer.readAllStandardOutput();

        // The states the lists were in as each rewrite began. A kill may cut the last rewrite
        // short; every one before it has finished.
        QStringList states;
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith("W "))
                states << QString::fromUtf8(line.mid(2));
        }
        writesSeen += static_cast<int>(states.size());
        const SafeFile::Contents raw =
            SafeFile::read(DataFolder::filePath(DataFolder::kRecoveryFile), 64 * 1024 * 1024);
        if (!raw.ok()) {
            QVERIFY2(states.size() <= 1, "a finished rewrite left no snapshot");
            continue;
        }
        QVERIFY2(ListFile::encode(ListFile::decode(raw.bytes)) == raw.bytes, "the snapshot is whole");
        const QString held = snapshotLists().join(u'\t');
        const qsizetype at = states.lastIndexOf(held);
        QVERIFY2(at >= 0 && at >= states.size() - 2, "the snapshot holds the lists of the last finished rewrite or the one cut short");
        killedMidWrite += at == states.size() - 2 ? 1 : 0;

        // Recover Game after the crash: fresh controls, the snapshot as the kill left it.
        PersistenceFixture after;
        QVERIFY(!DataFolder::ensureExists());
        QVERIFY(!SafeFile::write(DataFolder::filePath(DataFolder::kRecoveryFile), raw.bytes));
        PersistenceFixture::trigger(after.ui().mnuRecover);
        QCOMPARE(shownLists(after.ui()).join(u'\t'), held);
    }
    qInfo("%d kills, %d rewrites begun, %d kills before the last rewrite was done", kKills, writesSeen,
          killedMidWrite);
    QVERIFY2(writesSeen > kKills, "the kills came while the snapshot was being rewritten");
}

QTEST_MAIN(TestCrash)
#include "tst_crash.moc"
