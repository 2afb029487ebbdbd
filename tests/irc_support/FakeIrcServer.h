#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;

// A server of the tests' own that speaks just enough IRC to let the chat client in, and then
// does what a test tells it: stays silent, stops answering PINGs, sends any bytes at all,
// closes the link. Every line the chat client writes to it is kept. Its waits run the event
// loop and are bounded in time.
class FakeIrcServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Welcome {
        Full,   // registers the client (001) and shows its JOIN, with the member list
        NoJoin, // registers it, and never answers the JOIN
        None,   // never says a word, not even the TLS handshake's
    };
    static inline const QByteArray kName = QByteArrayLiteral("irc.fake");

    explicit FakeIrcServer(Welcome welcome = Welcome::Full);
    ~FakeIrcServer() override;

    // Serves TLS with these (a TestAuthority's): the handshake is answered even when nothing
    // else is.
    void useTls(const QString &certificateFile, const QString &keyFile); // an EC key, as TestAuthority makes
    bool start();
    quint16 port() const { return serverPort(); }
    QString error() const { return error_; }

    void setAnswersPings(bool on) { answersPings_ = on; }
    // How the server takes CAP: by default it ignores it, as a server from before them may.
    enum class Capabilities {
        Ignored,
        Unknown, // answers ERR_UNKNOWNCOMMAND
        Offered, // lists the offer, acknowledges any request, and registers only after CAP END
    };
    void setCapabilities(Capabilities how, QByteArray offer = {})
    {
        capabilities_ = how;
        offer_ = std::move(offer);
    }
    // With echo-message asked for, the client's messages are echoed back, at once or, while
    // held, when released (oldest first).
    void holdEchoes(bool on) { holdEchoes_ = on; }
    void releaseEchoes(int count);
    int heldEchoes() const { return static_cast<int>(heldEchoes_.size()); }
    // Takes a capability back (cap-notify's DEL) or offers it anew (NEW). A message whose
    // echo is still held counts as one the server reads only after the DEL: it is never echoed.
    void withdraw(const QByteArray &capability);
    void offerAgain(const QByteArray &capability);
    // Listens on every address of the machine rather than on loopback only.
    void setEverywhere(bool on) { everywhere_ = on; }
    // Connections taken so far.
    int connections() const { return connections_; }
    // What the newest client registered as.
    QByteArray clientNick() const { return nick_; }
    // Lines the chat client wrote, over all connections, without their line ends.
    const QByteArrayList &received() const { return received_; }
    bool waitForReceived(const std::function<bool(const QByteArray &)> &test, int timeoutMs = 5000) const;
    bool waitForConnections(int count, int timeoutMs = 5000) const;
    // Sends bytes as given to the newest client.
    void send(const QByteArray &bytes);
    // Closes the newest client's link.
    void closeClient();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &line);
    void answerCap(QTcpSocket *socket, const QByteArray &subcommand, const QByteArray &argument);
    void welcome(QTcpSocket *socket);

    Welcome welcome_;
    QString certificateFile_;
    QString keyFile_;
    bool answersPings_ = true;
    Capabilities capabilities_ = Capabilities::Ignored;
    QByteArray offer_;
    bool everywhere_ = false;
    bool userGiven_ = false;
    QByteArrayList enabled_; // the capabilities the client asked for on this connection
    bool holdEchoes_ = false;
    QByteArrayList heldEchoes_;
    int echoes_ = 0;
    bool negotiating_ = false;
    int connections_ = 0;
    bool registered_ = false;
    QByteArray nick_;
    QByteArrayList received_;
    std::vector<std::unique_ptr<QTcpSocket>> clients_;
    QString error_;
};
