// The one way Brimlow writes and reads its files, and its data folder: a write replaces the
// old file only once the new one is whole, a read takes all or reports why not.
#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Runs writes, reads and folder creation on a real file system, checking both the reported result
// and what is left on disk. Each method ending in _data fills a table, and Qt Test runs its
// namesake once per row, with init before each run. Most tests work in the temporary folder that
// init renews; the two data-folder tests use the QStandardPaths test location and clear it
// themselves. Writes and ensureExists return an empty optional on success, so a negated call means
// it worked.
class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesAndReadsWholeFiles_data();
    void writesAndReadsWholeFiles();
    void failedWriteLeavesOldFileWhole_data();
    void failedWriteLeavesOldFileWhole();
    void reportsWhatCannotBeWritten_data();
    void reportsWhatCannotBeWritten();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void dataFolderIsCreatedWhenNeeded();
    void dataFolderThatCannotBeMadeIsReported();
    void secretIsForTheOwnerOnly_data();
    void secretIsForTheOwnerOnly();

private:
    // Owns the current folder; assigning a new one deletes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
    QString at(const QString &name) const { return dir_->filePath(name); }
};

void TestSafeFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSafeFile::writesAndReadsWholeFiles_data()
{
    QTest::addColumn<QByteArray>("before");
    // An empty value means that no file exists beforehand, not that an empty one does.
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("new file") << QByteArray() << QByteArray("lstAvatars\r\nAnn\r\n");
    QTest::newRow("empty content makes an empty file") << QByteArray("old") << QByteArray();
    QTest::newRow("shorter content leaves no old tail") << QByteArray("a much longer old content")
                                                         << QByteArray("new");
    // The lambda is called on the spot and gives bytes 0 to 255, so a write that stopped at a zero
    // byte or translated line ends would show.
    QTest::newRow("every byte value") << QByteArray("x") << [] {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(static_cast<char>(i));
        return all;
    }();
}

void TestSafeFile::writesAndReadsWholeFiles()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    const QString path = at(u"list.bak"_qs);
    if (!before.isEmpty())
        QVERIFY(!SafeFile::write(path, before));

    const std::optional<SafeFile::Failure> failure = SafeFile::write(path, bytes);
    // The message may be evaluated even when the check passes, so the conditional keeps an empty
    // optional from being dereferenced.
    QVERIFY2(!failure, failure ? qPrintable(failure->describe()) : "");
    QVERIFY(QFile::exists(path));
    QCOMPARE(contentsOf(path), bytes);
    const SafeFile::Contents read = SafeFile::read(path, 1 << 20);
    QVERIFY(read.ok());
    QCOMPARE(read.bytes, bytes);
    // The listing must hold the target alone; a temporary file left beside it would fail here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{u"list.bak"_qs});
}

void TestSafeFile::failedWriteLeavesOldFileWhole_data()
{
    QTest::addColumn<int>("size");
    // Small writes stay in the file's buffer and fail only when it is flushed at the end;
    // large ones go to the disk at once and fail in the middle.
    QTest::newRow("fails on the last flush") << 8 * 1024;
    // 262144 bytes against the 1024-byte limit set in the test; the row above exceeds it too, with
    // 8192.
    QTest::newRow("fails while writing") << 256 * 1024;
}

void TestSafeFile::failedWriteLeavesOldFileWhole()
{
    QFETCH(int, size);
    const QString path = at(u"Recover.bak"_qs);
    const QByteArray old = QByteArrayLiteral("lstAvatars\r\nAnn\r\n");
    // Written before the limit applies, so there is an old file to lose.
    QVERIFY(!SafeFile::write(path, old));

    const QByteArray big(size, 'x');
    std::optional<SafeFile::Failure> failure;
    {
        // The block ends the limit's lifetime right after the write; the result is declared
        // outside so that it can be checked afterwards.
        const FileSizeLimit limit(1024);
        failure = SafeFile::write(path, big);
    }
    QVERIFY2(failure, "a write cut off part-way must be reported");
    // The failure must name the file the caller asked for, not a temporary one.
    QCOMPARE(failure->path, path);
    QVERIFY(!failure->reason.isEmpty());
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{u"Recover.bak"_qs});
}

void TestSafeFile::reportsWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("folder missing") << QString() << u"missing/list.bak"_qs;
    QTest::newRow("the name is a folder") << u"folder"_qs << u"folder"_qs;
    // Here a parent in the path is a regular file, so the path cannot be resolved; the test also
    // checks that this file keeps its content.
    QTest::newRow("a file where the folder should be") << u"file"_qs << u"file/list.bak"_qs;
}

