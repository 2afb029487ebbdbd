/*
 * Takes a connection from its opening lines through capability negotiation, with a SASL login on
 * the way when one is wanted. After begin, the server's answers come in through take, and each
 * leads to the next step: list, request, acknowledgement, login, CAP END. Lines leave through the
 * send signal, and a failed login that must stop the connection is told through failed. The
 * negotiating_ flag lets CAP END go out once at most, and loginSettled_ marks a login that was won
 * or given up. The closing check, welcomed, catches a server that skipped the login altogether.
 */
#include "network/IrcRegistration.h"

#include <QHostAddress>

namespace {

// A SASL message longer than this goes in pieces, the last one shorter (or "+").
constexpr qsizetype kAuthenticateChunk = 400;

QByteArrayList words(const QByteArray &text)
{
    // Splitting leaves empty entries for doubled or outer blanks; they are dropped so that no
    // empty name counts as a capability: "a  b " gives "a" and "b".
    QByteArrayList result;
    for (const QByteArray &word : text.split(' ')) {
        if (!word.isEmpty())
            result << word;
    }
    return result;
}

// "sasl=PLAIN,EXTERNAL" offers "sasl".
QByteArray capabilityName(const QByteArray &word)
{
    const qsizetype equals = word.indexOf('=');
    return equals < 0 ? word : word.left(equals);
}

// The text of a reply is its last parameter; the list is tested first because constLast needs one
// that is not empty.
QString said(const IrcMessage &message)
{
    return QString::fromUtf8(message.params.isEmpty() ? QByteArray() : message.params.constLast());
}

} // namespace

IrcRegistration::IrcRegistration(QObject *parent) : QObject(parent)
{
}

// A reason comes back only for an account without a certificate file on a link that is neither
// encrypted nor loopback. Base64, as the login sends it, would leave the password readable on the
// way.
std::optional<QString> IrcRegistration::refusal(const NetworkSettings &settings, bool encrypted, bool loopback)
{
    if (settings.account.isEmpty() || !settings.certFile.isEmpty() || encrypted || loopback)
        return std::nullopt;
    return QStringLiteral("the account's password would cross the network unencrypted: use TLS");
}

void IrcRegistration::begin(const NetworkSettings &settings, const QByteArray &nick)
{
    settings_ = settings;
    // Clears what an earlier connection left; it also resets negotiating_, so the flag is set
    // after it.
    ended();
    negotiating_ = true;
    // The protocol wants PASS ahead of NICK and USER.
    if (!settings_.password.isEmpty())
        emit send(IrcMessage::format("PASS", {settings_.password}));
    // The server holds the registration back until CAP END; one that knows no CAP answers
    // with an error, or not at all, and registers the host at once.
    emit send(IrcMessage::format("CAP", {"LS", "302"}));
    emit send(IrcMessage::format("NICK", {nick}));
    emit send(IrcMessage::format("USER", {settings_.nick, "0", "*", QByteArrayLiteral("Brimlow chat client")}));
}

