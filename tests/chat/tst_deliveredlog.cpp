// A chat log handed over as a descriptor, whatever the descriptor is: a sealed memory file is
// read in place, anything that could change under the reader is copied once (and a file cut
// short afterwards neither changes the copy nor faults), and what is no file at all, or far
// too big, is read as nothing, at once.

#include "chat/DeliveredLog.h"
#include "support/TestFiles.h"

#include <QTemporaryFile>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const QByteArray kLog("Ann: *** Starting Brimlow ***\r\nESP from Bob: $\r\n\r\n\0", 51);

// Owns a descriptor for the length of a test.
struct Fd
{
    explicit Fd(int fd = -1) : fd(fd) {}
    ~Fd()
    {
        if (fd >= 0)
            close(fd);
    }
    int fd;
};

} // namespace

class TestDeliveredLog : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryFileItsWay_data()
    {
        QTest::addColumn<int>("seals");
        QTest::addColumn<bool>("inPlace");

        QTest::newRow("all four seals") << (F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) << true;
        QTest::newRow("writing and shrinking sealed") << (F_SEAL_WRITE | F_SEAL_SHRINK) << true;
        QTest::newRow("no seal") << 0 << false;
        QTest::newRow("writing sealed, may shrink") << (F_SEAL_WRITE | F_SEAL_GROW) << false;
        QTest::newRow("shrinking sealed, may be written") << (F_SEAL_SHRINK | F_SEAL_GROW) << false;
    }
    // The bytes are the file's either way; only a file that cannot change is read in place.
    void readsEveryFileItsWay()
    {
        QFETCH(int, seals);
        QFETCH(bool, inPlace);
        const Fd file(memoryFileOf(kLog, seals));

        const DeliveredLog log(file.fd);

        QVERIFY(log.readable());
        QCOMPARE(log.inPlace(), inPlace);
        QCOMPARE(log.bytes(), QByteArrayView(kLog));
    }

    // An unsealed file that its sender rewrites and cuts short once it is handed over: the
    // bytes read stay what was there when it arrived, and reading them does not fault.
    void unsealedFileChangedAfterwardsLeavesTheCopy()
    {
        const Fd file(memoryFileOf(kLog, 0));
        const DeliveredLog log(file.fd);
        QVERIFY(pwrite(file.fd, "XXXX", 4, 0) == 4);
        QVERIFY(ftruncate(file.fd, 3) == 0);

        QCOMPARE(log.bytes(), QByteArrayView(kLog));
    }

    // The descriptor may be closed by its owner while the log is still read.
    void outlivesItsDescriptor()
    {
        auto file = std::make_unique<Fd>(memoryFileOf(kLog, F_SEAL_WRITE | F_SEAL_SHRINK));
        const DeliveredLog log(file->fd);
        file.reset();
        QCOMPARE(log.bytes(), QByteArrayView(kLog));
    }

    void emptySealedFileIsAnEmptyLog()
    {
        const Fd file(memoryFileOf({}, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW));
        const DeliveredLog log(file.fd);
        QVERIFY(log.readable());
        QVERIFY(log.bytes().isEmpty());
    }

    void plainFileIsCopied()
    {
        QTemporaryFile plain;
        QVERIFY(plain.open());
        QCOMPARE(plain.write(kLog), kLog.size());
        QVERIFY(plain.flush());

        const DeliveredLog log(plain.handle());

        QVERIFY(log.readable());
        QVERIFY(!log.inPlace());
        QCOMPARE(log.bytes(), QByteArrayView(kLog));
    }

    // A pipe whose writer never writes nor closes would hold the window for ever if read.
    void pipeIsNothingAndDoesNotWait()
    {
        int ends[2];
        QVERIFY(pipe(ends) == 0);
        const Fd reading(ends[0]);
        const Fd writing(ends[1]);
        QVERIFY(write(writing.fd, "Ann: hi", 7) == 7);

        const DeliveredLog log(reading.fd);

        QVERIFY(!log.readable());
        QVERIFY(log.bytes().isEmpty());
    }

    void noFileIsNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a device") << QStringLiteral("/dev/null");
        QTest::newRow("a folder") << QStringLiteral("/");
        QTest::newRow("no descriptor") << QString();
    }
    void noFileIsNothing()
    {
        QFETCH(QString, what);
        const Fd file(what.isEmpty() ? -1 : open(what.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC));
        const DeliveredLog log(file.fd);
        QVERIFY(!log.readable());
        QVERIFY(log.bytes().isEmpty());
    }

    // A file bigger than any chat log (its pages are never written, so it costs nothing here)
    // is not read: reading it would take the program's memory.
    void farTooBigIsNothing_data()
    {
        QTest::addColumn<int>("seals");
        QTest::newRow("sealed") << (F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW);
        QTest::newRow("unsealed") << 0;
    }
    void farTooBigIsNothing()
    {
        QFETCH(int, seals);
        const Fd file(memfd_create("huge log", MFD_CLOEXEC | MFD_ALLOW_SEALING));
        QVERIFY(file.fd >= 0);
        QVERIFY(ftruncate(file.fd, off_t(DeliveredLog::kMaxBytes + 1)) == 0);
        if (seals)
            QVERIFY(fcntl(file.fd, F_ADD_SEALS, seals) == 0);

        const DeliveredLog log(file.fd);

        QVERIFY(!log.readable());
    }
};

QTEST_MAIN(TestDeliveredLog)
#include "tst_deliveredlog.moc"
