// What the bus client remembers of the sealed files it has searched for the NUL that ends a
// log: only files that hold no NUL, only the very files (another file with the same bytes is
// searched again), only from the start of a delivery up to the first file not known, and only
// the files of the last delivery. The trimming then starts its search where the prefix ends,
// and finds the same NUL it would have found reading everything.

#include "chat/NulFreeFiles.h"
#include "chat/modDAPI.h"
#include "support/TestFiles.h"

#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>

namespace {

// Sealed memory files by name, made once per test, each "N..." holding a NUL.
class Files
{
public:
    ~Files()
    {
        for (const auto &[name, fd] : fds_)
            close(fd);
    }
    int operator()(const QByteArray &name)
    {
        const auto found = fds_.find(name);
        if (found != fds_.end())
            return found->second;
        const int fd = memoryFileOf(bytesOf(name), F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
        fds_[name] = fd;
        return fd;
    }
    QList<int> list(const QByteArrayList &names)
    {
        QList<int> fds;
        for (const QByteArray &name : names)
            fds << (*this)(name);
        return fds;
    }
    // A file's bytes: its name's first letter eight times ("A2" holds what "A" holds), or
    // with a NUL in the middle for "N".
    static QByteArray bytesOf(const QByteArray &name)
    {
        if (name.startsWith('N'))
            return QByteArray("ab\0cd\r\n", 7);
        return QByteArray(8, name.at(0));
    }
    static QByteArray joined(const QByteArrayList &names)
    {
        QByteArray all;
        for (const QByteArray &name : names)
            all += bytesOf(name);
        return all;
    }

private:
    std::map<QByteArray, int> fds_;
};

} // namespace

class TestNulFreeFiles : public QObject
{
    Q_OBJECT

private slots:
    void remembersOnlyWhatCannotHaveChanged_data()
    {
        QTest::addColumn<QByteArrayList>("learned"); // the delivery searched before
        QTest::addColumn<QByteArrayList>("now");     // the delivery handed over now
        QTest::addColumn<qint64>("prefix");          // bytes at its start known to hold no NUL

        QTest::newRow("nothing learned yet") << QByteArrayList{} << QByteArrayList{"A", "B"} << qint64(0);
        QTest::newRow("the same files again, a new tail")
            << QByteArrayList{"A", "B", "N1"} << QByteArrayList{"A", "B", "N2"} << qint64(16);
        QTest::newRow("a new file stops the prefix")
            << QByteArrayList{"A", "B", "N1"} << QByteArrayList{"A", "C", "B"} << qint64(8);
        QTest::newRow("a file with a NUL is never known")
            << QByteArrayList{"N1", "A"} << QByteArrayList{"N1", "A"} << qint64(0);
        QTest::newRow("the same bytes in another file are not known")
            << QByteArrayList{"A", "N1"} << QByteArrayList{"A2", "N1"} << qint64(0);
        QTest::newRow("known files in another order")
            << QByteArrayList{"A", "B", "N1"} << QByteArrayList{"B", "A", "C"} << qint64(16);
    }
    void remembersOnlyWhatCannotHaveChanged()
    {
        QFETCH(QByteArrayList, learned);
        QFETCH(QByteArrayList, now);
        QFETCH(qint64, prefix);

        Files files;
        NulFreeFiles known;
        if (!learned.isEmpty())
            known.learn(files.list(learned), Files::joined(learned));
        QCOMPARE(known.knownPrefix(files.list(now)), prefix);
    }

    // Only the last delivery's files are remembered.
    void aLaterDeliveryReplacesTheEarlier()
    {
        Files files;
        NulFreeFiles known;
        known.learn(files.list({"A", "N1"}), Files::joined({"A", "N1"}));
        known.learn(files.list({"B", "N1"}), Files::joined({"B", "N1"}));
        QCOMPARE(known.knownPrefix(files.list({"A"})), qint64(0));
        QCOMPARE(known.knownPrefix(files.list({"B", "A"})), qint64(8));
        known.forget();
        QCOMPARE(known.knownPrefix(files.list({"B"})), qint64(0));
    }

    // The trimming starts its search at the known prefix and cuts at the same NUL: the NUL of
    // a new file after known ones, and the one of the open rest.
    void theTrimmingFindsTheSameNul_data()
    {
        QTest::addColumn<QByteArray>("delivered");
        QTest::addColumn<qsizetype>("nulFree");
        QTest::addColumn<QString>("kept");

        // The bytes of a literal with NULs in it, all of them but the one the compiler adds.
        const auto bytes = [](const auto &literal) { return QByteArray(literal, sizeof(literal) - 1); };
        const QByteArray log = bytes("Ann: hi\r\nBob: yo\r\n\r\n\0");
        QTest::newRow("nothing known") << log << qsizetype(0) << QStringLiteral("Ann: hi\r\nBob: yo");
        QTest::newRow("the first line known") << log << qsizetype(9) << QStringLiteral("Ann: hi\r\nBob: yo");
        QTest::newRow("all but the NUL known") << log << qsizetype(20) << QStringLiteral("Ann: hi\r\nBob: yo");
        QTest::newRow("a NUL after what is known")
            << bytes("Ann: hi\r\nBob: yoWXYZ\0Cy: lost\r\n\r\n\0") << qsizetype(9)
            << QStringLiteral("Ann: hi\r\nBob: yo");
    }
    void theTrimmingFindsTheSameNul()
    {
        QFETCH(QByteArray, delivered);
        QFETCH(qsizetype, nulFree);
        QFETCH(QString, kept);

        modDAPI::Reset();
        modDAPI::AllTextCallback(wadapi::LogDelivery(delivered, nulFree));
        QCOMPARE(modDAPI::link().ChatLogText, kept);
        modDAPI::Reset();
    }
};

QTEST_MAIN(TestNulFreeFiles)
#include "tst_nulfreefiles.moc"
