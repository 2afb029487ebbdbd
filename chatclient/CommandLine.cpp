/*
 * Turns the program's arguments into a Result that carries either options or the first error
 * found. read() declares the options, lets help and version end the program, and then takes one of
 * two paths: without --irc it turns down the network options and hands over to readPractice(),
 * with --irc it turns down the practice options and fills a NetworkSettings step by step. A failed
 * check returns at once through failed(), so a half-filled setting does not reach the caller.
 * Password files are read along the way, which lets a bad file be reported just like a bad option.
 */
#include "CommandLine.h"

#include "files/SafeFile.h"
#include "practice/PracticeRoom.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace CommandLine {

namespace {

// read() declares and queries these same objects, so an option's name is spelt in one place. An
// option with a value name, such as HOST:PORT, takes a value; one without, such as --tls, is a
// plain switch.
const QCommandLineOption kIrc({QStringLiteral("irc")},
                              QStringLiteral("Join an IRC channel at start, on the server at HOST:PORT, instead of "
                                             "the practice room."),
                              QStringLiteral("HOST:PORT"));
const QCommandLineOption kNick({QStringLiteral("nick")},
                               QStringLiteral("The host's avatar name: the nickname on the network."),
                               QStringLiteral("NAME"));
const QCommandLineOption kChannel({QStringLiteral("channel")},
                                  QStringLiteral("The channel that is the room, such as '#room' (quoted for the shell)."),
                                  QStringLiteral("CHANNEL"));
const QCommandLineOption kTls({QStringLiteral("tls")},
                              QStringLiteral("Connect with TLS; the server's certificate and name are checked "
                                             "against the system's trusted authorities."));
const QCommandLineOption kTlsCa({QStringLiteral("tls-ca")},
                                QStringLiteral("With --tls: trust the authority in this PEM file as well."),
                                QStringLiteral("FILE"));
const QCommandLineOption kPasswordFile({QStringLiteral("password-file")},
                                       QStringLiteral("The server's password, read from the first line of FILE (a "
                                                      "password on the command line could be seen by every user)."),
                                       QStringLiteral("FILE"));
const QCommandLineOption kTlsCert({QStringLiteral("tls-cert")},
                                  QStringLiteral("With --tls: the host's client certificate (PEM), which logs in to "
                                                 "the account it is registered with (SASL EXTERNAL)."),
                                  QStringLiteral("FILE"));
const QCommandLineOption kTlsKey({QStringLiteral("tls-key")},
                                 QStringLiteral("With --tls-cert: its private key (PEM), when not in the same file."),
                                 QStringLiteral("FILE"));
const QCommandLineOption kAccount({QStringLiteral("account")},
                                  QStringLiteral("Log in to this account on the network as the host connects (SASL "
                                                 "PLAIN; over TLS unless the server is on this machine)."),
                                  QStringLiteral("NAME"));
const QCommandLineOption kAccountPasswordFile({QStringLiteral("account-password-file")},
                                              QStringLiteral("With --account: its password, read from the first "
                                                             "line of FILE."),
                                              QStringLiteral("FILE"));
const QCommandLineOption kLoginOptional({QStringLiteral("login-optional")},
                                        QStringLiteral("When the login fails, go on connecting without the account "
                                                       "(by default the try ends, and is made again later)."));
// The defaults named in this text and the next are written by hand. The values used are those
// NetworkSettings gives its pace, taken as fallbacks in read(), so change both together.
const QCommandLineOption kBurst({QStringLiteral("burst")},
                                QStringLiteral("Lines sent at once before the pace holds them back (default 5)."),
                                QStringLiteral("N"));
const QCommandLineOption kInterval({QStringLiteral("interval")},
                                   QStringLiteral("Then one line every MS milliseconds (default 2000; 0 sends "
                                                  "without a pause)."),
                                   QStringLiteral("MS"));

// The limit in this text is written by hand too; readPractice() enforces
// PracticeRoom::kMostPlayers.
const QCommandLineOption kPracticePlayers({QStringLiteral("practice-players")},
                                          QStringLiteral("Start the practice room with N players of its own, 0 to "
                                                         "10000, to rehearse a game alone."),
                                          QStringLiteral("N"));
const QCommandLineOption kPracticeSeed({QStringLiteral("practice-seed")},
                                       QStringLiteral("With --practice-players: the seed the players are drawn "
                                                      "from (default 1); the same seed brings the same players."),
                                       QStringLiteral("S"));

// A password is one short line; a file much larger is not a password file.
constexpr qint64 kPasswordFileLimit = 4096;

// The first line of a password file: the password, or nothing and why in `why`.
std::optional<QByteArray> readPassword(const QString &path, QString &why)
{
    const SafeFile::Contents contents = SafeFile::read(path, kPasswordFileLimit);
    if (!contents.ok()) {
        why = QStringLiteral("cannot read the password file ") + contents.failure->describe();
        return std::nullopt;
    }
    QByteArray password = contents.bytes;
    // With "abc\r\nnote" the cut at the newline leaves "abc\r", and the next step leaves "abc". A
    // file without a newline is taken whole.
    const qsizetype end = password.indexOf('\n');
    if (end >= 0)
        password.truncate(end);
    // Only one carriage return goes, for files with Windows line ends. Blanks at the end stay, as
    // they may belong to the password.
    if (password.endsWith('\r'))
        password.chop(1);
    // An empty first line is a failure even when later lines hold text; otherwise the host would
    // go on with an empty password.
    if (password.isEmpty()) {
        why = QStringLiteral("the password file %1 holds no password on its first line").arg(path);
        return std::nullopt;
    }
    return password;
}

// The options stay empty, and the caller tells a failure by `error` being set.
Result failed(const QString &why)
{
    Result result;
    result.error = why;
    return result;
}

// Gives the fallback when the option is absent and nothing when its value is unusable, so the
// caller can word the error for that option. Zero is a valid count.
std::optional<int> count(const QCommandLineParser &parser, const QCommandLineOption &option, int fallback)
{
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    // toInt() clears `ok` for text that is not wholly a number and for one too large for an int:
    // "12x" and "3000000000" both fail.
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// Called by read() once --irc is ruled out. When --practice-players is absent, `practice` stays
// empty, which the caller can tell from a request for 0 players.
Result readPractice(const QCommandLineParser &parser)
{
    Result result;
    if (!parser.isSet(kPracticePlayers)) {
        // A seed alone would change nothing, so it is reported instead of being passed over.
        if (parser.isSet(kPracticeSeed))
            return failed(QStringLiteral("--practice-seed is used with --practice-players"));
        return result;
    }
    PracticeStart practice;
    bool ok = false;
    practice.players = parser.value(kPracticePlayers).toInt(&ok);
    // `ok` has to be tested as well as the range: a failed conversion gives 0, which is within it.
    if (!ok || practice.players < 0 || practice.players > PracticeRoom::kMostPlayers)
        return failed(QStringLiteral("--practice-players wants a number from 0 to %1").arg(PracticeRoom::kMostPlayers));
    // Without the option the seed keeps the default from PracticeStart.
    if (parser.isSet(kPracticeSeed)) {
        practice.seed = parser.value(kPracticeSeed).toUInt(&ok);
        if (!ok)
            return failed(QStringLiteral("--practice-seed wants a number from 0 to 4294967295"));
    }
    result.options.practice = practice;
    return result;
}

} // namespace

Result read(QCommandLineParser &parser, const QStringList &arguments)
{
    parser.setApplicationDescription(
        QStringLiteral("The chat client's stand-in beside Brimlow: a practice room, or an IRC channel as the room."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({kIrc, kNick, kChannel, kTls, kTlsCa, kPasswordFile, kTlsCert, kTlsKey, kAccount,
                       kAccountPasswordFile, kLoginOptional, kBurst, kInterval, kPracticePlayers, kPracticeSeed});
    // parse() leaves errors to the caller, where process() would print them and exit by itself;
    // that is why help and version are handled by hand below. As errors return first, an unknown
    // option beside --help is reported and no help is shown.
    if (!parser.parse(arguments))
        return failed(parser.errorText());
    // The help option comes with "--help-all" too; both print the same help here.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        return failed(QStringLiteral("unexpected argument: ") + parser.positionalArguments().constFirst());

    // Network options without --irc are refused, not ignored, so a forgotten --irc does not
    // quietly open the practice room.
    if (!parser.isSet(kIrc)) {
        // The list holds pointers so that the options are not copied. The first name of each is
        // the one the user typed, without its dashes.
        for (const QCommandLineOption *option : {&kNick, &kChannel, &kTls, &kTlsCa, &kPasswordFile, &kTlsCert, &kTlsKey,
                                                 &kAccount, &kAccountPasswordFile, &kLoginOptional, &kBurst, &kInterval}) {
            if (parser.isSet(*option))
                return failed(QStringLiteral("--%1 is used with --irc").arg(option->names().constFirst()));
        }
        return readPractice(parser);
    }
    // The practice players belong to the practice room; in a channel the players are real.
    for (const QCommandLineOption *option : {&kPracticePlayers, &kPracticeSeed}) {
        if (parser.isSet(*option))
            return failed(QStringLiteral("--%1 is used without --irc").arg(option->names().constFirst()));
    }

    NetworkSettings network;
    const QString address = parser.value(kIrc);
    // The last colon parts host from port, since an IPv6 address has colons of its own. In
    // "[::1]:6667" it is at index 5: the port text is "6667", the host "[::1]", and the brackets
    // are then taken off to leave "::1".
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    // Without a colon `portOk` stays false. left(-1) below then gives the whole text as the host,
    // but the check on the port still turns the address down.
    const uint port = colon < 0 ? 0 : address.mid(colon + 1).toUInt(&portOk);
    network.host = address.left(colon);
    if (network.host.startsWith(QLatin1Char('[')) && network.host.endsWith(QLatin1Char(']')))
        network.host = network.host.mid(1, network.host.size() - 2);
    // The range is checked before the cast to quint16, which would turn 70000 into 4464 without a
    // word. The empty host catches ":6667" and "[]:6667".
    if (!portOk || port == 0 || port > 65535 || network.host.isEmpty())
        return failed(QStringLiteral("--irc wants HOST:PORT, such as irc.example.net:6667, not \"%1\"").arg(address));
    network.port = static_cast<quint16>(port);

    // value() gives an empty string for an option that was not given, so the check below covers a
    // missing --nick as well as an empty one.
    network.nick = parser.value(kNick).toUtf8();
    if (network.nick.isEmpty() || network.nick.contains(' '))
        return failed(QStringLiteral("--irc needs --nick NAME, a nickname without blanks"));
    network.channel = parser.value(kChannel).toUtf8();
    // At least two bytes, so a bare "#" is refused; "&" is accepted as a first character too. In
    // IRC a blank ends a parameter and a comma separates channels in a list, so either would break
    // the name apart.
    if (network.channel.size() < 2 || !(network.channel.startsWith('#') || network.channel.startsWith('&')) ||
        network.channel.contains(' ') || network.channel.contains(','))
        return failed(QStringLiteral("--irc needs --channel '#room', a channel name that starts with #"));

    network.tls = parser.isSet(kTls);
    if (parser.isSet(kTlsCa) && !network.tls)
        return failed(QStringLiteral("--tls-ca is used with --tls"));
    network.extraAuthorityFile = parser.value(kTlsCa);

    if (parser.isSet(kPasswordFile)) {
        QString why;
        const auto password = readPassword(parser.value(kPasswordFile), why);
        if (!password)
            return failed(why);
        network.password = *password;
    }

    // The key depends on the certificate and the certificate on TLS. Both are checked against
    // --tls first, so a lone --tls-key is told of --tls before it is told of --tls-cert.
    for (const QCommandLineOption *option : {&kTlsCert, &kTlsKey}) {
        if (parser.isSet(*option) && !network.tls)
            return failed(QStringLiteral("--%1 is used with --tls").arg(option->names().constFirst()));
    }
    if (parser.isSet(kTlsKey) && !parser.isSet(kTlsCert))
        return failed(QStringLiteral("--tls-key is used with --tls-cert"));
    // Only the paths are stored here; neither file is opened by read().
    network.certFile = parser.value(kTlsCert);
    network.keyFile = parser.value(kTlsKey);
    if (parser.isSet(kAccountPasswordFile) && !parser.isSet(kAccount))
        return failed(QStringLiteral("--account-password-file is used with --account"));
    network.account = parser.value(kAccount).toUtf8();
    // A client certificate takes the place of the password: with --tls-cert no password file is
    // asked for, and one that is named is not opened.
    if (parser.isSet(kAccount) && network.certFile.isEmpty()) {
        if (!parser.isSet(kAccountPasswordFile))
            return failed(QStringLiteral("--account needs --account-password-file FILE, or --tls-cert FILE"));
        QString why;
        const auto password = readPassword(parser.value(kAccountPasswordFile), why);
        if (!password)
            return failed(why);
        network.accountPassword = *password;
    }
    // This looks at the values and not at isSet(), so an option given with an empty value does not
    // count as a login.
    if (parser.isSet(kLoginOptional) && network.account.isEmpty() && network.certFile.isEmpty())
        return failed(QStringLiteral("--login-optional is used with --account or --tls-cert"));
    network.goOnWithoutLogin = parser.isSet(kLoginOptional);

    // The fallbacks are the pace that NetworkSettings starts with, so they must be read before
    // `pace` is replaced below.
    const auto burst = count(parser, kBurst, network.pace.burst);
    const auto interval = count(parser, kInterval, network.pace.intervalMs);
    if (!burst)
        return failed(QStringLiteral("--burst wants a number of lines, 0 or more"));
    if (!interval)
        return failed(QStringLiteral("--interval wants milliseconds, 0 or more"));
    network.pace = {*burst, *interval};

    Result result;
    // `practice` stays empty here, as `network` does in readPractice(), so at most one of the two
    // is set.
    result.options.network = network;
    return result;
}

} // namespace CommandLine
