// A game drawn by a beacon, with the two programs side by side and the tests' own beacon on
// loopback: Beacon Draws on, New Game, three players register, Draw Name. The room hears the
// pool close for a round before the round is due, the window answers Say Lists while the
// draw waits, and the round's randomness gives the winner. `brimlow --verify` finds the
// record whole and the draw following from the round, and finds it out when the pool, the
// round, the randomness or the index is changed afterwards; `--fetch-beacon` asks the beacon
// whether it published the round the record names.

#include "record/BeaconDraw.h"
#include "record/RecordHash.h"
#include "support/E2eSession.h"
#include "support/TestBeacon.h"
#include "support/TestFiles.h"
#include "support/WaitLimits.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

const QStringList kPlayers{u"Ann"_s, u"Bob"_s, u"Cyd"_s};

QString recordFile(const QString &folder)
{
    QDirIterator files(folder, {u"*.jsonl"_s}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// The lines with each `prev` made again, so that a change shows only to the checks that look
// at what the line says, not to the chain.
QByteArray rechained(const QList<QByteArray> &lines)
{
    static const QRegularExpression prev(u"\"prev\":\"[0-9a-f]{64}\"\\}$"_s);
    QByteArray before;
    QList<QByteArray> out;
    for (const QByteArray &line : lines) {
        QString text = QString::fromUtf8(line);
        text.replace(prev, u"\"prev\":\"%1\"}"_s.arg(QString::fromLatin1(
                                                          QCryptographicHash::hash(before, QCryptographicHash::Sha256).toHex())));
        out << text.toUtf8();
        before = out.constLast();
    }
    return joinedLines(out);
}

struct Verified
{
    int exitCode = -1;
    QString said;
};

// `brimlow --verify ...`, waited for with events flowing: the beacon it may ask lives here.
Verified verify(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(BRIMLOW_BINARY), QStringList{u"--verify"_s} + arguments);
    if (!process.waitForStarted(kPatientMs))
        return {};
    QElapsedTimer waited;
    waited.start();
    while (process.state() != QProcess::NotRunning && waited.elapsed() < kPatientMs)
        QTest::qWait(50);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

} // namespace

class EndToEndBeaconGame : public QObject
{
    Q_OBJECT

private:
    static bool click(E2eSession &session, const QString &button, const QString &thenInLog)
    {
        return session.clickButton(button) && session.chat().waitForLogLine(thenInLog, kPatientMs);
    }

private slots:
    void aBeaconGameIsChecked()
    {
        TestBeacon beacon(QDateTime::currentSecsSinceEpoch() - 100, 1);
        QVERIFY(beacon.listen());
        QTemporaryDir data;
        // A short margin, and a limit as patient as the test: the round is held back until the
        // test has seen the window answer during the wait.
        writeBytes(data.filePath(u"Brimlow/Brimlow/Beacon.json"_s),
                   u"{\"chain\":\"%1\",\"margin-ms\":1000,\"limit-ms\":%2}"_s.arg(beacon.chain()).arg(kPatientMs).toUtf8());
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        session.setProgramVariable(u"XDG_DATA_HOME"_s, data.path());
        session.setBrimlowArguments({u"--beacon-url"_s, beacon.base()});
        QVERIFY2(session.start(), qPrintable(session.error()));

        QVERIFY2(session.chooseMenu(u"Settings"_s, u"Beacon Draws"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command2"_s, u"Host: Please ESP me a $ to get on the list!"_s), qPrintable(session.error()));
        for (const QString &name : kPlayers)
            QVERIFY(session.chat().espHost(name, u"$"_s));
        QVERIFY2(session.chat().waitForLogLine(u"ESP from Cyd: $"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command1"_s, u"ESP to Cyd: Gotcha!"_s), qPrintable(session.error()));

        const QString poolHex = RecordHash::listDigestHex(kPlayers);
        const QRegularExpression closeLine(u"^Host: Draw 1 is made from 3 names \\(pool "_s + poolHex +
                                           u"\\) by beacon round (\\d+) \\(record [0-9a-f]{64}\\)$"_s);
        beacon.setAnswer(TestBeacon::Answer::Never);
        QVERIFY(session.clickButton(u"Command5"_s));
        qint64 round = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString &line : session.chat().log()) {
                    if (const QRegularExpressionMatch match = closeLine.match(line); match.hasMatch())
                        round = match.captured(1).toLongLong();
                }
                return round > 0;
            }(),
            kPatientMs);
        // The record's close is on the disk when the room hears it (that it stands the margin
        // before its round is --verify's to say, below).
        QVERIFY(contentsOf(recordFile(data.path())).contains("\"event\":\"beacon-close\""));
        // The window answers while the draw waits; then the round comes.
        QVERIFY2(click(session, u"Command4"_s, u"Host: *** Players List ***"_s), qPrintable(session.error()));
        QVERIFY(!session.chat().log().contains(u"Host: The Next Player is..."_s));
        beacon.setAnswer(TestBeacon::Answer::Good);
        QVERIFY2(session.chat().waitForLogLine(u"Host: The Next Player is..."_s), qPrintable(session.error()));
        QTRY_VERIFY_WITH_TIMEOUT(session.chat().log().constLast().startsWith(u"ESP to "_s), kPatientMs);

        const QStringList log = session.chat().log();
        QVERIFY2(log.indexOf(u"Host: *** Players List ***"_s) < log.indexOf(u"Host: The Next Player is..."_s),
                 qPrintable(log.join(u'\n')));
        const int index = BeaconDraw::indexFor(TestBeacon::randomnessOf(round), 1, RecordHash::listDigest(kPlayers),
                                               static_cast<quint64>(kPlayers.size()));
        QCOMPARE(log.at(log.indexOf(u"Host: The Next Player is..."_s) + 1), u"Host: "_s + kPlayers.at(index));
        QCOMPARE(beacon.roundsAsked().constLast(), round);

        const QString path = recordFile(data.path());
        const Verified whole = verify({path});
        QVERIFY2(whole.exitCode == 0, qPrintable(whole.said));
        QVERIFY2(whole.said.contains(u"beacon draw 1 follows from round %1"_s.arg(round)), qPrintable(whole.said));
        const Verified fetched = verify({path, u"--fetch-beacon"_s, u"--beacon-url"_s, beacon.base()});
        QVERIFY2(fetched.exitCode == 0, qPrintable(fetched.said));
        QVERIFY2(fetched.said.contains(u"round %1 of chain %2: the beacon at %3 agrees"_s.arg(round).arg(beacon.chain(),
                                                                                                         beacon.base())),
                 qPrintable(fetched.said));

        // Each change, made after the round, is found even with the chain made again.
        const QList<QByteArray> lines = linesOf(contentsOf(path));
        const QByteArray randomnessHex = TestBeacon::randomnessOf(round).toHex();
        const QByteArray otherRandomness = TestBeacon::randomnessOf(round + 1).toHex();
        const QByteArray otherSignature = TestBeacon::signatureOf(round + 1).toHex();
        const QByteArray signatureHex = TestBeacon::signatureOf(round).toHex();
        const QByteArray indexField = "\"index\":" + QByteArray::number(index);
        const int otherIndex = (index + 1) % 3;
        struct Case
        {
            QByteArray event;
            QByteArray from;
            QByteArray to;
            QString found;
        };
        const QList<Case> cases{
            {"\"event\":\"beacon-close\"", poolHex.toLatin1(), RecordHash::listDigestHex({u"Ann"_s}).toLatin1(),
             u"the pool closed for beacon draw 1 is not Players"_s},
            {"\"event\":\"draw\"", "\"round\":" + QByteArray::number(round), "\"round\":" + QByteArray::number(round + 1),
             u"is not the beacon draw 1 closed on line"_s},
            {"\"event\":\"draw\"", randomnessHex, otherRandomness, u"randomness is not the SHA-256 of its signature"_s},
            {"\"event\":\"draw\"", indexField + ",\"winner\":\"" + kPlayers.at(index).toUtf8() + '"',
             "\"index\":" + QByteArray::number(otherIndex) + ",\"winner\":\"" + kPlayers.at(otherIndex).toUtf8() + '"',
             u"round %1 gives index %2, the record has index %3"_s.arg(round).arg(index).arg(otherIndex)},
        };
        QTemporaryDir changed;
        for (const Case &change : cases) {
            QList<QByteArray> edited = lines;
            for (QByteArray &line : edited) {
                if (line.contains(change.event))
                    line.replace(change.from, change.to);
            }
            QVERIFY(edited != lines);
            const QString file = changed.filePath(u"changed.jsonl"_s);
            writeBytes(file, rechained(edited));
            const Verified found = verify({file});
            QVERIFY2(found.exitCode == 1, qPrintable(found.said));
            QVERIFY2(found.said.contains(u"the chain is intact"_s), qPrintable(found.said));
            QVERIFY2(found.said.contains(change.found), qPrintable(change.found + u"\n"_s + found.said));
        }

        // Another round's randomness and signature, a pair that hashes right, and the index
        // they give: the record alone cannot tell, the beacon can.
        QList<QByteArray> swapped = lines;
        const int swappedIndex = BeaconDraw::indexFor(TestBeacon::randomnessOf(round + 1), 1,
                                                      RecordHash::listDigest(kPlayers), 3);
        for (QByteArray &line : swapped) {
            if (line.contains("\"event\":\"draw\"")) {
                line.replace(randomnessHex, otherRandomness).replace(signatureHex, otherSignature);
                line.replace(indexField + ",\"winner\":\"" + kPlayers.at(index).toUtf8() + '"',
                             "\"index\":" + QByteArray::number(swappedIndex) + ",\"winner\":\"" +
                                 kPlayers.at(swappedIndex).toUtf8() + '"');
            }
        }
        const QString file = changed.filePath(u"swapped.jsonl"_s);
        writeBytes(file, rechained(swapped));
        QVERIFY2(verify({file}).exitCode == 0, qPrintable(verify({file}).said));
        const Verified asked = verify({file, u"--fetch-beacon"_s, u"--beacon-url"_s, beacon.base()});
        QVERIFY2(asked.exitCode == 1, qPrintable(asked.said));
        QVERIFY2(asked.said.contains(u"does NOT agree"_s), qPrintable(asked.said));
    }
};

QTEST_GUILESS_MAIN(EndToEndBeaconGame)
#include "e2e_beacongame.moc"
