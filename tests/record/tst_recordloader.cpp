// The record read and checked a step at a time, as the Game Record window reads it: the same
// lines and verdict as the check of the whole files, lines appended later read on, a line
// still being written shown and read again once whole, a rewritten file noticed, and what is
// no file refused without waiting.

#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"
#include "record/RecordLoader.h"
#include "record/RecordTableModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Record lines chained from `previous`: registrations of `count` players from `first`.
QByteArray registrations(int first, int count, QByteArray &previous)
{
    QByteArray out;
    for (int i = first; i < first + count; ++i) {
        const QByteArray line = JournalLines::makeLine(
            QDateTime(QDate(2027, 1, 2), QTime(20, 0), Qt::UTC).addSecs(i), RecordEvents::kRegistration,
            RecordFields().text(u"name"_s, u"Player %1"_s.arg(i, 5, 10, QChar(u'0'))).names(u"lists"_s, {u"lstAvatars"_s}),
            previous);
        previous = RecordHash::sha256(line);
        out += line + '\n';
    }
    return out;
}

void append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Steps with no time at all until done: every step does the least it can.
int readToTheEnd(RecordLoader &loader)
{
    int steps = 1;
    while (!loader.step(std::chrono::milliseconds(0)))
        ++steps;
    return steps;
}

} // namespace

class TestRecordLoader : public QObject
{
    Q_OBJECT

private slots:
    void stepsGiveWhatTheWholeCheckGives()
    {
        QTemporaryDir folder;
        QByteArray previous = JournalLines::emptyDigest();
        const QString first = folder.filePath(u"2027-01-01.jsonl"_s);
        append(first, registrations(0, 700, previous) + "a line cut short");
        previous = JournalLines::emptyDigest();
        const QString second = folder.filePath(u"2027-01-02.jsonl"_s);
        append(second, registrations(700, 500, previous));

        RecordLoader loader;
        loader.start({first, second});
        QVERIFY(readToTheEnd(loader) > 2);
        QVERIFY(!loader.failure());
        QCOMPARE(loader.rows(), 1201);
        QCOMPARE(loader.row(700).bytes, QByteArrayView("a line cut short"));
        QCOMPARE(loader.row(701).file, 1);
        QCOMPARE(loader.row(701).number, 1);

        QFile a(first);
        QFile b(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const JournalCheck::Report expected =
            JournalCheck::check({{u"2027-01-01.jsonl"_s, a.readAll()}, {u"2027-01-02.jsonl"_s, b.readAll()}});
        QCOMPARE(loader.report(JournalCheck::LastSeal::Revealed).text(), expected.text());

        RecordTableModel model(loader);
        model.restart();
        QCOMPARE(model.rowCount(), 1201);
        QCOMPARE(model.index(0, RecordTableModel::Name).data().toString(), u"Player 00000"_s);
        QCOMPARE(model.headerData(701, Qt::Vertical).toString(), u"2027-01-02 1"_s);
    }

    // The window reads on as the game writes: only the new lines, and the line still being
    // written shown as it is, then read again whole.
    void linesAppendedAreReadOn()
    {
        QTemporaryDir folder;
        QByteArray previous = JournalLines::emptyDigest();
        const QString path = folder.filePath(u"2027-01-02.jsonl"_s);
        append(path, registrations(0, 3, previous));
        RecordLoader loader;
        RecordTableModel model(loader);
        loader.start({path});
        readToTheEnd(loader);
        model.grew();
        QCOMPARE(model.rowCount(), 3);

        const QByteArray more = registrations(3, 2, previous);
        const qsizetype cut = more.size() - 20;
        append(path, more.first(cut));
        QVERIFY(loader.resume({path}));
        readToTheEnd(loader);
        model.grew();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(4, RecordTableModel::Event).data().toString(), RecordTable::kCutLine);
        QVERIFY(loader.report(JournalCheck::LastSeal::Revealed).holds());

        append(path, more.sliced(cut));
        QVERIFY(loader.resume({path}));
        readToTheEnd(loader);
        model.grew();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(4, RecordTableModel::Name).data().toString(), u"Player 00004"_s);
        const JournalCheck::Report report = loader.report(JournalCheck::LastSeal::Revealed);
        QVERIFY2(report.holds(), qPrintable(report.text().join(u'\n')));
        QCOMPARE(report.records, 5);

        // Another set of files, or a file that shrank, is read anew.
        QVERIFY(!loader.resume({path, path}));
        QFile::resize(path, 10);
        QVERIFY(!loader.resume({path}));
    }

    void whatIsNoFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << u"fifo"_s;
        QTest::newRow("a folder") << u"folder"_s;
        QTest::newRow("missing") << u"missing"_s;
    }
    void whatIsNoFileIsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"2027-01-02.jsonl"_s);
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        RecordLoader loader;
        loader.start({path});
        QVERIFY(loader.step(std::chrono::milliseconds(0)));
        QVERIFY(loader.failure());
        QVERIFY2(loader.failure()->contains(path), qPrintable(*loader.failure()));
        QCOMPARE(loader.rows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordLoader)
#include "tst_recordloader.moc"