// True means the line belonged to the registration and was dealt with here; false hands it back to
// the caller.
bool IrcRegistration::take(const IrcMessage &message)
{
    const QByteArray &command = message.command;
    if (command == "CAP") {
        takeCap(message);
        return true;
    }
    if (command == "AUTHENTICATE") {
        authenticate(message.param(0));
        return true;
    }
    if (command == "421" && message.param(1).toUpper() == "CAP") { // ERR_UNKNOWNCOMMAND
        // Cleared before loginFailed, whose finish() would otherwise send CAP END to a server that
        // knows no CAP.
        negotiating_ = false;
        if (wantsLogin())
            loginFailed(QStringLiteral("the server offers no login (it knows no capabilities)"));
        return true;
    }
    if (command == "410") // ERR_INVALIDCAPCMD
        return true;
    if (command == "900") { // RPL_LOGGEDIN
        // This does not end the negotiation yet: CAP END waits for the 903.
        loggedIn_ = true;
        emit notice(QByteArrayLiteral("Logged in to the account ") + message.param(2));
        return true;
    }
    if (command == "903") { // RPL_SASLSUCCESS
        // Servers send RPL_LOGGEDIN before it, but the success alone says as much.
        loggedIn_ = true;
        authenticating_ = false;
        loginSettled_ = true;
        finish();
        return true;
    }
    if (command == "901" || command == "907" || command == "908") // logged out, already in, the mechanisms
        return true;
    if (command == "902") { // ERR_NICKLOCKED
        loginFailed(QStringLiteral("the account is locked: ") + said(message));
        return true;
    }
    if (command == "904") { // ERR_SASLFAIL
        if (external())
            loginFailed(QStringLiteral("the network did not take the certificate as the account's (%1)").arg(said(message)));
        else
            loginFailed(QStringLiteral("the network did not take the account %1 with that password: the password is "
                                       "wrong or the account is unknown (%2)")
                            .arg(QString::fromUtf8(settings_.account), said(message)));
        return true;
    }
    if (command == "905" || command == "906") { // ERR_SASLTOOLONG, ERR_SASLABORTED
        loginFailed(QStringLiteral("the login was broken off: ") + said(message));
        return true;
    }
    return false;
}

// Nothing back means the host may go on. A login already won or given up passes straight through,
// so the notice is not shown a second time.
std::optional<QString> IrcRegistration::welcomed()
{
    negotiating_ = false;
    if (!wantsLogin() || loggedIn_ || loginSettled_)
        return std::nullopt;
    // A server that passed over the asking for capabilities in silence.
    const QString reason = QStringLiteral("the server let the host in without logging in to the account");
    if (!settings_.goOnWithoutLogin)
        return reason;
    goOnWithout(reason);
    return std::nullopt;
}

void IrcRegistration::ended()
{
    offered_.clear();
    enabled_.clear();
    negotiating_ = false;
    authenticating_ = false;
    loggedIn_ = false;
    loginSettled_ = false;
}

void IrcRegistration::takeCap(const IrcMessage &message)
{
    // CAP <nick> <subcommand> [*] :<list>; a "*" before the list says more lines follow.
    const QByteArray sub = message.param(1).toUpper();
    // "CAP ann LS * :a b" has four parameters and more lines to come; "CAP ann LS :c" has three
    // and is the last. The count keeps a list that is itself "*" from passing as the marker.
    const bool more = message.params.size() > 3 && message.param(2) == "*";
    const QByteArrayList list = words(message.params.constLast());
    if (sub == "LS") {
        for (const QByteArray &word : list)
            offered_.insert(capabilityName(word));
        // Names gather over all the lines of the list, and the request goes out once, after the
        // last.
        if (!more && negotiating_)
            offered(QByteArrayList(offered_.cbegin(), offered_.cend()));
    } else if (sub == "ACK") {
        acknowledged(list);
    } else if (sub == "NAK") {
        // The whole request is refused: registration goes on with what the host has.
        if (negotiating_ && !authenticating_) {
            if (wantsLogin())
                loginFailed(QStringLiteral("the server would not turn on its login (SASL)"));
            else
                finish();
        }
    } else if (sub == "NEW") {
        QByteArrayList fresh;
        for (const QByteArray &word : list) {
            const QByteArray name = capabilityName(word);
            offered_.insert(name);
            // A login is made while registering, never in the middle of a game.
            if (kWanted.contains(name) && name != "sasl" && !enabled_.contains(name))
                fresh << name;
        }
        if (!fresh.isEmpty())
            emit send(IrcMessage::format("CAP", {"REQ", fresh.join(' ')}));
    } else if (sub == "DEL") {
        for (const QByteArray &word : list) {
            offered_.remove(capabilityName(word));
            enabled_.remove(capabilityName(word));
        }
        emit capabilitiesChanged();
    }
}

