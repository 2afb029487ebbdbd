// GetToken: the walks over multi-line texts that the collectors, the macro sender and the
// custom-theme lines make, one tokenizer per walk.

#include "text/LineTokenizer.h"
#include "text/LogLines.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Walks the text: the first call with the text, then calls with an empty text.
QStringList walk(LineTokenizer &tokenizer, const QString &text, const QString &delimiter, int calls)
{
    QStringList pieces{tokenizer.GetToken(text, delimiter)};
    while (pieces.size() < calls)
        pieces << tokenizer.GetToken(QString(), delimiter);
    return pieces;
}

} // namespace

class TestTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void walks_data();
    void walks();
    void emptyTextBeforeAnyWalk();
    void newTextStartsWalkOver();
    void walksDoNotDisturbEachOther();
    void logLinesAreTheWalkUpToTheFirstEmptyPiece();
    void findInWalkFindsWhatTheWalkHolds_data();
    void findInWalkFindsWhatTheWalkHolds();
};

void TestTokenizer::walks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("expected"); // results of the first calls, end included

    const QString none;
    QTest::newRow("three lines, the middle one empty")
        << QStringLiteral("one\r\n\r\nthree") << kCrLf
        << QStringList{QStringLiteral("one"), none, QStringLiteral("three"), none, none, none};
    QTest::newRow("final CR LF gives what no final CR LF gives")
        << QStringLiteral("one\r\ntwo\r\n") << kCrLf << QStringList{QStringLiteral("one"), QStringLiteral("two"), none, none};
    QTest::newRow("without final CR LF")
        << QStringLiteral("one\r\ntwo") << kCrLf << QStringList{QStringLiteral("one"), QStringLiteral("two"), none, none};
    QTest::newRow("one piece") << QStringLiteral("alone") << kCrLf << QStringList{QStringLiteral("alone"), none};
    QTest::newRow("leading CR LF") << QStringLiteral("\r\nx") << kCrLf << QStringList{none, QStringLiteral("x"), none};
    QTest::newRow("nothing but CR LF") << kCrLf << kCrLf << QStringList{none, none};
    QTest::newRow("lone CR and LF are part of the piece")
        << QStringLiteral("a\rb\nc\n\r") << kCrLf << QStringList{QStringLiteral("a\rb\nc\n\r"), none};
    QTest::newRow("CR before the delimiter stays")
        << QStringLiteral("a\r\r\nb") << kCrLf << QStringList{QStringLiteral("a\r"), QStringLiteral("b"), none};
    QTest::newRow("other delimiter") << QStringLiteral("a,,b") << QStringLiteral(",")
                                     << QStringList{QStringLiteral("a"), none, QStringLiteral("b"), none};
    QTest::newRow("letter case counts")
        << QStringLiteral("axbXc") << QStringLiteral("X") << QStringList{QStringLiteral("axb"), QStringLiteral("c"), none};
    // An empty delimiter would otherwise cut nothing off and hand out empty pieces for ever.
    QTest::newRow("empty delimiter gives the whole text")
        << QStringLiteral("a\r\nb") << QString() << QStringList{QStringLiteral("a\r\nb"), none};
    QTest::newRow("special characters")
        << QStringLiteral(u"\u00B4\u00D0\r\n\u00B8\u00B1\u00B0\u00B6") << kCrLf
        << QStringList{QStringLiteral(u"\u00B4\u00D0"), QStringLiteral(u"\u00B8\u00B1\u00B0\u00B6"), none};

    // Positions past 32,767 are no limit: long pieces come back whole.
    const QString longA(40'000, u'a');
    const QString longB(70'000, u'b');
    QTest::newRow("pieces longer than 32,767 characters")
        << longA + kCrLf + longB + kCrLf + QStringLiteral("end") << kCrLf
        << QStringList{longA, longB, QStringLiteral("end"), none};
    QTest::newRow("delimiter just past position 32,768")
        << QString(32'768, u'c') + kCrLf + QStringLiteral("next") << kCrLf
        << QStringList{QString(32'768, u'c'), QStringLiteral("next"), none};
    QTest::newRow("a 100,000-character text without delimiter")
        << QString(100'000, u'd') << kCrLf << QStringList{QString(100'000, u'd'), none};
}

void TestTokenizer::walks()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, expected);
    LineTokenizer tokenizer;

    const QStringList pieces = walk(tokenizer, text, delimiter, int(expected.size()));

    QCOMPARE(pieces, expected);
}

void TestTokenizer::emptyTextBeforeAnyWalk()
{
    LineTokenizer tokenizer;
    QCOMPARE(tokenizer.GetToken(QString()), QString());
    QCOMPARE(tokenizer.GetToken(QString()), QString());
}

// A non-empty text starts the walk over: what was left of the old text is dropped.
void TestTokenizer::newTextStartsWalkOver()
{
    LineTokenizer tokenizer;
    QCOMPARE(tokenizer.GetToken(QStringLiteral("old1\r\nold2\r\nold3")), QStringLiteral("old1"));

    QCOMPARE(walk(tokenizer, QStringLiteral("new1\r\nnew2"), kCrLf, 3),
             (QStringList{QStringLiteral("new1"), QStringLiteral("new2"), QString()}));
}

// The macro sender pauses between its lines, and a Get Regs clicked meanwhile walks the chat
// log with a tokenizer of its own: the first walk goes on where it was.
void TestTokenizer::walksDoNotDisturbEachOther()
{
    LineTokenizer macroWalk;
    QCOMPARE(macroWalk.GetToken(QStringLiteral("line 1\r\nline 2\r\nline 3")), QStringLiteral("line 1"));

    LineTokenizer logWalk;
    QCOMPARE(walk(logWalk, QStringLiteral("ESP from Bob: $\r\nESP from Ann: $"), kCrLf, 3),
             (QStringList{QStringLiteral("ESP from Bob: $"), QStringLiteral("ESP from Ann: $"), QString()}));

    QCOMPARE(macroWalk.GetToken(QString()), QStringLiteral("line 2"));
    QCOMPARE(macroWalk.GetToken(QString()), QStringLiteral("line 3"));
    QCOMPARE(macroWalk.GetToken(QString()), QString());
}

// The collectors read the log's lines as views in place; they must be the pieces GetToken
// hands out, up to the first empty one.
void TestTokenizer::logLinesAreTheWalkUpToTheFirstEmptyPiece()
{
    QRandomGenerator random(31337);
    const QStringList pieces{QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("\r"), QStringLiteral("\n"),
                             kCrLf, kCrLf, QStringLiteral("\r\n\r\n")};
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int count = static_cast<int>(random.bounded(12));
        for (int i = 0; i < count; ++i)
            text += pieces.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(pieces.size()))));
        QStringList expected;
        LineTokenizer tokenizer;
        for (QString line = tokenizer.GetToken(text); !line.isEmpty(); line = tokenizer.GetToken({}))
            expected << line;
        QStringList walked;
        LogLines::walk(text, [&](QStringView line) { walked << line.toString(); });
        QCOMPARE(walked, expected);
    }
}

