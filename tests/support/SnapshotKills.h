#pragma once

// The two halves of a crash test of the recovery snapshot, shared by the writer of the list
// files alone and the writer that drives the console's commands, each killed by its own test:
//   - in the writer: the names it starts with, and a watcher that says, just before each
//     rewrite (the window is disabled for it), the lists being saved as one "W " line on
//     standard output, so the killer knows which states the snapshot may hold;
//   - in the test: the writer killed (SIGKILL) at random instants, and after each kill the
//     snapshot checked whole, holding the lists of the last finished rewrite or the one cut
//     short, and put back exactly by Recover Game on a fresh fixture.
// A fixture is one of the test fixtures with ui(), window and trigger().

#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "support/ListSetup.h"
#include "text/ListFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <csignal>
#include <random>

namespace SnapshotKills {

// One line on standard output, unbuffered: a kill must not lose a line that was written.
inline void say(const QByteArray &line)
{
    const QByteArray whole = line + '\n';
    qsizetype done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, whole.constData() + done, static_cast<size_t>(whole.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// The writer's first players: commas and quotes, as a snapshot must keep them.
inline QStringList writerNames()
{
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Player %1, \"the %2\"").arg(i, 3, 10, QChar(u'0')).arg(i % 7);
    return names;
}

inline int randomRow(std::mt19937 &random, const QListWidget *list)
{
    return static_cast<int>(random() % static_cast<unsigned>(list->count()));
}

template <class Fixture>
class SaveWatcher : public QObject
{
public:
    explicit SaveWatcher(Fixture &f) : f_(f) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == f_.window.get() && !f_.window->isEnabled())
            say("W " + shownLists(f_.ui()).join(u'\t').toUtf8());
        return false;
    }

private:
    Fixture &f_;
};

// The killer. A failed check returns early, as QTest's checks do.
template <class Fixture>
void killWriterAndRecover(const QString &writerBinary)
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
        writer.start(writerBinary, {QCoreApplication::applicationName(), QString::number(random.generate())});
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

        // Recover Game after the crash: a fresh fixture, the snapshot as the kill left it.
        Fixture after;
        QVERIFY(!DataFolder::ensureExists());
        QVERIFY(!SafeFile::write(DataFolder::filePath(DataFolder::kRecoveryFile), raw.bytes));
        Fixture::trigger(after.ui().mnuRecover);
        QCOMPARE(shownLists(after.ui()).join(u'\t'), held);
    }
    qInfo("%d kills, %d rewrites begun, %d kills before the last rewrite was done", kKills, writesSeen,
          killedMidWrite);
    QVERIFY2(writesSeen > kKills, "the kills came while the snapshot was being rewritten");
}

} // namespace SnapshotKills
