#include "chat/BusChatClient.h"
#include "console/frmBrimlow.h"
#include "record/VerifyCommand.h"
#include "window/ApplicationStyle.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QCommandLineParser>

#include <QTextStream>

#include <cstring>
#include <optional>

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

int verifyRecord(int argc, char *argv[], int firstArgument)
{
    QCoreApplication app(argc, argv);
    nameTheProgram();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    QStringList arguments;
    for (int i = firstArgument; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return VerifyCommand::run(arguments, out, errors);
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
    if (!window.Load())
        return 1;
    window.show();
    return QApplication::exec();
}
