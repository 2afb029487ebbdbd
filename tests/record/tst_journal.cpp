// The game record on disk and its check: the chain of digests against a table of tampered
// files, records that go on after a restart or a crash, a folder that cannot be written, sealed
// games that the check reproduces or catches out, and `brimlow --verify` with its exit status.

#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordTable.h"
#include "record/SealedDraw.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A line that is no JSON object gives an empty object, so a test that reads a key from it fails in
// its comparison instead of crashing.
QJsonObject objectOf(const QByteArray &line)
{
    return QJsonDocument::fromJson(line).object();
}

// QJsonObject keeps its keys sorted, so the result may differ byte for byte from the line it was
// read from even when no value changed. Digests are taken over bytes, so a line put back this way
// needs the later ones chained again.
QByteArray lineOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Gives every line the `prev` of the line before it, as a forger who knows the format would:
// only the checks beyond the chain can then catch a change.
QList<QByteArray> rechained(QList<QByteArray> lines)
{
    // The first line has none before it and carries the digest of no bytes.
    QByteArray previous = JournalLines::emptyDigest();
    for (QByteArray &line : lines) {
        // The digest covers the line together with its own `prev` and without its line end, so
        // `prev` must be put in before hashing. One changed line thus changes each `prev` after
        // it, which is why the lines are taken in order.
        QJsonObject object = objectOf(line);
        object.insert(u"prev"_s, QString::fromLatin1(previous.toHex()));
        line = lineOf(object);
        previous = QCryptographicHash::hash(line, QCryptographicHash::Sha256);
    }
    return lines;
}

// A short game as the commands record it: registrations, two draws and a reset.
QString writeGame(const QString &folder)
{
    GameRecord record(folder);
    record.write(RecordEvents::kNewGame, QJsonObject{{u"host"_s, u"Orvick"_s}, {u"theme"_s, u"Scorvane"_s}});
    for (const QString &name : {u"Ann"_s, u"Bob"_s, u"Cyd"_s})
        record.write(RecordEvents::kRegistration, QJsonObject{{u"name"_s, name}, {u"lists"_s, QJsonArray{u"lstAvatars"_s, u"lstDraw"_s}}, {u"kind"_s, u"game"_s}});
    record.write(RecordEvents::kDraw, QJsonObject{{u"pool"_s, QJsonArray{u"Ann"_s, u"Bob"_s, u"Cyd"_s}}, {u"index"_s, 1}, {u"winner"_s, u"Bob"_s}});
    // The check follows the lists from line to line, so Bob, drawn just before, must be missing
    // from this pool.
    record.write(RecordEvents::kDraw, QJsonObject{{u"pool"_s, QJsonArray{u"Ann"_s, u"Cyd"_s}}, {u"index"_s, 0}, {u"winner"_s, u"Ann"_s}});
    ListFile::Lists after;
    after[ListFile::List::Players] = QStringList{u"Ann"_s, u"Bob"_s, u"Cyd"_s};
    after[ListFile::List::Draw] = QStringList{u"Ann"_s, u"Bob"_s, u"Cyd"_s};
    // The lists are given as they stand after the reset, with both drawn players back. The draw
    // list is full because neither draw was for a door prize.
    record.write(RecordEvents::kReset, RecordFields(RecordEvents::listsFields(after))
                                           .text(u"from"_s, u"lstDrawn"_s)
                                           .text(u"to"_s, u"lstAvatars"_s));
    return record.journal().todaysPath();
}

// A sealed game of `draws` draws, the game's and the door prizes' in turn, each from a list
// that shrinks by the drawn name.
QString writeSealedGame(const QString &folder, int draws)
{
    GameRecord record(folder);
    record.write(RecordEvents::kNewGame, QJsonObject{{u"host"_s, u"Orvick"_s}, {u"theme"_s, u"Scorvane"_s}});
    record.openSeal();
    QStringList players;
    // Three names more than draws, so no pool runs empty: twelve draws have fifteen names, and
    // each list loses six.
    for (int i = 0; i < draws + 3; ++i) {
        players << u"Player %1"_s.arg(i, 2, 10, QChar(u'0'));
        record.write(RecordEvents::kRegistration, QJsonObject{{u"name"_s, players.constLast()},
                                                              {u"lists"_s, QJsonArray{u"lstAvatars"_s, u"lstDraw"_s}},
                                                              {u"kind"_s, u"game"_s}});
    }
    // A copy from here on: QStringList shares its data until one side changes, so taking a name
    // from one list leaves the other as it was.
    QStringList drawList = players;
    for (int draw = 0; draw < draws; ++draw) {
        // A reference, so that the removal below shrinks the list itself. Draws 0, 2, 4 take from
        // the players and draws 1, 3, 5 from the door prizes' list.
        QStringList &pool = draw % 2 ? drawList : players;
        // Dereferenced without a test because the seal was opened above. The index has to come
        // from the seal, or the check could not compute it again from the seed.
        const int index = *record.sealedIndex(pool);
        record.write(draw % 2 ? RecordEvents::kDoorPrizeDraw : RecordEvents::kDraw,
                     RecordFields().names(u"pool"_s, pool).number(u"index"_s, index).text(u"winner"_s, pool.at(index)));
        // Removed only after the line is written, since the recorded pool must still hold the
        // winner at the recorded index.
        pool.removeAt(index);
    }
    // Puts the seed on the last line. Without it the check has nothing to compute the draws from,
    // as the "never revealed" row of sealFaults shows.
    record.revealSeal();
    return record.journal().todaysPath();
}

// Gives the places as text, counted from 1, so that a failed comparison prints which lines were at
// fault.
QStringList faultLines(const JournalCheck::Report &report)
{
    QStringList lines;
    for (const JournalCheck::Finding &finding : report.findings) {
        if (finding.fault)
            lines << QString::number(finding.place.line);
    }
    return lines;
}

// The counterpart of faultLines: findings that leave the verdict as it is, such as a last line cut
// short.
QStringList noteLines(const JournalCheck::Report &report)
{
    QStringList lines;
    for (const JournalCheck::Finding &finding : report.findings) {
        if (!finding.fault)
            lines << QString::number(finding.place.line);
    }
    return lines;
}

} // namespace

