#include "beacon/BeaconClient.h"
#include "beacon/BeaconVerify.h"
#include "chat/BusChatClient.h"
#include "console/frmBrimlow.h"
#include "files/DataFolder.h"
#include "record/JournalCheck.h"
#include "record/VerifyCommand.h"
#include "window/ApplicationStyle.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QCommandLineParser>

#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Brimlow"));
    QCoreApplication::setOrganizationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIMLOW_VERSION));
}

// Brimlow takes no options: it only answers a request for help or for its version, which a
// terminal without a display can ask too. Everything else on its command line is left alone,
// as it always was.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

// `--verify FILE...` checks a game record and needs no display; nothing else is an option.
std::optional<int> verifyArgument(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verify") == 0)
            return i + 1;
    }
    return std::nullopt;
}

// The beacon options among the arguments, taken out of them: `--beacon-url URL` (as often as
// given) and, when `fetch` is given, `--fetch-beacon`. Why a URL cannot be used otherwise.
std::variant<QStringList, QString> takeBeaconOptions(QStringList &arguments, bool *fetch = nullptr)
{
    QStringList bases;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--beacon-url") {
            if (i + 1 >= arguments.size())
                return QStringLiteral("brimlow: --beacon-url needs the URL of a beacon");
            const QString base = arguments.at(++i);
            if (const std::optional<QString> wrong = BeaconSettings::checkBase(base))
                return QStringLiteral("brimlow: --beacon-url: %1").arg(*wrong);
            bases << base;
        } else if (fetch && argument == u"--fetch-beacon") {
            *fetch = true;
        } else {
            rest << argument;
        }
    }
    arguments = rest;
    return bases;
}

// The beacon settings of the data folder, with the bases of the command line in their place.
BeaconSettings beaconSettings(const QStringList &bases)
{
    auto loaded = BeaconSettings::load(DataFolder::filePath(BeaconSettings::kFileName));
    BeaconSettings settings = std::holds_alternative<BeaconSettings>(loaded) ? std::get<BeaconSettings>(loaded)
                                                                             : BeaconSettings::defaults();
    if (!bases.isEmpty())
        settings.bases = bases;
    return settings;
}

int verifyRecord(int argc, char *argv[], int firstArgument)
{
    QCoreApplication app(argc, argv);
    nameTheProgram();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    QStringList arguments;
    for (int i = firstArgument; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    bool fetch = false;
    const std::variant<QStringList, QString> bases = takeBeaconOptions(arguments, &fetch);
    if (const auto *wrong = std::get_if<QString>(&bases)) {
        errors << *wrong << '\n';
        return VerifyCommand::kCannotRead;
    }
    if (!fetch)
        return VerifyCommand::run(arguments, out, errors);
    BeaconClient beacon(beaconSettings(std::get<QStringList>(bases)));
    return VerifyCommand::run(arguments, out, errors,
                              [&beacon](const JournalCheck::Report &report, QTextStream &said) {
                                  return BeaconVerify::compareRounds(report.beaconRounds, beacon, said);
                              });
}

// `--beacon-url URL` for a run of the console; the program's other arguments are left alone.
std::variant<QStringList, QString> consoleBeaconBases(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return takeBeaconOptions(arguments);
}

int answerHelpOrVersion(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    nameTheProgram();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Host console for dice games and door-prize drawings in a virtual world's chat.\n"
                       "Brimlow talks to the chat client over the session bus.\n") +
        frmBrimlow::kChatClientFirst);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("verify")},
                                        QStringLiteral("Checks a game record (files of the records folder, the "
                                                       "days of one evening in order) and prints what it found; exit "
                                                       "status 0 when it holds, 1 when not, 2 when a file cannot be "
                                                       "read. After it, --head HEX checks a head said in the room."),
                                        QStringLiteral("file")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("beacon-url")},
                                        QStringLiteral("A beacon base for the beacon draws of this run, in place of "
                                                       "the settings' (repeatable; HTTPS, or plain HTTP on this "
                                                       "machine's loopback only). With --verify, where "
                                                       "--fetch-beacon fetches each round from."),
                                        QStringLiteral("url")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("fetch-beacon")},
                                        QStringLiteral("With --verify: fetches each beacon round of the record from "
                                                       "the beacon's bases and says whether the beacon agrees.")));
    // Prints the help or the version and ends the program.
    parser.process(app);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksForHelpOrVersion(argc, argv))
        return answerHelpOrVersion(argc, argv);
    if (const std::optional<int> fileArgument = verifyArgument(argc, argv))
        return verifyRecord(argc, argv, *fileArgument);

    const std::variant<QStringList, QString> beaconBases = consoleBeaconBases(argc, argv);
    if (const auto *wrong = std::get_if<QString>(&beaconBases)) {
        std::fprintf(stderr, "%s\n", wrong->toLocal8Bit().constData());
        return 2;
    }

    QApplication app(argc, argv);
    nameTheProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.brimlow.Brimlow"));
    // The console's colours are palette colours, which this style paints as given everywhere.
    ApplicationStyle::install();
    QApplication::setFont(WindowLook::dialogFont(QApplication::font()));

    BusChatClient chatClient;
    WidgetMessageBoxes messageBoxes;
    WidgetFileDialogs fileDialogs;
    frmBrimlow window(chatClient, messageBoxes, fileDialogs);
    window.setBeaconBases(std::get<QStringList>(beaconBases));
    if (!window.Load())
        return 1;
    window.show();
    return QApplication::exec();
}
