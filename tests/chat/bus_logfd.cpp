// The chat log handed over as sealed memory files, on a private bus. Get Regs through the real
// window and Brimlow's bus client gives the same lists and says the same lines whether the
// chat client hands the log over as sealed segments (of a few bytes, cutting lines, markers,
// line breaks and the NUL apart, or of whole pages, mapped side by side), as one sealed file,
// as files that are not sealed, or only in the answer (a chat client that does not know the
// requests), as the in-process chat client does today; a chat client that does not know a
// request is not asked it again. The real chat
// client's files hold exactly the bytes of its other answer and are sealed, and a hundred
// fetches leave no descriptor open on either side.

#include "bus/SealedFile.h"
#include "chat/BusChatClient.h"
#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/frmBrimlow.h"
#include "bus/ControlInterface.h"
#include "support/ChatClientProcess.h"
#include "support/ConsoleFixture.h"
#include "support/TestFiles.h"
#include "support/TestPrompts.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <tuple>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

const QString kApp = u"brimlow"_s;

// How the fake chat client hands the log over.
enum class Handover { TinySegments, PageSegments, SealedFiles, UnsealedFiles, AnswerOnly };
const QList<Handover> kEveryHandover{Handover::TinySegments, Handover::PageSegments, Handover::SealedFiles,
                                     Handover::UnsealedFiles, Handover::AnswerOnly};

bool inSegments(Handover handover)
{
    return handover == Handover::TinySegments || handover == Handover::PageSegments;
}

// A chat client of the test's own, serving the interface from a thread of its own (Brimlow's
// requests block the test's thread): it hands out the raw bytes it is given, exactly, as the
// handover asks, answers every other request "0", and notes what it was asked.
class FakeChatClient : public QThread
{
public:
    ~FakeChatClient() override { stopServing(); }