// The search over a walk's lines reads every fourth character when the needle allows it and
// searches plainly otherwise; both must find the occurrences a line-by-line walk holds.
void TestTokenizer::findInWalkFindsWhatTheWalkHolds_data()
{
    QTest::addColumn<QString>("needle");
    QTest::newRow("marked at every remainder") << QStringLiteral(": *** x ***");
    QTest::newRow("one letter four times") << QStringLiteral("aaaa");
    QTest::newRow("last letter once: plain search") << QStringLiteral("ab");
    QTest::newRow("ends in a blank") << QStringLiteral("a b ");
}

void TestTokenizer::findInWalkFindsWhatTheWalkHolds()
{
    QFETCH(QString, needle);
    QRandomGenerator random(4711);
    const QStringList pieces{needle, needle, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "),
                             QStringLiteral("*"), QStringLiteral(":"), QStringLiteral("x"), kCrLf, kCrLf, QStringLiteral("\r")};
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int count = static_cast<int>(random.bounded(20));
        for (int i = 0; i < count; ++i)
            text += pieces.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(pieces.size()))));
        // Each line's occurrences, without overlaps, as the search hands them out when told
        // to go on past the end of each one found.
        QList<qsizetype> expected;
        qsizetype lineStart = 0;
        LogLines::walk(text, [&](QStringView line) {
            lineStart = line.data() - text.constData();
            for (qsizetype at = line.indexOf(needle); at >= 0; at = line.indexOf(needle, at + needle.size()))
                expected << lineStart + at;
        });
        QList<qsizetype> found;
        LogLines::findInWalk(text, needle, [&](qsizetype at) {
            found << at;
            return at + needle.size();
        });
        QCOMPARE(found, expected);
    }
}

QTEST_MAIN(TestTokenizer)
#include "tst_tokenizer.moc"
