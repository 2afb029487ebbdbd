// The real chat client's log as sealed segments, on a private bus. Whatever the size of the
// segments, the files of a GetAllTextSegments answer, read one after the other, hold exactly
// the bytes of its GetAllText answer, and so do the bytes Brimlow reads from them: over lines,
// line breaks and 8-bit characters cut apart by a segment's end, a log that ends exactly where
// a segment does, an empty log, a log cleared and begun again, and a log of more segments than
// the bus carries descriptors in one message. Every file is sealed, every one but the last is
// full segments, and the full ones are the very same files in the next answer, and stay as
// they were. Brimlow's bus client, fetching again and again a log that grows and is cleared,
// reads each time exactly the log, though it searches only the files it has not seen.

#include "bus/ControlInterface.h"
#include "chat/BusChatClient.h"
#include "chat/DeliveredSegments.h"
#include "chat/modDAPI.h"
#include "support/ChatClientProcess.h"
#include "support/TestFiles.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

const QString kApp = u"brimlow"_s;
using Segments = QList<QDBusUnixFileDescriptor>;

// Something to do to the room: a player's line ("Bob", "hi") or, with no avatar, a clearing.
struct Step
{
    QByteArray avatar;
    QByteArray text;
};
using Steps = QList<Step>;

const Step kClear{};

QByteArray readAll(int fd)
{
    return bytesOfDescriptor(fd);
}

QByteArray readAll(const Segments &segments)
{
    QByteArray bytes;
    for (const QDBusUnixFileDescriptor &segment : segments)
        bytes += readAll(segment.fileDescriptor());
    return bytes;
}

ino_t fileOf(const QDBusUnixFileDescriptor &segment)
{
    struct stat status{};
    fstat(segment.fileDescriptor(), &status);
    return status.st_ino;
}