void IrcRegistration::offered(const QByteArrayList &capabilities)
{
    QByteArrayList asked;
    for (const QByteArray &name : kWanted) {
        // The login's capability is asked for only when there is a login to make, since its ACK is
        // what starts one.
        if (capabilities.contains(name) && (name != "sasl" || wantsLogin()))
            asked << name;
    }
    // This calls goOnWithout rather than loginFailed, which would send CAP END before the other
    // capabilities had been asked for.
    if (wantsLogin() && !asked.contains("sasl") && !goOnWithout(QStringLiteral("the server offers no login (SASL)")))
        return;
    // With no request there is no ACK or NAK to end the negotiation later, so it ends here.
    if (asked.isEmpty()) {
        finish();
        return;
    }
    emit send(IrcMessage::format("CAP", {"REQ", asked.join(' ')}));
}

void IrcRegistration::acknowledged(const QByteArrayList &capabilities)
{
    bool sasl = false;
    for (const QByteArray &word : capabilities) {
        // A leading "-" in an ACK says the capability was turned off.
        if (word.startsWith('-')) {
            enabled_.remove(word.mid(1));
        } else {
            enabled_.insert(word);
            sasl = sasl || word == "sasl";
        }
    }
    // After registration an ACK only changes the set in use; there is no login to start and no CAP
    // END owed.
    if (!negotiating_) {
        emit capabilitiesChanged();
        return;
    }
    // CAP END is held back from here until the login succeeds or is given up, because it would
    // close the registration under the running exchange.
    if (sasl && wantsLogin() && !loginSettled_) {
        authenticating_ = true;
        emit send(IrcMessage::format("AUTHENTICATE", {external() ? QByteArrayLiteral("EXTERNAL") : QByteArrayLiteral("PLAIN")}));
        return;
    }
    // A further ACK during the login must not end the negotiation either.
    if (!authenticating_)
        finish();
}

void IrcRegistration::authenticate(const QByteArray &challenge)
{
    // The answer goes out only for the empty challenge "+", and only once a login was begun.
    if (!authenticating_ || challenge != "+")
        return;
    // EXTERNAL: the certificate says who the host is, and an empty answer asks for its account.
    QByteArray answer;
    if (!external()) {
        // PLAIN is the identity to act as, the identity logging in and the password, parted by
        // NULs; the account serves as both. "ann" with "pw" makes 3+1+3+1+2 = 10 bytes, 16 in
        // base64.
        answer = settings_.account + '\0' + settings_.account + '\0' + settings_.accountPassword;
        answer = answer.toBase64();
    }
    for (qsizetype at = 0; at < answer.size(); at += kAuthenticateChunk)
        emit send(IrcMessage::format("AUTHENTICATE", {answer.mid(at, kAuthenticateChunk)}));
    // A full last piece would look as if more followed, so "+" closes it: 450 bytes go as 400 and
    // 50, 400 as 400 and "+". The empty answer of EXTERNAL skips the loop and goes as "+" alone.
    if (answer.size() % kAuthenticateChunk == 0)
        emit send(IrcMessage::format("AUTHENTICATE", {"+"}));
}

// Either ends the negotiation without the login or, when the settings forbid that, leaves it at
// the failed signal.
void IrcRegistration::loginFailed(const QString &reason)
{
    if (goOnWithout(reason))
        finish();
}

// True when the settings let the host in without its account; the caller then carries the
// registration on. False means failed has been emitted and the caller must send nothing more.
bool IrcRegistration::goOnWithout(const QString &reason)
{
    authenticating_ = false;
    if (!settings_.goOnWithoutLogin) {
        // Cleared before the signal, so that no later answer brings out a CAP END.
        negotiating_ = false;
        emit failed(reason);
        return false;
    }
    loginSettled_ = true;
    emit notice(QStringLiteral("Could not log in to the account, going on without it: %1").arg(reason).toUtf8());
    return true;
}

void IrcRegistration::finish()
{
    // Several paths lead here, some after the negotiation has ended; those calls do nothing.
    if (!negotiating_)
        return;
    negotiating_ = false;
    emit send(IrcMessage::format("CAP", {"END"}));
}