    bool startServing()
    {
        start();
        ready_.acquire();
        return serving_;
    }
    void stopServing()
    {
        if (!isRunning())
            return;
        quit();
        wait();
    }
    void setLog(const QByteArray &raw, Handover handover)
    {
        QMutexLocker lock(&mutex_);
        raw_ = raw;
        handover_ = handover;
    }
    QStringList methods() const
    {
        QMutexLocker lock(&mutex_);
        return methods_;
    }
    // Room lines as "say|text", private messages as "esp|avatar|text".
    QStringList said() const
    {
        QMutexLocker lock(&mutex_);
        return said_;
    }
    void forget()
    {
        QMutexLocker lock(&mutex_);
        methods_.clear();
        said_.clear();
    }

protected:
    void run() override
    {
        const QString name = u"fake chat client"_s;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            Served served(*this);
            serving_ = bus.registerVirtualObject(BusInterface::kPath, &served) &&
                       bus.registerService(BusInterface::kService);
            ready_.release();
            if (serving_)
                exec();
            bus.unregisterService(BusInterface::kService);
            bus.unregisterObject(BusInterface::kPath);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    class Served : public QDBusVirtualObject
    {
    public:
        explicit Served(FakeChatClient &fake) : fake_(fake) {}
        QString introspect(const QString &) const override { return {}; }
        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
        {
            return connection.send(fake_.answer(message));
        }

    private:
        FakeChatClient &fake_;
    };

    QDBusMessage answer(const QDBusMessage &message)
    {
        QMutexLocker lock(&mutex_);
        const QString method = message.member();
        methods_ << method;
        const QStringList taken{BusInterface::kTaken};
        if (method == BusInterface::kConnect)
            return message.createReply(QVariant::fromValue(qint16(0)));
        if (method == BusInterface::kDisconnect)
            return message.createReply();
        if (method == BusInterface::kRegister)
            return message.createReply(QVariant(taken));
        if (method == BusInterface::kCommunicate) {
            const QList<QVariant> arguments = message.arguments();
            const QString text = Codepage::toText(arguments.value(3).toByteArray());
            said_ << (arguments.value(1).toInt() == BusInterface::kPrivateMessage
                          ? u"esp|"_s + Codepage::toText(arguments.value(2).toByteArray()) + u'|' + text
                          : u"say|"_s + text);
            return message.createReply(QVariant(taken));
        }
        if (method == BusInterface::kGetAllText)
            return message.createReply({QVariant(taken), QVariant::fromValue(QByteArrayList{raw_})});
        if (method == BusInterface::kGetAllTextSegments && inSegments(handover_)) {
            // The bus carries 16 descriptors in one message: the rest goes in the last.
            const qsizetype size = handover_ == Handover::TinySegments ? 7 : qsizetype(sysconf(_SC_PAGESIZE));
            QList<QDBusUnixFileDescriptor> segments;
            for (qsizetype at = 0; at < raw_.size();) {
                const qsizetype taken = segments.size() == 15 ? raw_.size() - at : std::min(size, raw_.size() - at);
                segments << sealed(raw_.mid(at, taken));
                at += taken;
            }
            const QList<QList<QDBusUnixFileDescriptor>> deliveries{segments};
            return message.createReply({QVariant(taken), QVariant::fromValue(deliveries)});
        }
        if (method == BusInterface::kGetAllTextFd && !inSegments(handover_) && handover_ != Handover::AnswerOnly) {
            const QDBusUnixFileDescriptor file = handover_ == Handover::SealedFiles ? sealed(raw_) : unsealed(raw_);
            return message.createReply({QVariant(taken), QVariant::fromValue(QList<QDBusUnixFileDescriptor>{file})});
        }
        return message.createErrorReply(QDBusError::UnknownMethod, u"No such method: "_s + method);
    }

    static QDBusUnixFileDescriptor sealed(const QByteArray &raw)
    {
        return sealedFile(raw.size(), [&raw](char *out) { std::memcpy(out, raw.constData(), size_t(raw.size())); });
    }
    static QDBusUnixFileDescriptor unsealed(const QByteArray &raw)
    {
        const int fd = memfd_create("unsealed log", MFD_CLOEXEC);
        if (fd < 0 || write(fd, raw.constData(), size_t(raw.size())) != raw.size())
            qFatal("cannot make a memory file");
        QDBusUnixFileDescriptor file(fd);
        close(fd);
        return file;
    }

    mutable QMutex mutex_;
    QSemaphore ready_;
    bool serving_ = false;
    QByteArray raw_;
    Handover handover_ = Handover::SealedFiles;
    QStringList methods_;
    QStringList said_;
};

// What one Get Regs did: the lists, the lines said, and whether the host was told the log
// did not come.
struct Outcome
{
    QStringList players;
    QStringList draw;
    QStringList said;
    bool toldNoLog = false;
};

QStringList namesOf(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

Outcome outcomeOf(frmBrimlow &window, const RecordingMessageBoxes &boxes, QStringList said)
{
    return {namesOf(window.ui.lstAvatars), namesOf(window.ui.lstDraw), std::move(said),
            !boxes.noticeTitles().isEmpty()};
}

void clickGetRegs(frmBrimlow &window)
{
    window.ui.Command1->setEnabled(true);
    QTest::mouseClick(window.ui.Command1, Qt::LeftButton);
}

// Get Regs as it is done today: the in-process chat client hands over the bytes as they are.
Outcome inProcessGetRegs(const QByteArray &raw)
{
    ConsoleFixture f;
    f.chat.setDeliveredLog(raw);
    clickGetRegs(*f.window);
    QStringList said;
    for (const QString &line : f.transcript())
        said << QString(line).replace(u"say|Orvick|"_s, u"say|"_s);
    return outcomeOf(*f.window, f.boxes, said);
}

// Get Regs through the real window and Brimlow's bus client, against the fake chat client.
Outcome busGetRegs(FakeChatClient &fake, const QByteArray &raw, Handover handover)
{
    fake.setLog(raw, handover);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    modDAPI::Reset();
    modUtil::ResetPauses();
    modUtil::pauseClock().speed = 1000.0;
    BusChatClient bus(QDBusConnection::sessionBus());
    RecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    auto window = std::make_unique<frmBrimlow>(bus, boxes, dialogs);
    window->CompleteBuild();
    if (!window->Load())
        qFatal("the window did not start up on the fake chat client");
    window->show();
    fake.forget();
    clickGetRegs(*window);
    const Outcome outcome = outcomeOf(*window, boxes, fake.said());
    window.reset();
    modDAPI::Reset();
    modUtil::ResetPauses();
    return outcome;
}

QByteArray delivery(const QStringList &lines)
{
    return InProcessChatClient::deliveryOf(lines);
}

// Raw bytes with a NUL between the two parts.
QByteArray withNul(const QByteArray &before, const QByteArray &after)
{
    return before + '\0' + after;
}

struct Descriptors
{
    int all = 0;
    int memoryFiles = 0; // what a fetch hands over: a leak shows here, one per fetch
};

Descriptors openDescriptors(const QString &process = u"self"_s)
{
    const QDir folder(u"/proc/"_s + process + u"/fd"_s);
    Descriptors open;
    for (const QString &entry : folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        ++open.all;
        if (QFile::symLinkTarget(folder.filePath(entry)).contains(u"/memfd:"_s))
            ++open.memoryFiles;
    }
    return open;
}

} // namespace


class BusLogFdTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "these tests need a session bus (dbus-run-session)");
        QStandardPaths::setTestModeEnabled(true);
        qDBusRegisterMetaType<QByteArrayList>();
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        qDBusRegisterMetaType<QList<QList<QDBusUnixFileDescriptor>>>();
    }

    void everyHandoverGivesTodaysLists_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("answered"); // "Gotcha!" went to these, in this order
        QTest::addColumn<bool>("toldNoLog");

        const QString marker = u"Ann: *** Starting Brimlow ***"_s;
        // An empty room's delivery is kept whole: its NUL is too near the start.
        QTest::newRow("empty log") << delivery({}) << QStringList{} << QStringList{} << false;
        QTest::newRow("nothing at all") << QByteArray() << QStringList{} << QStringList{} << true;
        QTest::newRow("one line") << delivery({u"ESP from Bob: $"_s}) << QStringList{u"Bob"_s} << QStringList{u"Bob"_s}
                                  << false;
        QTest::newRow("markers: only registrations after the last count")
            << delivery({marker, u"ESP from Old: $"_s, marker, marker, u"Cy: hello"_s, u"ESP from Bob: $"_s})
            << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << false;
        QTest::newRow("registrations right after the cut, and later")
            << delivery({u"ESP from Old: $"_s, marker, u"ESP from Dee: $"_s, u"ESP to Dee: Gotcha!"_s,
                         u"ESP from \u00D0ana: $"_s, u"<system>: Eve has entered"_s, u"ESP from Eve: so: $"_s})
            << QStringList{u"Dee"_s, u"Eve"_s, u"\u00D0ana"_s} << QStringList{u"Dee"_s, u"\u00D0ana"_s, u"Eve"_s}
            << false;
        QTest::newRow("marker on the last line: nothing kept")
            << delivery({u"ESP from Bob: $"_s, marker}) << QStringList{} << QStringList{} << false;
        QTest::newRow("the NUL and the four characters before it go")
            << withNul("ESP from Bob: $\r\nESP from Cy: $WXYZ", "ESP from Zed: $")
            << QStringList{u"Bob"_s, u"Cy"_s} << QStringList{u"Bob"_s, u"Cy"_s} << false;
        QTest::newRow("the four characters before the NUL cut a registration")
            << withNul("ESP from Bob: $\r\nESP from Cy: $", {}) << QStringList{u"Bob"_s} << QStringList{u"Bob"_s}
            << false;
        QTest::newRow("a NUL near the start keeps everything")
            << withNul("a", "b\r\nESP from Bob: $\r\n\r\n") << QStringList{u"Bob"_s} << QStringList{u"Bob"_s}
            << false;
        QTest::newRow("no NUL at all") << QByteArray("ESP from Bob: $\r\n") << QStringList{u"Bob"_s}
                                       << QStringList{u"Bob"_s} << false;
        // Longer than a few pages: the page-sized segments are several, mapped side by side.
        QStringList evening;
        for (int i = 0; i < 400; ++i)
            evening << u"Cy: line %1 of the evening, long enough to fill pages"_s.arg(i);
        evening << u"ESP from Old: $"_s << marker << u"ESP from Zo\u00EB: $"_s;
        for (int i = 0; i < 100; ++i)
            evening << u"Dee: after the marker %1"_s.arg(i);
        evening << u"ESP from Bob: $"_s;
        QTest::newRow("an evening over several pages")
            << delivery(evening) << QStringList{u"Bob"_s, u"Zo\u00EB"_s} << QStringList{u"Zo\u00EB"_s, u"Bob"_s}
            << false;
    }
    void everyHandoverGivesTodaysLists()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, players);
        QFETCH(QStringList, answered);
        QFETCH(bool, toldNoLog);
        QStringList gotchas;
        for (const QString &player : answered)
            gotchas << u"esp|"_s + player + u"|Gotcha!"_s;

        const Outcome today = inProcessGetRegs(raw);
        QCOMPARE(today.players, players);
        QCOMPARE(today.said, gotchas);
        QCOMPARE(today.toldNoLog, toldNoLog);

        FakeChatClient fake;
        QVERIFY(fake.startServing());
        for (const Handover handover : kEveryHandover) {
            const Outcome outcome = busGetRegs(fake, raw, handover);
            const QByteArray name = QByteArray::number(int(handover));
            QVERIFY2(outcome.players == today.players, name.constData());
            QVERIFY2(outcome.draw == today.draw, name.constData());
            QVERIFY2(outcome.said == today.said, name.constData());
            QVERIFY2(outcome.toldNoLog == today.toldNoLog, name.constData());
            // Get Regs fetched the log three times (once when it did not come), each time the
            // way the handover allows: a chat client that does not know the segments or the
            // files is asked for them only the first time.
            const QStringList methods = fake.methods();
            const int fetches = toldNoLog ? 1 : 3;
            const bool segments = inSegments(handover);
            const bool files = !segments && handover != Handover::AnswerOnly;
            QCOMPARE(methods.count(BusInterface::kGetAllTextSegments), segments ? fetches : 1);
            QCOMPARE(methods.count(BusInterface::kGetAllTextFd), segments ? 0 : files ? fetches : 1);
            QCOMPARE(methods.count(BusInterface::kGetAllText), segments || files ? 0 : fetches);
        }
    }

    // A chat client that does not know the request is asked it once, then asked for the log
    // in the answer for as long as Brimlow stays connected; connected again, it is asked anew.
    void unknownRequestIsNotAskedAgain()
    {
        FakeChatClient fake;
        QVERIFY(fake.startServing());
        fake.setLog(delivery({u"Ann: hi"_s}), Handover::AnswerOnly);
        modDAPI::Reset();
        BusChatClient bus(QDBusConnection::sessionBus());
        QCOMPARE(modDAPI::Connect(bus, kApp), qint16(0));
        fake.forget();

        for (int fetch = 0; fetch < 3; ++fetch) {
            modDAPI::link().ChatLogText.clear();
            modDAPI::FetchChatLog();
            QCOMPARE(modDAPI::link().ChatLogText, u"Ann: hi"_s);
        }
        QCOMPARE(fake.methods(), (QStringList{BusInterface::kGetAllTextSegments, BusInterface::kGetAllTextFd,
                                              BusInterface::kGetAllText, BusInterface::kGetAllText,
                                              BusInterface::kGetAllText}));

        modDAPI::Disconnect();
        modDAPI::Reset();
        fake.setLog(delivery({u"Ann: again"_s}), Handover::TinySegments);
        QCOMPARE(modDAPI::Connect(bus, kApp), qint16(0));
        fake.forget();
        modDAPI::FetchChatLog();
        QCOMPARE(modDAPI::link().ChatLogText, u"Ann: again"_s);
        QCOMPARE(fake.methods(), QStringList{BusInterface::kGetAllTextSegments});
        modDAPI::Disconnect();
        modDAPI::Reset();
    }

    // The real chat client: each file holds exactly the bytes of its other answer, sealed all
    // four ways; a file handed out stays as it was when the log changes afterwards.
    void realChatClientHandsOutSealedCopies()
    {
        ChatClientProcess chatClient(QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY(chatClient.start());
        QDBusInterface control(BusInterface::kService, ControlInterface::kPath, ControlInterface::kInterface);
        QDBusInterface chat(BusInterface::kService, BusInterface::kPath, BusInterface::kInterface);
        QVERIFY(control.call(u"Reset"_s).type() == QDBusMessage::ReplyMessage);
        QCOMPARE(QDBusReply<qint16>(chat.call(BusInterface::kConnect, kApp)).value(), qint16(0));

        const QList<std::pair<QByteArray, QByteArray>> players{
            {"Ann", "*** Starting Brimlow ***"}, {"Bob", "hi"}, {"\xD0" "ana", "\xB4\xB1\xB6"}};
        QList<QDBusUnixFileDescriptor> earlier;
        QByteArrayList earlierBytes;
        for (qsizetype spoken = 0; spoken <= players.size(); ++spoken) {
            if (spoken > 0)
                control.call(u"Say"_s, players.at(spoken - 1).first, players.at(spoken - 1).second);
            const QDBusMessage bytesAnswer = chat.call(BusInterface::kGetAllText, kApp);
            const QDBusMessage filesAnswer = chat.call(BusInterface::kGetAllTextFd, kApp);
            QCOMPARE(filesAnswer.type(), QDBusMessage::ReplyMessage);
            const QByteArrayList texts = qdbus_cast<QByteArrayList>(bytesAnswer.arguments().value(1));
            const auto files = qdbus_cast<QList<QDBusUnixFileDescriptor>>(filesAnswer.arguments().value(1));
            QCOMPARE(qdbus_cast<QStringList>(filesAnswer.arguments().value(0)), QStringList{BusInterface::kTaken});
            QCOMPARE(files.size(), texts.size());
            QCOMPARE(files.size(), 1);
            const int fd = files.constFirst().fileDescriptor();
            QCOMPARE(fcntl(fd, F_GET_SEALS), F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
            QCOMPARE(readAll(fd), texts.constFirst());
            earlier << files.constFirst();
            earlierBytes << texts.constFirst();
        }
        for (qsizetype i = 0; i < earlier.size(); ++i)
            QCOMPARE(readAll(earlier.at(i).fileDescriptor()), earlierBytes.at(i));
        chat.call(BusInterface::kDisconnect, kApp);
        chatClient.stop();
    }

    // A hundred fetches, the log growing between them, through Brimlow's bus client: no
    // descriptor stays open in Brimlow, and the chat client keeps at most the one file it
    // hands out while the log stays as it is.
    void noDescriptorIsLeft()
    {
        ChatClientProcess chatClient(QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY(chatClient.start());
        QDBusInterface control(BusInterface::kService, ControlInterface::kPath, ControlInterface::kInterface);
        QVERIFY(control.call(u"Reset"_s).type() == QDBusMessage::ReplyMessage);
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid(BusInterface::kService);
        QVERIFY(pid.isValid());
        const QString chatProcess = QString::number(pid.value());
        modDAPI::Reset();
        BusChatClient bus(QDBusConnection::sessionBus());
        QCOMPARE(modDAPI::Connect(bus, kApp), qint16(0));
        modDAPI::FetchChatLog(); // the first file of the chat client's, kept while the log stays
        const Descriptors brimlowBefore = openDescriptors();
        const Descriptors chatClientBefore = openDescriptors(chatProcess);

        for (int fetch = 0; fetch < 100; ++fetch) {
            control.call(u"Say"_s, QByteArray("Bob"), QByteArray::number(fetch));
            modDAPI::link().ChatLogText.clear();
            modDAPI::FetchChatLog();
            QVERIFY(modDAPI::link().ChatLogText.endsWith(u"Bob: "_s + QString::number(fetch)));
        }

        // The memory files must be exactly as before. The bus library and Qt's threads may open
        // or close one or two of their own meanwhile (seen under load), so the total has a margin
        // far below the hundred a leak per fetch would show. A file handed over can still be on
        // its way to being closed on the bus's own thread when the last fetch returns (seen on a
        // busy machine): each count is read again until it settles, for as long as a busy
        // machine may take, and a leak never settles.
        constexpr int kOthersMargin = 3;
        constexpr int kSettleMs = 60000;
        for (const auto &[who, before, process] :
             {std::tuple{"Brimlow", brimlowBefore, u"self"_s}, std::tuple{"the chat client", chatClientBefore, chatProcess}}) {
            const auto settled = [&before = before](const Descriptors &now) {
                return now.memoryFiles <= before.memoryFiles && now.all <= before.all + kOthersMargin;
            };
            QElapsedTimer waited;
            waited.start();
            Descriptors after = openDescriptors(process);
            while (!settled(after) && waited.elapsed() < kSettleMs) {
                QTest::qWait(50);
                after = openDescriptors(process);
            }
            const QByteArray counts = QByteArray(who) + ": " + QByteArray::number(before.all) + " -> " +
                                      QByteArray::number(after.all) + " open, memory files " +
                                      QByteArray::number(before.memoryFiles) + " -> " +
                                      QByteArray::number(after.memoryFiles);
            QVERIFY2(after.memoryFiles <= before.memoryFiles, counts.constData());
            QVERIFY2(after.all <= before.all + kOthersMargin, counts.constData());
        }
        modDAPI::Disconnect();
        modDAPI::Reset();
        chatClient.stop();
    }

private:
    static QByteArray readAll(int fd) { return bytesOfDescriptor(fd); }
};

QTEST_MAIN(BusLogFdTest)
#include "bus_logfd.moc"
