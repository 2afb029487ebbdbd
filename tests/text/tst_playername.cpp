// Which texts can be a player's name, as the registration walkers and the chat client's word
// on the host are judged: each thing the rule names is refused on its own, next to a name it
// must keep taking.
#include "text/ChatLogLines.h"
#include "text/Codepage.h"
#include "text/PlayerName.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Qt Test calls acceptable_data() first, then acceptable() once for each row, so a refused or
// wrongly taken name is reported under its row's title.
class TestPlayerName : public QObject
{
    Q_OBJECT

private slots:
    void acceptable_data()
    {
        // The column names and types must match the QFETCH lines in acceptable().
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("acceptable");

        // Takes the size explicitly, since a length found by searching for the terminator would
        // stop at the NUL in one of the rows. It counts bytes, not typed characters: "An\x81n" is
        // 4. Decoding through Codepage gives the rule the text that the program's own decoder
        // makes of those bytes.
        const auto bytes = [](const char *text, qsizetype size) { return Codepage::toText(QByteArray(text, size)); };
        QTest::newRow("a plain name") << u"Bob"_s << true;
        QTest::newRow("two words") << u"Lady Jane"_s << true;
        QTest::newRow("a colon without a blank") << u"Bo:b"_s << true;
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // the first "a" of "ana" would become part of the escape.
        QTest::newRow("a Windows-1252 letter") << bytes("\xD0" "ana", 4) << true;
        QTest::newRow("a Windows-1252 sign from 80 to 9F") << bytes("Zo\x80", 3) << true;
        // This row and the next hold the limit from both sides: kLongest characters pass, one more
        // does not.
        QTest::newRow("the longest") << QString(PlayerName::kLongest, u'a') << true;
        QTest::newRow("one past the longest") << QString(PlayerName::kLongest + 1, u'a') << false;
        QTest::newRow("empty") << QString() << false;
        // The NUL sits third of the four bytes, so a check that stopped at it would see only "An"
        // and take the name.
        QTest::newRow("a NUL") << bytes("An\0n", 4) << false;
        QTest::newRow("CR") << u"Ann\rBob"_s << false;
        QTest::newRow("LF") << u"Ann\nBob"_s << false;
        QTest::newRow("CR LF") << u"Ann\r\nBob"_s << false;
        QTest::newRow("a tab") << u"Ann\tBob"_s << false;
        QTest::newRow("DEL") << u"Ann\x7F"_s << false;
        // The five bytes Windows-1252 leaves undefined, as the decoder hands them over.
        QTest::newRow("undefined 81") << bytes("An\x81n", 4) << false;
        QTest::newRow("undefined 8D") << bytes("An\x8Dn", 4) << false;
        QTest::newRow("undefined 8F") << bytes("An\x8Fn", 4) << false;
        QTest::newRow("undefined 90") << bytes("An\x90n", 4) << false;
        QTest::newRow("undefined 9D") << bytes("An\x9Dn", 4) << false;
        QTest::newRow("a character Windows-1252 lacks") << u"Ann\u4E00"_s << false;
        QTest::newRow("the replacement character") << u"Ann\uFFFD"_s << false;
        // Counterpart of "Bo:b" above: the colon is refused here because a blank follows it, the
        // form of a line that someone says.
        QTest::newRow("a speaker and a text") << u"Bob: x"_s << false;
        QTest::newRow("the chat client's own name") << RegistrationWalkers::kSystemName << false;
        QTest::newRow("the start of a private message sent") << u"ESP to Bob"_s << false;
        QTest::newRow("the start of a private message received") << u"ESP from Bob"_s << false;
        // Keeps the two refusals above from growing into a ban on every name that begins with
        // these three letters.
        QTest::newRow("ESP without a blank after it") << u"ESPen"_s << true;
        QTest::newRow("the start marker") << RegistrationWalkers::kStartMarker << false;
        // The marker follows other text here, so comparing the whole name or only its start would
        // miss it.
        QTest::newRow("the start marker inside") << u"a "_s + RegistrationWalkers::kStartMarker << false;
        QTest::newRow("the door-prize marker") << RegistrationWalkers::kDoorPrizeMarker << false;
    }
    void acceptable()
    {
        // The fetched bool hides the slot of the same name inside this body; the qualified call
        // below still reaches the rule under test.
        QFETCH(QString, name);
        QFETCH(bool, acceptable);
        QCOMPARE(PlayerName::acceptable(name), acceptable);
    }
};

QTEST_MAIN(TestPlayerName)
#include "tst_playername.moc"
