// The chat client's command line: the practice players it starts the room with, and what it
// refuses. The network's options are tried beside the network room's other pieces.

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
};

// Rows with an error text stop at the refusal check in commandLine(), so their -1 and 0 are
// fillers that are never compared.
void CommandLineTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<int>("players");   // -1: no practice players asked for
    QTest::addColumn<quint32>("seed");

    const QString none;
    const QString players = QStringLiteral("--practice-players");
    const QString seed = QStringLiteral("--practice-seed");
    QTest::newRow("none") << QStringList{} << none << -1 << 0u;
    QTest::newRow("players, the seed's default") << QStringList{players, QStringLiteral("30")} << none << 30 << 1u;
    // Zero players still counts as asking for practice, unlike the -1 of the first row. The seed
    // is 2^32 - 1, the largest a quint32 holds.
    QTest::newRow("players and seed") << QStringList{players, QStringLiteral("0"), seed, QStringLiteral("4294967295")}
                                      << none << 0 << 4294967295u;
    QTest::newRow("the most") << QStringList{players, QStringLiteral("10000")} << none << 10000 << 1u;
    // Only this row spells out the range; the rows below match a shorter part of the message.
    QTest::newRow("one too many") << QStringList{players, QStringLiteral("10001")}
                                  << QStringLiteral("--practice-players wants a number from 0 to 10000") << -1 << 0u;
    QTest::newRow("negative") << QStringList{players, QStringLiteral("-1")}
                              << QStringLiteral("--practice-players wants") << -1 << 0u;
    QTest::newRow("not a number") << QStringList{players, QStringLiteral("many")}
                                  << QStringLiteral("--practice-players wants") << -1 << 0u;
    // 2^32 is one past the largest seed and would wrap to 0 if cut to 32 bits. The player count is
    // valid, so the seed alone must cause the refusal.
    QTest::newRow("seed past 32 bits") << QStringList{players, QStringLiteral("5"), seed, QStringLiteral("4294967296")}
                                       << QStringLiteral("--practice-seed wants") << -1 << 0u;
    QTest::newRow("seed alone") << QStringList{seed, QStringLiteral("3")}
                                << QStringLiteral("--practice-seed is used with --practice-players") << -1 << 0u;
    QTest::newRow("in a channel")
        << QStringList{QStringLiteral("--irc"), QStringLiteral("h:1"), QStringLiteral("--nick"), QStringLiteral("H"),
                       QStringLiteral("--channel"), QStringLiteral("#r"), players, QStringLiteral("5")}
        << QStringLiteral("--practice-players is used without --irc") << -1 << 0u;
}

void CommandLineTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(int, players);
    QCommandLineParser parser;
    // QCommandLineParser takes the first entry as the program's name, so without it the first
    // option would be skipped.
    const CommandLine::Result result = CommandLine::read(parser, QStringList{QStringLiteral("chatclient")} + arguments);
    if (!error.isEmpty()) {
        // The error is tested before it is dereferenced, so a wrongly accepted line fails with
        // "accepted" as its message.
        QVERIFY2(result.error && result.error->contains(error), qPrintable(result.error.value_or(QStringLiteral("accepted"))));
        return;
    }
    QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
    QCOMPARE(result.options.practice.has_value(), players >= 0);
    // With no practice options there is nothing to dereference below.
    if (players < 0)
        return;
    QCOMPARE(result.options.practice->players, players);
    // QTEST reads the expected value from the "seed" column itself, which is why seed is not
    // fetched above.
    QTEST(result.options.practice->seed, "seed");
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
