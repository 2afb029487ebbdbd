// The chat client's word on who the host is, from the answer on the bus to the name the
// program takes, with no bus: each shape of answer a chat client can give, and each word that
// is no player's name. None of those becomes the host, and only a word that was refused is
// told, so the host learns why the name came from the log.

#include "chat/BusReplies.h"
#include "chat/modDAPI.h"
#include "chat/wadapi.h"
#include "text/BusInterface.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A chat client whose HostName answer is the one message a test made, read as the bus
// client reads an answer.
class AnsweringClient : public wadapi::ChatClient
{
public:
    explicit AnsweringClient(QDBusMessage answer) : answer_(std::move(answer)) {}

    qint16 InitDDE(const QString &, wadapi::StatusCallback, wadapi::MessageCallback, wadapi::AllTextCallback) override
    {
        return 0;
    }
    void KillDDE() override {}
    void DapiRegister(const QString &) override {}
    void DapiCommunicate(const QString &, qint16, const QByteArray &, const QByteArray &) override {}
    void DapiGetAllText(const QString &) override {}
    std::optional<QByteArray> DapiHostName(const QString &) override { return BusReplies::nameOf(answer_); }

private:
    QDBusMessage answer_;
};

QDBusMessage question()
{
    return QDBusMessage::createMethodCall(BusInterface::kService, BusInterface::kPath, BusInterface::kInterface,
                                          BusInterface::kHostName);
}

QDBusMessage answer(const QVariant &argument)
{
    return question().createReply(argument);
}

} // namespace

class TestHostNameReply : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { modDAPI::Reset(); }

    void chatClientsWordOnTheHost_data()
    {
        QTest::addColumn<QDBusMessage>("reply");
        QTest::addColumn<std::optional<QString>>("host");
        QTest::addColumn<bool>("refused"); // told to the host as a word refused

        const std::optional<QString> none;
        QTest::newRow("bytes") << answer(QByteArray("Ann")) << std::optional(u"Ann"_s) << false;
        QTest::newRow("Windows-1252 bytes") << answer(QByteArray("\xD0" "ana")) << std::optional(u"\u00D0ana"_s)
                                            << false;
        // A chat client that says nothing of a name has no word to refuse.
        QTest::newRow("empty bytes") << answer(QByteArray()) << none << false;
        QTest::newRow("a string") << answer(u"Ann"_s) << none << false;
        QTest::newRow("an error reply") << question().createErrorReply(QDBusError::NoReply, u"no answer"_s) << none
                                        << false;
        QTest::newRow("no argument") << question().createReply() << none << false;
        QTest::newRow("10 MB") << answer(QByteArray(10 * 1024 * 1024, 'a')) << none << true;
        QTest::newRow("a NUL") << answer(QByteArray("An\0n", 4)) << none << true;
        QTest::newRow("CR LF") << answer(QByteArray("Ann\r\nBob: hi")) << none << true;
        QTest::newRow("the start marker") << answer(QByteArray("*** Starting Brimlow ***")) << none << true;
        QTest::newRow("a speaker and a text") << answer(QByteArray("Bob: x")) << none << true;
        QTest::newRow("a byte Windows-1252 leaves undefined") << answer(QByteArray("An\x81n")) << none << true;
        QTest::newRow("the chat client's own name") << answer(QByteArray("<system>")) << none << true;
    }
    void chatClientsWordOnTheHost()
    {
        QFETCH(QDBusMessage, reply);
        QFETCH(std::optional<QString>, host);
        QFETCH(bool, refused);
        AnsweringClient chat(reply);
        modDAPI::Reset();
        QCOMPARE(modDAPI::Connect(chat, u"brimlow"_s), 0);
        QList<QByteArray> told;
        modDAPI::link().onHostNameRefused = [&told](const QByteArray &word) { told << word; };

        QCOMPARE(modDAPI::HostName(), host);
        QCOMPARE(told.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(told.constFirst(), reply.arguments().constFirst().toByteArray());
    }
};

QTEST_MAIN(TestHostNameReply)
#include "tst_hostnamereply.moc"