// Qt Test calls a slot once for each row its _data slot adds, and each test makes its own
// temporary folder, so records do not run into each other. Only verifyCommand runs the built
// program; the other tests use the classes directly.
class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void linesAsWritten()
    {
        QTemporaryDir folder;
        const QString path = writeGame(folder.path());
        // The name carries the local date, while the time inside each line is in UTC.
        QCOMPARE(QFileInfo(path).fileName(), QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".jsonl"_s);
        QCOMPARE(QFileInfo(path).dir().dirName(), u"records"_s);
        const QList<QByteArray> lines = linesOf(contentsOf(path));
        QCOMPARE(lines.size(), 7);
        // Computed here and not taken from JournalLines::emptyDigest, so the start of the chain is
        // checked against plain SHA-256.
        QByteArray previous = QCryptographicHash::hash({}, QCryptographicHash::Sha256);
        for (const QByteArray &line : lines) {
            const QJsonObject object = objectOf(line);
            QCOMPARE(object.value(u"prev"_s).toString(), QString::fromLatin1(previous.toHex()));
            // UTC with milliseconds.
            QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_s)
                         .match(object.value(u"t"_s).toString())
                         .hasMatch(),
                     line.constData());
            previous = QCryptographicHash::hash(line, QCryptographicHash::Sha256);
        }
        QCOMPARE(objectOf(lines.at(1)).value(u"event"_s).toString(), u"registration"_s);
        QCOMPARE(objectOf(lines.at(4)).value(u"winner"_s).toString(), u"Bob"_s);
        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.records, 7);
    }

    // Each tampering is found at the line where the chain first fails, or reported as what
    // a crash leaves.
    void tamperedFiles_data()
    {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<int>("chainBreak"); // 0: intact
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("holds");
        QTest::newRow("untouched") << u"none"_s << 0 << QStringList() << true;
        QTest::newRow("a changed name") << u"rename"_s << 4 << QStringList() << false;
        QTest::newRow("a removed line") << u"remove"_s << 3 << QStringList() << false;
        QTest::newRow("two lines swapped") << u"swap"_s << 3 << QStringList() << false;
        QTest::newRow("a cut last line") << u"cut"_s << 0 << QStringList{u"7"_s} << true;
        QTest::newRow("an inserted line") << u"insert"_s << 4 << QStringList() << false;
        // No digest is wrong here, hence 0 for the break. Only following the game through the
        // lines shows the change.
        QTest::newRow("a changed winner, chain made anew") << u"rewinner"_s << 0 << QStringList() << false;
    }
    void tamperedFiles()
    {
        QFETCH(QString, tampering);
        QFETCH(int, chainBreak);
        QFETCH(QStringList, notes);
        QFETCH(bool, holds);
        QTemporaryDir folder;
        const QString path = writeGame(folder.path());
        QList<QByteArray> lines = linesOf(contentsOf(path));
        QByteArray content;
        if (tampering == u"rename") {
            // "Bib" has the length of "Bob", so nothing but the digest tells that the line has
            // changed.
            lines[2].replace("\"Bob\"", "\"Bib\"");
        } else if (tampering == u"remove") {
            lines.removeAt(2);
        } else if (tampering == u"swap") {
            lines.swapItemsAt(2, 3);
        } else if (tampering == u"insert") {
            QJsonObject extra = objectOf(lines.at(2));
            extra.insert(u"name"_s, u"Mallory"_s);
            lines.insert(3, lineOf(extra));
        } else if (tampering == u"rewinner") {
            QJsonObject draw = objectOf(lines.at(4));
            // The index stays 1, which is Bob in the pool Ann, Bob, Cyd, so the line now
            // contradicts itself.
            draw.insert(u"winner"_s, u"Cyd"_s);
            lines[4] = lineOf(draw);
            lines = rechained(lines);
        }
        // Joined before the cut, so that chopping 25 bytes takes the line end and the closing part
        // of the last object, leaving text that no JSON reader accepts.
        content = joinedLines(lines);
        if (tampering == u"cut")
            content.chop(25);

        const JournalCheck::Report report = JournalCheck::check(content);
        // Lines count from 1, so 0 can stand for an intact chain.
        QCOMPARE(report.chainBreak ? report.chainBreak->line : 0, chainBreak);
        QCOMPARE(noteLines(report), notes);
        QCOMPARE(report.holds(), holds);
        if (tampering == u"rewinner")
            // The draw itself, and the next draw, whose names no longer agree with the list.
            QCOMPARE(faultLines(report), (QStringList{u"5"_s, u"6"_s}));
        QCOMPARE(report.text().constLast(), holds ? u"verdict: the record holds"_s : u"verdict: the record does not hold"_s);
    }

    // Each line goes to the file of the local date it is written on; a new day's file has a
    // chain of its own.
    void linesGoToTheFileOfTheirDay_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("second");
        const QDate day(2026, 12, 25);
        // Times without a zone are local, as are the file names. The first and last moments of a
        // day show where the border lies.
        QTest::newRow("later the same day") << QDateTime(day, QTime(0, 0, 0, 100)) << QDateTime(day, QTime(23, 59, 59, 999));
        QTest::newRow("across midnight") << QDateTime(day, QTime(23, 59, 59, 900))
                                         << QDateTime(day.addDays(1), QTime(0, 0, 0, 100));
        QTest::newRow("days later") << QDateTime(day, QTime(10, 0)) << QDateTime(day.addDays(3), QTime(9, 0));
    }
    void linesGoToTheFileOfTheirDay()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, second);
        QTemporaryDir folder;
        GameRecord record(folder.path());
        // The journal is given UTC, so it has to turn the time into local time itself to find the
        // day's file. The lambda reads `now` by reference, and setting `now` below moves the
        // clock.
        QDateTime now = first.toUTC();
        record.journal().setClock([&now] { return now; });
        record.write(RecordEvents::kRoll, QJsonObject{{u"value"_s, 1}});
        now = second.toUTC();
        record.write(RecordEvents::kRoll, QJsonObject{{u"value"_s, 2}});
        record.write(RecordEvents::kRoll, QJsonObject{{u"value"_s, 3}});
        QCOMPARE(record.journal().todaysPath(),
                 QDir(folder.path()).filePath(u"records/"_s + Journal::fileNameFor(second.date())));

        QList<int> valuesOfTheSecondDay{2, 3};
        QList<int> valuesOfTheFirstDay{1};
        // On one day all three values belong in one file: the first list becomes 1, 2, 3 and the
        // second is emptied, so the loop below passes over it and does not read the same file
        // twice.
        if (first.date() == second.date()) {
            valuesOfTheFirstDay << valuesOfTheSecondDay;
            valuesOfTheSecondDay.clear();
        }
        const QList<std::pair<QDate, QList<int>>> files{{first.date(), valuesOfTheFirstDay},
                                                        {second.date(), valuesOfTheSecondDay}};
        for (const auto &[day, values] : files) {
            if (values.isEmpty())
                continue;
            const QByteArray content = contentsOf(QDir(folder.path()).filePath(u"records/"_s + Journal::fileNameFor(day)));
            QList<int> found;
            for (const QByteArray &line : linesOf(content))
                found << objectOf(line).value(u"value"_s).toInt();
            QCOMPARE(found, values);
            // Each file is checked alone, which holds only if a new day's first line starts from
            // the empty digest and not from the last line of the day before.
            const JournalCheck::Report report = JournalCheck::check(content);
            QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        }
        // Counting the files also shows that none was made for the days skipped in "days later".
        QCOMPARE(QDir(folder.filePath(u"records"_s)).entryList(QDir::Files).size(), first.date() == second.date() ? 1 : 2);
        const QByteArray last = linesOf(contentsOf(record.journal().todaysPath())).constLast();
        QCOMPARE(objectOf(last).value(u"t"_s).toString(), second.toUTC().toString(Qt::ISODateWithMs));
    }

    // A second run of the day goes on with the chain of the first.
    void laterRunGoesOnWithTheChain()
    {
        // Each call of writeGame makes a new GameRecord, which knows nothing of the first and must
        // find the end of the chain in the file. Seven and seven lines give the 14 records.
        QTemporaryDir folder;
        writeGame(folder.path());
        const QString path = writeGame(folder.path());
        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QCOMPARE(report.records, 14);
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
    }

    // A line cut short by a crash stays a line of its own: the next run ends it, names its
    // digest in a line chained to the last whole line before anything else, and goes on.
    void cutLineIsEndedAndNamed()
    {
        QTemporaryDir folder;
        const QString path = writeGame(folder.path());
        QByteArray content = contentsOf(path);
        content.chop(30);
        writeBytes(path, content);
        const QList<QByteArray> before = linesOf(content);

        // A new object on the same folder stands for the next run after the crash.
        GameRecord record(folder.path());
        record.write(RecordEvents::kRoll, QJsonObject{{u"side"_s, u"attack"_s}, {u"value"_s, 3}, {u"theme"_s, u"Scorvane"_s}});

        const QList<JournalLines::Line> lines = JournalLines::split(contentsOf(path));
        // Six whole lines, the cut one, the line that names it and the roll make nine. Had the cut
        // line not been ended first, the next record would have been glued to its remains.
        QCOMPARE(lines.size(), 9);
        // A line that cannot be read as a record keeps its bytes but has an empty `record`, so
        // this must be asked before `record` is dereferenced.
        QVERIFY(!lines.at(6).record);
        QCOMPARE(lines.at(6).bytes, before.at(6));
        const QJsonObject named = *lines.at(7).record;
        QCOMPARE(named.value(u"event"_s).toString(), u"cut-line"_s);
        QCOMPARE(named.value(u"sha256"_s).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(before.at(6), QCryptographicHash::Sha256).toHex()));
        QCOMPARE(named.value(u"prev"_s).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(before.at(5), QCryptographicHash::Sha256).toHex()));
        QCOMPARE(lines.at(8).record->value(u"event"_s).toString(), u"roll"_s);
        QCOMPARE(lines.at(8).record->value(u"prev"_s).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(lines.at(7).bytes, QCryptographicHash::Sha256).toHex()));
        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(RecordTable::rowOf(lines.at(6)).event, RecordTable::kCutLine);
    }

    // A last line that lacks only its line end is whole: it is ended, and no cut is named.
    void lineWithoutItsLineEndIsNoCut()
    {
        QTemporaryDir folder;
        const QString path = writeGame(folder.path());
        QByteArray content = contentsOf(path);
        // Only the line end goes; the object itself is complete.
        content.chop(1);
        writeBytes(path, content);

        GameRecord record(folder.path());
        record.write(RecordEvents::kRoll, QJsonObject{{u"side"_s, u"attack"_s}, {u"value"_s, 3}, {u"theme"_s, u"Scorvane"_s}});

        const QList<JournalLines::Line> lines = JournalLines::split(contentsOf(path));
        // Seven lines and the roll. A ninth would mean that a whole line had been taken for a cut
        // one.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(7).record->value(u"event"_s).toString(), u"roll"_s);
        QCOMPARE(lines.at(7).record->value(u"prev"_s).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(lines.at(6).bytes, QCryptographicHash::Sha256).toHex()));
        QVERIFY(JournalCheck::check(contentsOf(path)).holds());
    }

    // The next run finds the end of the chain however long the lines before it: a draw of
    // thousands of names, many short lines, a long line cut short after a whole one.
    void laterRunAfterLongLines_data()
    {
        QTest::addColumn<int>("poolSize");     // names in the draw written first, 0 for none
        QTest::addColumn<int>("shortLines");   // registrations after it
        QTest::addColumn<int>("cutLineBytes"); // a line cut short at the end, 0 for none
        QTest::addColumn<int>("records");      // the run's records and the later run's one (and its cut-line)
        // A name takes 15 bytes with its quotes and comma, so 20000 make a line of about 300000
        // bytes. The draw and the later roll are the 2 records.
        QTest::newRow("a draw longer than the first read") << 20000 << 0 << 0 << 2;
        QTest::newRow("short lines after a long draw") << 20000 << 3 << 0 << 5;
        QTest::newRow("many short lines") << 0 << 2000 << 0 << 2001;
        // The draw, the cut-line and the roll are 3 records. The cut line itself is none and is
        // counted only among the lines.
        QTest::newRow("a long cut line after a draw") << 20000 << 0 << 300000 << 3;
        QTest::newRow("a short cut line after a draw") << 20000 << 0 << 40 << 3;
        QTest::newRow("nothing but a long cut line") << 0 << 0 << 300000 << 2;
    }
    void laterRunAfterLongLines()
    {
        QFETCH(int, poolSize);
        QFETCH(int, shortLines);
        QFETCH(int, cutLineBytes);
        QFETCH(int, records);
        QTemporaryDir folder;
        QString path;
        {
            // The inner block ends the first run's GameRecord before the file is changed behind
            // its back and the later run opens it.
            GameRecord record(folder.path());
            // Asked for before any write, because the row with neither draw nor registrations
            // writes nothing and still needs the path.
            path = record.journal().todaysPath();
            if (poolSize > 0) {
                QStringList pool;
                for (int i = 0; i < poolSize; ++i)
                    pool << u"Player %1"_s.arg(i, 5, 10, QChar(u'0'));
                record.write(RecordEvents::kDraw,
                             RecordFields().names(u"pool"_s, pool).number(u"index"_s, 7).text(u"winner"_s, pool.at(7)));
            }
            for (int i = 0; i < shortLines; ++i)
                record.write(RecordEvents::kRegistration,
                             QJsonObject{{u"name"_s, u"P%1"_s.arg(i)}, {u"lists"_s, QJsonArray{u"lstDraw"_s}}});
        }
        // Starts like a draw's line and stops inside the first name, so it is no valid JSON at
        // whatever length is asked for.
        const QByteArray cut = "{\"t\":\"2026-12-25T19:04:05.123Z\",\"event\":\"draw\",\"pool\":[\"" + QByteArray(cutLineBytes, 'x');
        if (cutLineBytes > 0) {
            // In the row with nothing but a cut line no record has been written yet, so the
            // records folder may not exist.
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            // The file is closed at the end of this block, which puts its buffered bytes on disk
            // before the later run looks for the end of the chain.
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write(cut);
        }

        GameRecord later(folder.path());
        later.write(RecordEvents::kRoll, QJsonObject{{u"side"_s, u"attack"_s}, {u"value"_s, 3}, {u"theme"_s, u"Scorvane"_s}});

        const JournalCheck::Report report = JournalCheck::check(contentsOf(path));
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.records, records);
        // A cut line adds one line that is not a record: 3 records then stand on 4 lines.
        QCOMPARE(report.lines, records + (cutLineBytes > 0 ? 1 : 0));
        // The roll is the last line and the cut-line the one before it, at place lines - 2 when
        // counted from 0.
        if (cutLineBytes > 0) {
            // The whole cut line is hashed, however far back its start lies.
            const QJsonObject named = objectOf(linesOf(contentsOf(path)).at(report.lines - 2));
            QCOMPARE(named.value(u"event"_s).toString(), u"cut-line"_s);
            QCOMPARE(named.value(u"sha256"_s).toString(),
                     QString::fromLatin1(QCryptographicHash::hash(cut, QCryptographicHash::Sha256).toHex()));
        }
    }

    // What the sync is handed and when: a synced line is in its file when the sync comes,
    // within append; deferred lines wait for the next synced one; a new day's first line
    // first syncs the old day's file, with its deferred lines, before the new file exists.
    void syncSeesTheLines_data()
    {
        QTest::addColumn<QStringList>("appends"); // durability and day (0 or 1) of each line
        QTest::addColumn<QStringList>("syncs");   // day, lines in its file, files there, within append
        QTest::newRow("a synced line") << QStringList{u"synced 0"_s} << QStringList{u"0 1 1 within"_s};
        // A deferred line asks for no sync of its own, so with no synced line after it the list
        // stays empty.
        QTest::newRow("deferred lines alone") << QStringList{u"deferred 0"_s, u"deferred 0"_s} << QStringList();
        QTest::newRow("deferred, then synced")
            << QStringList{u"deferred 0"_s, u"synced 0"_s} << QStringList{u"0 2 1 within"_s};
        // At the first sync day 0 has its two deferred lines and is the only file; at the second,
        // day 1 has one line and there are two files. Both come from the one append of day 1.
        QTest::newRow("a day change")
            << QStringList{u"deferred 0"_s, u"deferred 0"_s, u"synced 1"_s}
            << QStringList{u"0 2 1 within"_s, u"1 1 2 within"_s};
    }
    void syncSeesTheLines()
    {
        QFETCH(QStringList, appends);
        QFETCH(QStringList, syncs);
        QTemporaryDir folder;
        Journal journal(folder.path());
        // Ten seconds before local midnight, so the 20 seconds added for day 1 lead to 00:00:10 of
        // the next date.
        const QDateTime evening(QDate(2026, 12, 25), QTime(23, 59, 50));
        QDateTime now = evening.toUTC();
        journal.setClock([&now] { return now; });
        bool withinAppend = false;
        QStringList seen;
        // Runs in the middle of append, so reading the folder here shows what is on disk at the
        // instant of the sync. It returns 0 for success and otherwise the errno value, which is
        // how append learns of a failure.
        journal.setSync([&](int fd, const QString &path) {
            const int day = QFileInfo(path).fileName() == Journal::fileNameFor(evening.date()) ? 0 : 1;
            const qsizetype files = QDir(journal.folder()).entryList(QDir::Files).size();
            seen << u"%1 %2 %3 %4"_s.arg(day).arg(linesOf(contentsOf(path)).size()).arg(files)
                        .arg(withinAppend ? u"within"_s : u"after"_s);
            return ::fsync(fd) == 0 ? 0 : errno;
        });
        for (const QString &append : appends) {
            const bool synced = append.section(u' ', 0, 0) == u"synced"_s;
            now = evening.addSecs(append.section(u' ', 1).toInt() * 20).toUTC();
            // True only around the call, so a sync that came later, outside append, would be
            // listed as "after".
            withinAppend = true;
            const std::optional<QString> failure =
                journal.append(RecordEvents::kRoll, QJsonObject{{u"value"_s, 3}},
                               synced ? Journal::Durability::Synced : Journal::Durability::Deferred);
            withinAppend = false;
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        }
        // Compared while the journal still exists, so a sync at its destruction could not slip
        // into the list.
        QCOMPARE(seen, syncs);
    }

    // A sync that fails is the line's failure: the reason is told, and the next line tries
    // the file afresh.
    void failedSyncIsTold()
    {
        QTemporaryDir folder;
        Journal journal(folder.path());
        journal.setSync([](int, const QString &) { return EIO; });
        // No durability is named, and the failing sync must still be felt: a line is synced unless
        // the caller asks for less.
        const std::optional<QString> failure = journal.append(RecordEvents::kRoll, QJsonObject{{u"value"_s, 3}});
        QVERIFY(failure);
        QVERIFY2(failure->contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(*failure));
        journal.setSync({});
        // append returns nothing on success. The failure before must not stick to the journal,
        // which has to write again once a sync works.
        QVERIFY(!journal.append(RecordEvents::kRoll, QJsonObject{{u"value"_s, 4}}));
    }

    // The game goes on: every write is tried, and the host is told once.
    void unwritableFolderIsToldOnce_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("records is a file") << u"file"_s;
        QTest::newRow("the day's file is a folder") << u"folder"_s;
        QTest::newRow("the data folder is a file") << u"datafile"_s;
        // Written nowhere else, and never held up: a FIFO would block the first write.
        QTest::newRow("the day's file is a FIFO") << u"fifo"_s;
        QTest::newRow("the day's file is a link out of the data folder") << u"filelink"_s;
        QTest::newRow("records is a link out of the data folder") << u"folderlink"_s;
    }
    void unwritableFolderIsToldOnce()
    {
        QFETCH(QString, blocker);
        QTemporaryDir folder;
        QString dataFolder = folder.path();
        if (blocker == u"file") {
            // With a file of that name in place, the folder for the day's files cannot be made.
            writeBytes(QDir(folder.path()).filePath(u"records"_s), "not a folder");
        } else if (blocker == u"folder") {
            // The folder exists this time, but the path of the day's file is itself a folder and
            // cannot be opened for writing.
            QVERIFY(QDir(folder.path()).mkpath(u"records/"_s + Journal::fileNameFor(QDate::currentDate())));
        } else if (blocker == u"datafile") {
            dataFolder = folder.filePath(u"data"_s);
            writeBytes(dataFolder, "not a folder");
        }
        // Where a link would take the lines: it must stay as it is.
        const QString outside = folder.filePath(u"outside"_s);
        QVERIFY(QDir().mkpath(outside));
        const QString dayFile = QDir(folder.path()).filePath(u"records/"_s + Journal::fileNameFor(QDate::currentDate()));
        if (blocker == u"fifo") {
            QVERIFY(QDir().mkpath(QFileInfo(dayFile).path()));
            // Opening a FIFO for writing normally waits until someone reads from it, and no one
            // does here, so a plain open would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(dayFile).constData(), 0600), 0);
        } else if (blocker == u"filelink") {
            QVERIFY(QDir().mkpath(QFileInfo(dayFile).path()));
            // The target does not exist. A writer that followed the link would create taken.jsonl
            // in the outside folder, where the last check of this test would see it.
            QVERIFY(QFile::link(QDir(outside).filePath(u"taken.jsonl"_s), dayFile));
        } else if (blocker == u"folderlink") {
            QVERIFY(QFile::link(outside, QDir(folder.path()).filePath(u"records"_s)));
        }
        GameRecord record(dataFolder);
        QSignalSpy failed(&record, &GameRecord::writeFailed);
        // A line longer than a pipe holds: written into a FIFO, it would wait for a reader.
        QStringList pool;
        // At 15 bytes a name this makes a line of about 150000 bytes, against the 65536 a pipe
        // holds by default on Linux.
        for (int i = 0; i < 10'000; ++i)
            pool << u"Player %1"_s.arg(i, 5, 10, QChar(u'0'));
        record.write(RecordEvents::kDraw, RecordFields().names(u"pool"_s, pool).number(u"index"_s, 0).text(u"winner"_s, pool.at(0)));
        for (int i = 0; i < 3; ++i)
            record.write(RecordEvents::kRoll, QJsonObject{{u"side"_s, u"attack"_s}, {u"value"_s, i + 1}});
        // One signal for four failed writes: the host hears of it at the first, and the rolls
        // after it fail without a word.
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.at(0).at(0).toString().contains(u"records"_s));
        // Draws go on from the seal even when it cannot be recorded.
        record.openSeal();
        QVERIFY(record.sealedIndex({u"Ann"_s, u"Bob"_s}).has_value());
        // openSeal tries to record the seal and fails like the other writes, but still brings no
        // second signal.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void noDataFolder()
    {
        // The braces matter: with QString() in their place the line would declare a function and
        // make no object.
        GameRecord record(QString{});
        QSignalSpy failed(&record, &GameRecord::writeFailed);
        record.write(RecordEvents::kRoll);
        QCOMPARE(failed.size(), 1);
        // A relative path, so this looks in the working directory, where a journal that simply put
        // "/records" or "records" behind an empty folder name could end up writing.
        QVERIFY(!QFileInfo::exists(u"records"_s));
    }

    void sealedGameIsReproduced_data()
    {
        QTest::addColumn<int>("draws");
        QTest::newRow("no draw") << 0;
        QTest::newRow("one draw") << 1;
        QTest::newRow("twelve draws") << 12;
    }
    void sealedGameIsReproduced()
    {
        QFETCH(int, draws);
        QTemporaryDir folder;
        const JournalCheck::Report report = JournalCheck::check(contentsOf(writeSealedGame(folder.path(), draws)));
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.sealedGames, 1);
        // The wording changes between one draw and several, and both numbers are filled by one arg
        // call, as it replaces each %1. No draw at all reads "0 of its 0 draws follow from".
        const QString followed = draws == 1 ? u"1 of its 1 draw follows from"_s : u"%1 of its %1 draws follow from"_s.arg(draws);
        QVERIFY2(report.text().join(u'\n').contains(followed), qPrintable(report.text().join(u'\n')));
    }

    // One draw changed to another name of its pool, with the chain made anew so that only
    // the seed can tell: the check names that draw's line and no other.
    void sealedGameWithAChangedDraw()
    {
        QTemporaryDir folder;
        const QString path = writeSealedGame(folder.path(), 6);
        QList<QByteArray> lines = linesOf(contentsOf(path));
        constexpr int kChanged = 14; // the fourth draw (a door prize's), on line 15, after nine registrations
        QJsonObject draw = objectOf(lines.at(kChanged));
        const QJsonArray pool = draw.value(u"pool"_s).toArray();
        // The next index, wrapping at the end, is sure to be another name because the pool has
        // more than one: nine players less one earlier door-prize draw leave eight.
        const int other = (draw.value(u"index"_s).toInt() + 1) % static_cast<int>(pool.size());
        draw.insert(u"index"_s, other);
        // Changed along with the index, so that the line agrees with itself and the seed alone can
        // show the fault.
        draw.insert(u"winner"_s, pool.at(other));
        lines[kChanged] = lineOf(draw);
        const JournalCheck::Report report = JournalCheck::check(joinedLines(rechained(lines)));
        QVERIFY(!report.chainBreak);
        QVERIFY(!report.holds());
        // The draw, and the next door-prize draw, whose names no longer agree with the list.
        QCOMPARE(faultLines(report), (QStringList{u"15"_s, u"17"_s}));
        QVERIFY(report.text().join(u'\n').contains(u"5 of its 6 draws follow"_s));
    }

    void sealFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("found");
        QTest::newRow("never revealed") << u"unrevealed"_s << u"has no seed revealed"_s;
        QTest::newRow("another seed revealed") << u"otherseed"_s << u"does not give the seal"_s;
        QTest::newRow("seed not in hex") << u"badseed"_s << u"lower-case hex"_s;
        QTest::newRow("reveal without a seal") << u"noseal"_s << u"no seal before it"_s;
    }
    void sealFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, found);
        QTemporaryDir folder;
        QList<QByteArray> lines = linesOf(contentsOf(writeSealedGame(folder.path(), 3)));
        QJsonObject reveal = objectOf(lines.constLast());
        if (fault == u"unrevealed") {
            // check is called without its second argument below, and then it takes the record as
            // finished, so a seal without its seed is a fault.
            lines.removeLast();
        } else if (fault == u"otherseed") {
            // A well-formed seed, but a fresh random one, so it passes the test of its form and
            // fails against the seal.
            reveal.insert(u"seed"_s, QString::fromLatin1(SealedDraw::newSeed().toHex()));
            lines.last() = lineOf(reveal);
        } else if (fault == u"badseed") {
            // The same seed in value; only its spelling breaks the rule that the hex is
            // lower-case.
            reveal.insert(u"seed"_s, reveal.value(u"seed"_s).toString().toUpper());
            lines.last() = lineOf(reveal);
        } else if (fault == u"noseal") {
            lines.removeAt(1);
        }
        // Chained anew after each change, so that the verdict comes from the seal's checks and not
        // from a broken digest.
        const JournalCheck::Report report = JournalCheck::check(joinedLines(rechained(lines)));
        QVERIFY(!report.holds());
        QVERIFY2(report.text().join(u'\n').contains(found), qPrintable(report.text().join(u'\n')));
    }

    // While its game goes on, the last seal has no seed yet: that is a note, not a fault, and
    // only for the last one. Checked as a finished record, it does not hold.
    void openSealOfTheGameGoingOn_data()
    {
        QTest::addColumn<bool>("sealedBefore"); // an earlier seal of the day never revealed
        QTest::addColumn<bool>("goesOn"); // checked as the record of a game still going on
        QTest::addColumn<bool>("holds");
        QTest::newRow("game going on") << false << true << true;
        QTest::newRow("finished record") << false << false << false;
        QTest::newRow("an earlier seal left open") << true << true << false;
    }
    void openSealOfTheGameGoingOn()
    {
        QFETCH(bool, sealedBefore);
        QFETCH(bool, goesOn);
        QFETCH(bool, holds);
        QTemporaryDir folder;
        GameRecord record(folder.path());
        if (sealedBefore)
            record.openSeal();
        record.openSeal();
        const QStringList pool{u"Ann"_s, u"Bob"_s};
        // Drawn from the seal opened last, so the report counts the draw under that one.
        const int index = *record.sealedIndex(pool);
        record.write(RecordEvents::kDraw,
                     RecordFields().names(u"pool"_s, pool).number(u"index"_s, index).text(u"winner"_s, pool.at(index)));
        const JournalCheck::Report report = JournalCheck::check(contentsOf(record.journal().todaysPath()),
                                                                goesOn ? JournalCheck::LastSeal::MayBeOpen : JournalCheck::LastSeal::Revealed);
        QCOMPARE(report.holds(), holds);
        const QString text = report.text().join(u'\n');
        // Names the line of the last seal, 2 when an earlier one stands before it and 1 otherwise.
        // The text appears only when the record is checked as that of a game still going on.
        QCOMPARE(text.contains(u"line %1: the game sealed here goes on: its 1 draw so far"_s.arg(sealedBefore ? 2 : 1)),
                 goesOn);
        QCOMPARE(text.contains(u"line 1: the game sealed here has no seed revealed"_s), !holds);
    }

    // Names are written into the line by hand: any text comes back from a JSON reader whole.
    void namesComeBackWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"Ann"_s;
        QTest::newRow("double quote") << u"Ann \"the\" Bold"_s;
        // The trailing backslash is the hard part: left as it is, it would escape the quote that
        // closes the name.
        QTest::newRow("backslash") << u"C:\\Ann\\"_s;
        // A raw line break would split the record in two, as each record is one line.
        QTest::newRow("line break and tab") << u"Ann\r\nBob\t"_s;
        QTest::newRow("control character") << QString(QChar(0x01)) + u"Ann"_s + QChar(0x1F);
        // The last character lies beyond 16 bits and is held as two QChars, which must stay
        // together on the way to UTF-8 and back.
        QTest::newRow("beyond ASCII") << u"Zo\u00eb \u00b4\u00d0 \u20ac \U0001F600"_s;
        QTest::newRow("empty") << QString();
    }
    void namesComeBackWhole()
    {
        QFETCH(QString, name);
        // The name is written both inside an array and as a field of its own, so both ways of
        // writing it are tested.
        const QByteArray line = JournalLines::makeLine(
            QDateTime::currentDateTimeUtc(), u"draw"_s,
            RecordFields().names(u"pool"_s, {name, u"x"_s}).text(u"winner"_s, name).null(u"slot"_s).number(u"index"_s, 0),
            JournalLines::emptyDigest());
        const QJsonObject object = objectOf(line);
        QCOMPARE(object.value(u"winner"_s).toString(), name);
        QCOMPARE(object.value(u"pool"_s).toArray(), (QJsonArray{name, u"x"_s}));
        // A missing key would give an undefined value, for which isNull is false, so this also
        // shows that the field is there.
        QVERIFY(object.value(u"slot"_s).isNull());
        QCOMPARE(object.value(u"event"_s).toString(), u"draw"_s);
        // makeLine returns the line without its line end, and a line break within a name has to be
        // escaped.
        QVERIFY(!line.contains('\n'));
    }

    // The window's rows name lists, events and modes as the host knows them, never by the keys
    // of the record.
    void rowsAsTheHostReadsThem_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("details");
        QTest::newRow("registration for the game")
            << QByteArray(R"("event":"registration","name":"Ann","lists":["lstAvatars","lstDraw"],"kind":"game")")
            << u"Registration"_s << u"Ann"_s << u"for the game, on Players and Draw List"_s;
        QTest::newRow("registration for the door prizes")
            << QByteArray(R"("event":"registration","name":"Bob","lists":["lstDraw"],"kind":"door-prizes")")
            << u"Registration"_s << u"Bob"_s << u"for the door prizes, on Draw List"_s;
        QTest::newRow("moved by hand")
            << QByteArray(R"("event":"move","name":"Bob","from":"lstAvatars","to":"lstWinners")") << u"Moved"_s
            << u"Bob"_s << u"from Players to Winners"_s;
        // The `to` of null means the name went to no list, so the details name just the list it
        // left.
        QTest::newRow("removed by hand") << QByteArray(R"("event":"remove","name":"Bob","from":"lstDPWin","to":null)")
                                         << u"Removed"_s << u"Bob"_s << u"from DP Winners"_s;
        QTest::newRow("added by hand") << QByteArray(R"("event":"add","name":"Cyd","from":null,"to":"lstDrawn")")
                                       << u"Add Player"_s << u"Cyd"_s << u"to Already Drawn"_s;
        QTest::newRow("reset")
            << QByteArray(R"("event":"reset","counts":{"lstAvatars":2,"lstDrawn":0,"lstWinners":1,"lstDraw":3,"lstDPWin":0},"lists-sha256":{})")
            << u"Reset List"_s << QString()
            << u"Players 2, Already Drawn 0, Winners 1, Draw List 3, DP Winners 0"_s;
        QTest::newRow("door prize in order")
            << QByteArray(R"("event":"dp-draw","pool":["Ann","Bob"],"index":1,"winner":"Bob","mode":"in-order","slot":2,"prize":"A hat")")
            << u"Door-prize draw"_s << u"Bob"_s << u"index 1 of 2, In Order, slot 2: A hat"_s;
        // A slot of null is left out of the text, where the row above shows its slot of 2.
        QTest::newRow("door prize of the player's choice")
            << QByteArray(R"("event":"dp-draw","pool":["Ann"],"index":0,"winner":"Ann","mode":"players-choice","slot":null,"prize":"Pick one")")
            << u"Door-prize draw"_s << u"Ann"_s << u"index 0 of 1, Player's Choice: Pick one"_s;
        // The key is spelled "defence" in the record and shown as "Defense" to the host.
        QTest::newRow("defence roll") << QByteArray(R"("event":"roll","side":"defence","value":4,"theme":"Scorvane")")
                                      << u"Roll"_s << QString() << u"Defense 4, theme Scorvane"_s;
        QTest::newRow("new game") << QByteArray(R"("event":"new-game","host":"Orvick","theme":"Scorvane")")
                                  << u"New Game"_s << u"Orvick"_s << u"theme Scorvane"_s;
        // An event that is not known is shown by its own key, with its name. The unknown list is
        // not shown, so the details stay empty.
        QTest::newRow("an event of a later version")
            << QByteArray(R"("event":"pause","name":"Ann","from":"lstElsewhere")") << u"pause"_s << u"Ann"_s << QString();
    }
    void rowsAsTheHostReadsThem()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, event);
        QFETCH(QString, name);
        QFETCH(QString, details);
        // Wraps the row's fields into a whole object with a fixed time. There is no `prev`, which
        // splitting and showing a line do not need; only the check follows the chain.
        const QList<JournalLines::Line> lines = JournalLines::split(R"({"t":"2026-12-25T19:04:05.123Z",)" + fields + '}');
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().record);
        const RecordTable::Row row = RecordTable::rowOf(lines.first());
        QCOMPARE(row.event, event);
        QCOMPARE(row.name, name);
        QCOMPARE(row.details, details);
        // The expected time is computed through toLocalTime, so the test passes in whatever time
        // zone it runs.
        QCOMPARE(row.time, QDateTime::fromString(u"2026-12-25T19:04:05.123Z"_s, Qt::ISODateWithMs)
                               .toLocalTime()
                               .toString(u"HH:mm:ss"_s));
    }

    // A name that a spreadsheet would take for a formula is written so that it is shown.
    void csvFieldsNeverRunAsFormulas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("written");
        // Two rules at once: a single quote goes before the formula sign, and the quotes inside
        // the field are doubled as CSV asks.
        QTest::newRow("equals") << u"=HYPERLINK(\"x\")"_s << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << u"+1"_s << QByteArray("\"'+1\"");
        QTest::newRow("minus") << u"-2+3"_s << QByteArray("\"'-2+3\"");
        QTest::newRow("at") << u"@SUM(A1)"_s << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("tab") << u"\tAnn"_s << QByteArray("\"'\tAnn\"");
        QTest::newRow("carriage return") << u"\rAnn"_s << QByteArray("\"'\rAnn\"");
        // Only the first character counts, so an equals sign further in is left alone.
        QTest::newRow("inside the name") << u"Ann=Bob"_s << QByteArray("\"Ann=Bob\"");
        // A blank comes first here, so no single quote is put before it.
        QTest::newRow("blank first") << u" =Ann"_s << QByteArray("\" =Ann\"");
        QTest::newRow("empty") << QString() << QByteArray("\"\"");
    }
    void csvFieldsNeverRunAsFormulas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, written);
        const QByteArray csv = RecordTable::toCsv({{u"10:00:00"_s, u"Registration"_s, name, u"for the game"_s}});
        // Row 0 is the header. Splitting at the line feed leaves the carriage return of the line
        // end on the row, hence the \r expected here.
        QCOMPARE(csv.split('\n').at(1), "\"10:00:00\",\"Registration\"," + written + ",\"for the game\"\r");
    }

    void csvOfTheTable()
    {
        const QList<RecordTable::Row> rows{{u"10:00:00"_s, u"registration"_s, u"Ann \"the\" Bold"_s, u"for the game, on Players"_s}};
        // The event comes out in the lower case it was given: toCsv writes the rows as they are,
        // and turning keys into the host's words is left to rowOf.
        QCOMPARE(RecordTable::toCsv(rows),
                 QByteArray("\"time\",\"event\",\"name\",\"details\"\r\n"
                            "\"10:00:00\",\"registration\",\"Ann \"\"the\"\" Bold\",\"for the game, on Players\"\r\n"));
    }

    // `brimlow --verify` needs no display, and says by its exit status what it found.
    void verifyCommand_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // The exit status is 0 for a record that holds, 1 for one that was read and does not hold,
        // and 2 when there was nothing that could be checked.
        QTest::newRow("a record that holds") << u"good"_s << 0 << u"verdict: the record holds"_s;
        QTest::newRow("a tampered record") << u"tampered"_s << 1 << u"the chain breaks here"_s;
        QTest::newRow("a missing file") << u"missing"_s << 2 << QString();
        QTest::newRow("a folder") << u"folder"_s << 2 << QString();
        // An empty name matches no branch of the test, so the program is started with --verify
        // alone.
        QTest::newRow("no file named") << QString() << 2 << QString();
        // Refused at once, never read: a FIFO with no writer would hold the command for ever,
        // a device has no end.
        QTest::newRow("a FIFO") << u"fifo"_s << 2 << QString();
        QTest::newRow("a device without end") << u"/dev/zero"_s << 2 << QString();
        QTest::newRow("a line of garbage longer than any record") << u"overlong"_s << 1 << u"longer than any record"_s;
        QTest::newRow("binary garbage") << u"garbage"_s << 1 << u"more findings, not listed"_s;
    }
    void verifyCommand()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const QString path = writeSealedGame(folder.path(), 4);
        QStringList arguments{u"--verify"_s};
        if (file == u"good") {
            arguments << path;
        } else if (file == u"tampered") {
            QByteArray content = contentsOf(path);
            // Replaces the text throughout the file, so registrations, pools and winners still
            // agree with each other and the digests betray the change.
            content.replace("Player 0", "Player X");
            writeBytes(path, content);
            arguments << path;
        } else if (file == u"missing") {
            arguments << folder.filePath(u"none.jsonl"_s);
        } else if (file == u"folder") {
            arguments << folder.path();
        } else if (file == u"fifo") {
            const QString fifo = folder.filePath(u"record.jsonl"_s);
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            arguments << fifo;
        } else if (file.startsWith(u'/')) {
            // A path from the root is handed on as it stands; in these rows that is the device.
            arguments << file;
        } else if (file == u"overlong") {
            QByteArray content = contentsOf(path);
            // The long line is ended and a copy of the file's first line put after it, so it does
            // not stand last, where it could pass for a line cut short by a crash.
            content += QByteArray(JournalCheck::kMaxLineBytes + 10, 'x') + "\n" + content.first(content.indexOf('\n') + 1);
            writeBytes(path, content);
            arguments << path;
        } else if (file == u"garbage") {
            // Two thousand lines of bytes that are no record, each a fault.
            QByteArray content;
            for (int i = 0; i < 2000; ++i)
                content += QByteArray("\x01\xfe garbage ") + QByteArray::number(i) + '\n';
            // The record stands before and after the garbage, so the check has to get through all
            // 2000 bad lines. Their findings are too many to list, which the expected text says.
            writeBytes(path, contentsOf(path) + content + contentsOf(path));
            arguments << path;
        }
        QProcess brimlow;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display named and the xcb platform demanded, an attempt to start the user
        // interface would fail, so a good exit shows that --verify does its work without it.
        environment.insert(u"DISPLAY"_s, QString());
        environment.insert(u"WAYLAND_DISPLAY"_s, QString());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        brimlow.setProcessEnvironment(environment);
        brimlow.start(QStringLiteral(BRIMLOW_BINARY), arguments);
        // The limit of 30 seconds turns a program stuck on a FIFO or an endless device into a
        // failed test.
        QVERIFY(brimlow.waitForFinished(30'000));
        // Asked first because the exit code means something only when the program ended by itself
        // and did not crash.
        QCOMPARE(brimlow.exitStatus(), QProcess::NormalExit);
        QCOMPARE(brimlow.exitCode(), status);
        const QString out = QString::fromUtf8(brimlow.readAllStandardOutput());
        if (!said.isEmpty())
            QVERIFY2(out.contains(said), qPrintable(out));
        // When nothing could be checked the reason goes to the error output, so that a script
        // reading the report does not take it for one.
        if (status == 2)
            QVERIFY(!brimlow.readAllStandardError().isEmpty());
    }
};

// The classes under test need only QCoreApplication, so these tests run without a display, like
// the command that verifyCommand starts.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
