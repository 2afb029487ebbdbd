// The size bounds of the files Brimlow reads, each pinned on both sides: a file of exactly the
// bound is read, one byte more is refused with the bound named, and nothing of it is taken.

#include "files/ListFileStore.h"
#include "files/QuotedItemFile.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each row writes one file to a fresh temporary folder, loads it through the reader that its kind
// names, and checks the parsed content, the presence of a result and the presence of a failure, so
// a reader that is right on only one of these still fails.
class TestFileBounds : public QObject
{
    Q_OBJECT

private slots:
    void bothSidesOfEachBound_data();
    void bothSidesOfEachBound();
};

void TestFileBounds::bothSidesOfEachBound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    // A real file's content, padded with blanks (which both readers pass over) to the size.
    const QByteArray lists = "lstAvatars\r\nAnn\r\nlstDraw\r\nBob\r\n";
    const QByteArray items = "\"Attack 1\"\r\n\"one\"\r\n";
    // The expected sizes come from the readers' own constants, so moving a bound moves these rows
    // with it, while a check that used < in place of <= would fail the row at the bound.
    const qint64 listBound = ListFile::kMaxFileBytes;
    const qint64 itemBound = QuotedItemFile::kMaxFileBytes;
    QTest::newRow("list file one byte under") << u"list"_s << lists << listBound - 1 << true;
    QTest::newRow("list file at the bound") << u"list"_s << lists << listBound << true;
    QTest::newRow("list file one byte over") << u"list"_s << lists << listBound + 1 << false;
    QTest::newRow("quoted items one byte under") << u"items"_s << items << itemBound - 1 << true;
    QTest::newRow("quoted items at the bound") << u"items"_s << items << itemBound << true;
    QTest::newRow("quoted items one byte over") << u"items"_s << items << itemBound + 1 << false;
}

void TestFileBounds::bothSidesOfEachBound()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"file"_s);
    QByteArray bytes = content;
    // The list content is 31 bytes long, so a row at the bound gets listBound - 31 blanks; the
    // quoted items are 19 bytes long.
    bytes.append(size - content.size(), ' ');
    writeBytes(path, bytes);
    // Makes sure the disk holds exactly the wanted size before the reader is judged; a short file
    // would make the row one byte over meaningless.
    QCOMPARE(QFileInfo(path).size(), size);

    const qint64 bound = kind == u"list" ? ListFile::kMaxFileBytes : QuotedItemFile::kMaxFileBytes;
    std::optional<SafeFile::Failure> failure;
    if (kind == u"list") {
        const ListFile::Loaded loaded = ListFile::load(path);
        failure = loaded.failure;
        if (loaded.lists) {
            QCOMPARE((*loaded.lists)[ListFile::List::Players], QStringList{u"Ann"_s});
            QCOMPARE((*loaded.lists)[ListFile::List::Draw], QStringList{u"Bob"_s});
        }
        // The content checks above are skipped when nothing was loaded, so this line is what
        // catches a good file that came back without lists.
        QCOMPARE(loaded.lists.has_value(), read);
    } else {
        const QuotedItemFile::Loaded loaded = QuotedItemFile::load(path);
        failure = loaded.failure;
        if (loaded.items)
            QCOMPARE(*loaded.items, (QStringList{u"Attack 1"_s, u"one"_s}));
        QCOMPARE(loaded.items.has_value(), read);
    }
    QCOMPARE(failure.has_value(), !read);
    // QString::number writes plain digits, so the reason has to give the bound in bytes without
    // group separators.
    if (failure)
        QVERIFY2(failure->reason.contains(QString::number(bound)), qPrintable(failure->reason));
}

QTEST_MAIN(TestFileBounds)
#include "tst_filebounds.moc"
