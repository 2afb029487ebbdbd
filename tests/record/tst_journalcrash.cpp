// A program killed (SIGKILL) while it writes game-record lines leaves at most one line cut
// short, the last; the next run goes on after it, and the chain holds over all runs. A sealed
// game killed again and again is taken up by each next run and revealed at the end, every
// draw following from its seed.

#include "files/OpenSealFile.h"
#include "record/GameRecord.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestJournalCrash : public QObject
{
    Q_OBJECT

private slots:
    void killWhileWriting()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"records/"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) +
                                                          u".jsonl"_s);
        constexpr int kRuns = 12;
        int cutLines = 0;
        for (int run = 0; run < kRuns; ++run) {
            QProcess writer;
            writer.start(QStringLiteral(JOURNAL_WRITER_BINARY), {folder.path()});
            QVERIFY(writer.waitForReadyRead(30'000));
            // Killed at some moment of its writing, a different one each run.
            QTest::qSleep(static_cast<int>(QRandomGenerator::global()->bounded(40)));
            writer.kill();
            QVERIFY(writer.waitForFinished(30'000));

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QList<JournalLines::Line> lines = JournalLines::split(file.readAll());
            QVERIFY(!lines.isEmpty());
            // Lines of earlier runs that were cut are ended; of this run, only the last may be.
            int cutOfThisRun = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!lines.at(i).record && i == lines.size() - 1)
                    ++cutOfThisRun;
            }
            int allCut = 0;
            for (const JournalLines::Line &line : lines)
                allCut += line.record ? 0 : 1;
            QVERIFY2(allCut == cutLines + cutOfThisRun, "a line other than the last of a run is cut");
            cutLines = allCut;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const JournalCheck::Report report = JournalCheck::check(file.readAll());
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QVERIFY(report.records >= kRuns);
    }

    void sealedGameKilledAndTakenUp()
    {
        QTemporaryDir folder;
        constexpr int kRuns = 6;
        for (int run = 0; run < kRuns; ++run) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QStringLiteral(JOURNAL_WRITER_BINARY), {folder.path(), u"sealed"_s});
            QVERIFY2(writer.waitForReadyRead(30'000), "the writer did not start drawing");
            QTest::qSleep(static_cast<int>(QRandomGenerator::global()->bounded(40)));
            writer.kill();
            QVERIFY(writer.waitForFinished(30'000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        }
        GameRecord last(folder.path());
        QVERIFY(!last.takeUpOpenSeal());
        QVERIFY(last.sealIsOpen());
        QVERIFY(last.revealSeal());
        QVERIFY(std::holds_alternative<std::monostate>(OpenSealFile::load(folder.path())));

        QFile file(last.journal().todaysPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        const JournalCheck::Report report = JournalCheck::check(content);
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.sealedGames, 1);
        int draws = 0;
        for (const JournalLines::Line &line : JournalLines::split(content))
            draws += line.record && line.record->value(u"event"_s).toString() == u"draw"_s ? 1 : 0;
        QVERIFY(draws >= kRuns);
        const QString followed = u"%1 of its %1 draws follow"_s.arg(draws);
        QVERIFY2(report.text().join(u'\n').contains(followed), qPrintable(report.text().join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestJournalCrash)
#include "tst_journalcrash.moc"
