// A record file read a part at a time must give each line exactly once, whole, in order, as
// cutting the whole file at its line feeds would: lines cut by the end of a read, lines that
// lie whole within one, empty ones, one too long to keep, and a last line without its end.

#include "record/RecordFileLines.h"
#include "record/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

namespace {

// A line as given: its bytes, or the length of one too long to keep.
using Given = std::variant<QByteArray, qint64>;

// The whole file cut at its line feeds, all at once.
QList<Given> cutAtOnce(const QByteArray &content, qint64 maxLineBytes)
{
    QList<Given> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        const qint64 length = end - start;
        if (length > maxLineBytes)
            lines << Given(length);
        else
            lines << Given(content.mid(start, length));
        start = end + 1;
    }
    return lines;
}

// Lines of lengths that walk through 0..span-1, so that they end at every offset of a read.
QByteArray manyLines(int count, int span)
{
    QByteArray content;
    for (int i = 0; i < count; ++i)
        content += QByteArray((i * 7919) % span, static_cast<char>('a' + i % 26)) + '\n';
    return content;
}

constexpr qint64 kMiB = 1024 * 1024;

} // namespace

class TestRecordFileLines : public QObject
{
    Q_OBJECT

private slots:
    void linesAsCutAtOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("maxLineBytes");
        QTest::newRow("short lines over several reads") << manyLines(60'000, 100) << 16 * kMiB;
        QTest::newRow("the last line without its end") << manyLines(30'000, 120) + "last" << 16 * kMiB;
        QTest::newRow("a line longer than a read, between short ones")
            << manyLines(1'000, 50) + QByteArray(kMiB + kMiB / 2, 'x') + '\n' + manyLines(20'000, 80) << 16 * kMiB;
        QTest::newRow("a line too long to keep, between short ones")
            << manyLines(1'000, 50) + QByteArray(kMiB + 17, 'x') + '\n' + manyLines(20'000, 80) << qint64{100'000};
        QTest::newRow("a line too long to keep, at the end without its end")
            << manyLines(20'000, 80) + QByteArray(3 * kMiB, 'x') << 2 * kMiB;
        QTest::newRow("a line just as long as may be kept")
            << manyLines(100, 30) + QByteArray(2 * kMiB, 'y') + '\n' + manyLines(100, 30) << 2 * kMiB;
        QTest::newRow("a line one byte too long, within a read")
            << manyLines(100, 30) + QByteArray(100'001, 'z') + '\n' + manyLines(100, 30) << qint64{100'000};
        QTest::newRow("a line just as long as may be kept, within a read")
            << manyLines(100, 30) + QByteArray(100'000, 'z') + '\n' + manyLines(100, 30) << qint64{100'000};
        QTest::newRow("empty lines only") << QByteArray(3 * kMiB, '\n') << 16 * kMiB;
        QTest::newRow("nothing") << QByteArray() << 16 * kMiB;
    }
    void linesAsCutAtOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, maxLineBytes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("day.jsonl"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
        }
        RegularFile file;
        QVERIFY(!RegularFile::open(path, file));
        QList<Given> given;
        const std::optional<SafeFile::Failure> failure = RecordFileLines::forEach(
            file, maxLineBytes,
            // A line's bytes last only for the call: kept here as a copy of their own.
            [&given](const QByteArray &bytes) { given << Given(QByteArray(bytes.constData(), bytes.size())); },
            [&given](qint64 length) { given << Given(length); });
        QVERIFY(!failure);
        const QList<Given> expected = cutAtOnce(content, maxLineBytes);
        QCOMPARE(given.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(given.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }
};

QTEST_GUILESS_MAIN(TestRecordFileLines)
#include "tst_recordfilelines.moc"