void TestSafeFile::reportsWhatCannotBeWritten()
{
    QFETCH(QString, setUp);
    QFETCH(QString, relativePath);
    if (setUp == u"folder")
        QVERIFY(QDir(dir_->path()).mkdir(u"folder"_qs));
    if (setUp == u"file")
        QVERIFY(!SafeFile::write(at(u"file"_qs), "content"));

    const QString path = at(relativePath);
    const std::optional<SafeFile::Failure> failure = SafeFile::write(path, "lstAvatars\r\nAnn\r\n");
    QVERIFY(failure);
    QCOMPARE(failure->path, path);
    QVERIFY(!failure->reason.isEmpty());
    QVERIFY(failure->describe().startsWith(path));
    QVERIFY(failure->describe().contains(failure->reason));
    if (setUp == u"file")
        QCOMPARE(contentsOf(at(u"file"_qs)), QByteArray("content"));
}

void TestSafeFile::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QString() << u"No such file or directory"_qs;
    QTest::newRow("a folder, not a file") << u"folder"_qs << u"not a regular file"_qs;
    // Opening a FIFO for reading normally blocks until a writer appears, so a read that did not
    // guard against this would hang the test.
    QTest::newRow("a FIFO nobody writes to") << u"fifo"_qs << u"not a regular file"_qs;
    QTest::newRow("one byte past the bound") << u"large"_qs << u"larger than 16 bytes"_qs;
}

void TestSafeFile::reportsWhatCannotBeRead()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    const QString path = at(u"DPlayers.bak"_qs);
    if (what == u"folder")
        QVERIFY(QDir(dir_->path()).mkdir(u"DPlayers.bak"_qs));
    if (what == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // 17 bytes against the bound of 16 passed to read below, the smallest size that must be
    // refused.
    if (what == u"large")
        QVERIFY(!SafeFile::write(path, QByteArray(17, 'x')));

    const SafeFile::Contents read = SafeFile::read(path, 16);
    QVERIFY(!read.ok());
    QCOMPARE(read.failure->path, path);
    QVERIFY2(read.failure->reason.contains(reason), qPrintable(read.failure->reason));
    // A failed read hands back no partial content.
    QVERIFY(read.bytes.isEmpty());
}

void TestSafeFile::dataFolderIsCreatedWhenNeeded()
{
    // Switched on before path() is first used, because the next line deletes whatever folder
    // path() names.
    QStandardPaths::setTestModeEnabled(true);
    QDir(DataFolder::path()).removeRecursively();
    QVERIFY(!QFileInfo::exists(DataFolder::path()));

    QCOMPARE(DataFolder::filePath(DataFolder::kRecoveryFile), DataFolder::path() + u"/Recover.bak"_qs);
    QCOMPARE(DataFolder::filePath(DataFolder::kPlayersFile), DataFolder::path() + u"/DPlayers.bak"_qs);
    QVERIFY(!DataFolder::ensureExists());
    QVERIFY(QFileInfo(DataFolder::path()).isDir());
    // A second call finds the folder already there and must still report success.
    QVERIFY(!DataFolder::ensureExists());
    QDir(DataFolder::path()).removeRecursively();
}

void TestSafeFile::dataFolderThatCannotBeMadeIsReported()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = DataFolder::path();
    QDir(folder).removeRecursively();
    // Only the parent is made, since SafeFile::write fails when the folder is missing; the file
    // written next then takes the data folder's own name.
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QVERIFY(!SafeFile::write(folder, "a file in the folder's place"));

    const std::optional<SafeFile::Failure> failure = DataFolder::ensureExists();
    QVERIFY(failure);
    QCOMPARE(failure->path, folder);
    QVERIFY(!failure->reason.isEmpty());
    // removeRecursively does not remove a plain file, so one left here would break the next run's
    // check that the path is gone.
    QFile::remove(folder);
}

// A secret written new, or over a file others could read, can be read by its owner only; the
// usual write leaves the group's and others' reading as the system's settings give it.
void TestSafeFile::secretIsForTheOwnerOnly_data()
{
    QTest::addColumn<bool>("existedReadable");
    QTest::newRow("a new file") << false;
    QTest::newRow("over a file others could read") << true;
}

void TestSafeFile::secretIsForTheOwnerOnly()
{
    QFETCH(bool, existedReadable);
    const QString path = at(QStringLiteral("secret"));
    // Fixes the umask so that the usual file's mode does not depend on the environment: 0666
    // without 022 gives 0644. It belongs to the whole process, so the old value is kept for
    // restoring.
    const mode_t before = ::umask(022);
    if (existedReadable) {
        QVERIFY(!SafeFile::write(path, "old"));
        // Sets the old mode explicitly; a write that carried it over to the new content would
        // leave 0644 instead of 0600.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    }
    const std::optional<SafeFile::Failure> failure = SafeFile::write(path, "seed", SafeFile::Readers::OwnerOnly);
    const std::optional<SafeFile::Failure> usual = SafeFile::write(at(QStringLiteral("usual")), "list");
    ::umask(before);
    // Both results are checked only after the umask is restored, because a failing QVERIFY returns
    // at once.
    QVERIFY(!failure && !usual);
    struct stat status{};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &status) == 0);
    // The mask drops the file type bits, so a regular file's 0100600 compares as 0600.
    QCOMPARE(status.st_mode & 0777, mode_t{0600});
    QVERIFY(::stat(QFile::encodeName(at(QStringLiteral("usual"))).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 0777, mode_t{0644});
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