qsizetype pageSize()
{
    return qsizetype(sysconf(_SC_PAGESIZE));
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class BusLogSegmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "these tests need a session bus (dbus-run-session)");
        qDBusRegisterMetaType<QByteArrayList>();
        qDBusRegisterMetaType<Segments>();
        qDBusRegisterMetaType<QList<Segments>>();
        QVERIFY(chatClient_.start());
    }
    void cleanupTestCase()
    {
        chat().call(BusInterface::kDisconnect, kApp);
        chatClient_.stop();
    }

    void segmentsHoldTheLogsBytes_data()
    {
        QTest::addColumn<int>("segmentSize");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("full"); // segments the answer holds before the open rest

        // "Bob: " and the line break are 7 bytes beside the text.
        QTest::newRow("empty log") << 16 << Steps{} << 0;
        QTest::newRow("one short line") << 16 << Steps{{"Bob", "hi"}} << 0;
        QTest::newRow("a line cut across two") << 16 << Steps{{"Bob", "0123456789abcdef"}} << 1;
        QTest::newRow("the CR and LF of a line apart") << 15 << Steps{{"Bob", "abcdefghi"}, {"Cy", "x"}} << 1;
        // Three segments: one of them alone, two joined into one file.
        QTest::newRow("8-bit characters cut apart")
            << 7 << Steps{{"\xD0" "ana", "\xB4\xB1\xB6\xE9\xFC"}, {"Zo\xEB", "\xE9t\xE9"}} << 2;
        QTest::newRow("the log ends where a segment does") << 16 << Steps{{"Bob", "abcdefghi"}} << 1;
        QTest::newRow("two segments exactly, joined") << 8 << Steps{{"Bob", "a"}, {"Cy", "bc"}} << 1;
        QTest::newRow("a segment of one byte") << 1 << Steps{{"Bob", "$"}} << 1;
        // 307 segments are five files; 65,535 would be sixteen, one more than an answer can
        // carry beside the open rest.
        QTest::newRow("more segments than the bus carries") << 1 << Steps{{"Bob", QByteArray(300, 's')}} << 5;
        QTest::newRow("as many files as the bus carries")
            << 1 << Steps{{"Bob", QByteArray(65'535 - 7, 's')}} << 15;
        QTest::newRow("cleared: what is left starts anew")
            << 16 << Steps{{"Old", "a line long enough for two segments"}, kClear, {"Bob", "hi"}} << 0;
        QTest::newRow("cleared, then a line across two")
            << 16 << Steps{{"Old", "x"}, kClear, {"Bob", "0123456789abcdef"}} << 1;
        QTest::newRow("cleared and left empty") << 16 << Steps{{"Old", "a line long enough"}, kClear} << 0;
        QByteArray longText(3000, 'w');
        QTest::newRow("pages, read in place")
            << int(pageSize()) << Steps{{"Bob", longText}, {"Cy", longText}, {"Dee", longText}} << 1;
    }
    void segmentsHoldTheLogsBytes()
    {
        QFETCH(int, segmentSize);
        QFETCH(Steps, steps);
        QFETCH(int, full);

        QVERIFY(control().call(u"Reset"_s).type() == QDBusMessage::ReplyMessage);
        QVERIFY(control().call(u"SetSegmentSize"_s, segmentSize).type() == QDBusMessage::ReplyMessage);
        QCOMPARE(QDBusReply<qint16>(chat().call(BusInterface::kConnect, kApp)).value(), qint16(0));
        for (const Step &step : steps) {
            if (step.avatar.isEmpty())
                control().call(u"Clear"_s);
            else
                control().call(u"Say"_s, step.avatar, step.text);
        }

        const QByteArray expected = logBytes();
        const Segments segments = segmentsOfOneAnswer();
        QCOMPARE(segments.size(), full + 1);
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const int fd = segments.at(i).fileDescriptor();
            QCOMPARE(fcntl(fd, F_GET_SEALS), F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
            const qsizetype size = readAll(fd).size();
            if (i + 1 < segments.size())
                QVERIFY2(size > 0 && size % segmentSize == 0, QByteArray::number(size).constData());
        }
        QCOMPARE(readAll(segments), expected);

        // What Brimlow reads of them: the same bytes, in place when the segments fill pages.
        QList<int> fds;
        for (const QDBusUnixFileDescriptor &segment : segments)
            fds << segment.fileDescriptor();
        const DeliveredSegments delivered(fds);
        QVERIFY(delivered.readable());
        QCOMPARE(delivered.bytes().toByteArray(), expected);
        QCOMPARE(delivered.inPlace(), segmentSize % pageSize() == 0 || full == 0);
    }

    // The full segments of one answer are the very files of the next, the log grown meanwhile;
    // only the open rest is new. A clearing starts new files, and every file handed out before
    // keeps its bytes.
    void fullSegmentsAreSharedAndNeverRewritten()
    {
        QVERIFY(control().call(u"Reset"_s).type() == QDBusMessage::ReplyMessage);
        control().call(u"SetSegmentSize"_s, 16);
        QCOMPARE(QDBusReply<qint16>(chat().call(BusInterface::kConnect, kApp)).value(), qint16(0));
        control().call(u"Say"_s, QByteArray("Bob"), QByteArray("0123456789abcdefghijklmnopqrstuv"));

        // 39 bytes: two segments, joined into one file of 32, and the open rest.
        const Segments first = segmentsOfOneAnswer();
        const QByteArray firstBytes = readAll(first);
        QCOMPARE(first.size(), 2);
        control().call(u"Say"_s, QByteArray("Cy"), QByteArray("m"));
        const Segments second = segmentsOfOneAnswer();
        QCOMPARE(second.size(), 2);
        QCOMPARE(fileOf(second.at(0)), fileOf(first.at(0)));
        QVERIFY(fileOf(second.at(1)) != fileOf(first.at(1)));
        QCOMPARE(readAll(second), logBytes());

        // Asked again with nothing new: the same open rest too.
        const Segments again = segmentsOfOneAnswer();
        QCOMPARE(fileOf(again.last()), fileOf(second.last()));

        // Two more segments: the file of 32 is joined with a new one of 32 into a new file.
        control().call(u"Say"_s, QByteArray("Dee"), QByteArray("0123456789abcdefghij"));
        const Segments joined = segmentsOfOneAnswer();
        QCOMPARE(joined.size(), 2);
        QCOMPARE(readAll(joined.constFirst().fileDescriptor()).size(), qsizetype(64));
        QVERIFY(fileOf(joined.constFirst()) != fileOf(second.constFirst()));
        QCOMPARE(readAll(joined), logBytes());
        QCOMPARE(readAll(first), firstBytes);

        control().call(u"Clear"_s);
        control().call(u"Say"_s, QByteArray("Dee"), QByteArray("0123456789abcdefghijklmnopqrstuv"));
        const Segments afterClearing = segmentsOfOneAnswer();
        QCOMPARE(readAll(afterClearing), logBytes());
        for (const QDBusUnixFileDescriptor &segment : afterClearing) {
            for (const QDBusUnixFileDescriptor &old : second)
                QVERIFY(fileOf(segment) != fileOf(old));
        }
        QCOMPARE(readAll(first), firstBytes);
    }

    // Page-sized segments, mapped side by side, the files searched before skipped: every fetch
    // still gives the whole log, line for line, also right after a clearing.
    void brimlowReadsTheWholeLogAtEveryFetch()
    {
        QVERIFY(control().call(u"Reset"_s).type() == QDBusMessage::ReplyMessage);
        control().call(u"SetSegmentSize"_s, int(pageSize()));
        modDAPI::Reset();
        BusChatClient bus(QDBusConnection::sessionBus());
        QCOMPARE(modDAPI::Connect(bus, kApp), qint16(0));
        const QByteArray text(700, 'x');
        for (int fetch = 0; fetch < 40; ++fetch) {
            if (fetch == 25)
                control().call(u"Clear"_s);
            control().call(u"Say"_s, QByteArray("Bob"), text + QByteArray::number(fetch));
            modDAPI::link().ChatLogText.clear();
            modDAPI::FetchChatLog();
            const QByteArrayList lines = qdbus_cast<QByteArrayList>(control().call(u"Log"_s).arguments().value(0));
            QVERIFY2(modDAPI::link().ChatLogText == Codepage::toText(lines.join("\r\n")),
                     QByteArray::number(fetch).constData());
        }
        modDAPI::Disconnect();
        modDAPI::Reset();
    }

private:
    static QDBusInterface &chat()
    {
        static QDBusInterface theChat(BusInterface::kService, BusInterface::kPath, BusInterface::kInterface);
        return theChat;
    }
    static QDBusInterface &control()
    {
        static QDBusInterface theControl(BusInterface::kService, ControlInterface::kPath, ControlInterface::kInterface);
        return theControl;
    }
    // The log as GetAllText delivers it.
    static QByteArray logBytes()
    {
        const QDBusMessage answer = chat().call(BusInterface::kGetAllText, kApp);
        const QByteArrayList texts = qdbus_cast<QByteArrayList>(answer.arguments().value(1));
        return texts.size() == 1 ? texts.constFirst() : QByteArray("(not one delivery)");
    }
    // The segments of the one delivery of a GetAllTextSegments answer; none when it is not one.
    static Segments segmentsOfOneAnswer()
    {
        const QDBusMessage answer = chat().call(BusInterface::kGetAllTextSegments, kApp);
        if (answer.type() != QDBusMessage::ReplyMessage ||
            qdbus_cast<QStringList>(answer.arguments().value(0)) != QStringList{BusInterface::kTaken})
            return {};
        const auto deliveries = qdbus_cast<QList<Segments>>(answer.arguments().value(1));
        return deliveries.size() == 1 ? deliveries.constFirst() : Segments{};
    }

    ChatClientProcess chatClient_{QStringLiteral(CHATCLIENT_BINARY)};
};

QTEST_MAIN(BusLogSegmentsTest)
#include "bus_logsegments.moc"
