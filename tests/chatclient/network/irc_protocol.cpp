// The pieces of the chat client's network room that need no server: reading the protocol's
// lines, the texts between the bus's Windows-1252 and the network's UTF-8, cutting long texts,
// the send queue's pace, and the command line.

#include "CommandLine.h"

#include "network/DeliveryLedger.h"
#include "network/IrcMessage.h"
#include "network/IrcNames.h"
#include "network/IrcText.h"
#include "network/SendQueue.h"
#include "support/WaitLimits.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs the parsers, converters, name checks, send queue, delivery ledger and option reader in
// process on fixed input; only the last test starts the built program. Qt Test calls the private
// slots one after another. A slot ending in _data fills a table first, and its partner then runs
// once per row, with QFETCH and QTEST taking the columns by name, so a renamed column must change
// in both. The queue is watched through signal spies, which count what it would have put on the
// wire. Slots share no state: each builds its own queue, ledger, parser or folder.
class IrcProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void formatKeepsTheLastParameterWhole();
    void toNetwork_data();
    void toNetwork();
    void toBus_data();
    void toBus();
    void split_data();
    void split();
    void queueSendsABurstThenAtThePace();
    void queueHoldsLinesWhileClosedAndNeverSendsOneTwice();
    void queueIsFullAtItsCapacity();
    void queueHeldKeepsItsPace();
    void queueGivesUpAStartedLine();
    void names_data();
    void names();
    void ledgerSettlesInOrder();
    void commandLine_data();
    void commandLine();
    void passwordComesFromTheFile();
    void accountPasswordComesFromTheFile();
    void tags_data();
    void tags();
    void programAnswersHelpAndVersion_data();
    void programAnswersHelpAndVersion();
};

void IrcProtocolTest::parse_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArrayList>("params");
    QTest::addColumn<QByteArray>("nick");

    QTest::newRow("privmsg") << QByteArray(":Bob!~bob@127.0.0.1 PRIVMSG #room :hello there\r\n")
                             << QByteArray("Bob!~bob@127.0.0.1") << QByteArray("PRIVMSG")
                             << QByteArrayList{"#room", "hello there"} << QByteArray("Bob");
    // Without a prefix both the prefix and the nick stay empty, and the colon before the last
    // parameter is not part of its value.
    QTest::newRow("ping without prefix") << QByteArray("PING :irc.brimlow.test") << QByteArray() << QByteArray("PING")
                                         << QByteArrayList{"irc.brimlow.test"} << QByteArray();
    // A numeric stays text, "401". This prefix has no "!", so nick() returns the server's whole
    // name: a nick that is not empty does not prove that a player sent the line.
    QTest::newRow("numeric from server")
        << QByteArray(":irc.brimlow.test 401 Host Nobody :No such nick or channel name")
        << QByteArray("irc.brimlow.test") << QByteArray("401")
        << QByteArrayList{"Host", "Nobody", "No such nick or channel name"} << QByteArray("irc.brimlow.test");
    // The tags are set apart before the prefix is read, a run of blanks counts as one separator,
    // and the command comes out in upper case, so callers can compare it with "JOIN" directly.
    QTest::newRow("tags, lower case, blanks") << QByteArray("@time=x :A!a@h  join   #room") << QByteArray("A!a@h")
                                              << QByteArray("JOIN") << QByteArrayList{"#room"} << QByteArray("A");
    // An empty trailing parameter still counts: the list has two entries, the second one empty,
    // not one.
    QTest::newRow("empty trailing") << QByteArray(":A!a@h PART #room :") << QByteArray("A!a@h") << QByteArray("PART")
                                    << QByteArrayList{"#room", ""} << QByteArray("A");
    // Only the colon that opens the trailing parameter is dropped; later ones belong to the text.
    QTest::newRow("colon inside trailing") << QByteArray(":A!a@h PRIVMSG Host :$: yes :)") << QByteArray("A!a@h")
                                           << QByteArray("PRIVMSG") << QByteArrayList{"Host", "$: yes :)"} << QByteArray("A");
    // A line of nothing but its line end gives an empty message, so code that reads params must
    // check their number first.
    QTest::newRow("nothing") << QByteArray("\r\n") << QByteArray() << QByteArray() << QByteArrayList{} << QByteArray();
}

void IrcProtocolTest::parse()
{
    QFETCH(QByteArray, line);
    const IrcMessage message = IrcMessage::parse(line);
    QTEST(message.prefix, "prefix");
    QTEST(message.command, "command");
    QTEST(message.params, "params");
    QTEST(message.nick(), "nick");
}

// The last parameter gets a colon in front in each of these cases, even where a single word could
// do without. That keeps blanks, an empty text and a leading colon intact for the reader. The PONG
// input is built with an explicit length because it holds a NUL, which would otherwise cut it
// short.
void IrcProtocolTest::formatKeepsTheLastParameterWhole()
{
    QCOMPARE(IrcMessage::format("PRIVMSG", {"#room", "two words"}), QByteArray("PRIVMSG #room :two words\r\n"));
    // Without the bare colon the empty parameter would vanish, and the reader would see a PRIVMSG
    // with a target only.
    QCOMPARE(IrcMessage::format("PRIVMSG", {"Bob", ""}), QByteArray("PRIVMSG Bob :\r\n"));
    // What a server put in a PING comes back without the line ends that would make it two.
    QCOMPARE(IrcMessage::format("PONG", {QByteArray("abc\rQUIT :x\n\0y", 15)}), QByteArray("PONG :abcQUIT :xy\r\n"));
    // The text itself begins with a colon, so the line carries "::-) a". Parsing must take off one
    // colon and leave the other.
    QCOMPARE(IrcMessage::parse(IrcMessage::format("PRIVMSG", {"Bob", ":-) a"})).params, (QByteArrayList{"Bob", ":-) a"}));
    // IRC's traditional case rule pairs [ ] ~ with { } ^ besides the letters, so names have to be
    // folded this way before they are compared. A plain lower-casing would leave "[x]~" as it is.
    QCOMPARE(ircFold("Bob[x]~"), QByteArray("bob{x}^"));
}

// Bus text is one byte per character and grows on its way out. In the line break row CR and LF
// each become a blank, hence two blanks before QUIT, while the NUL is dropped.
void IrcProtocolTest::toNetwork_data()
{
    QTest::addColumn<QByteArray>("bus");
    QTest::addColumn<QByteArray>("network");
    QTest::newRow("ascii") << QByteArray("Gotcha!") << QByteArray("Gotcha!");
    // The literals are split after \xD0 and \x90 because a hex escape takes every hex digit that
    // follows, and the "a" of "an" is one.
    QTest::newRow("latin letters") << QByteArray("caf\xE9 \xD0" "an") << QByteArray("caf\xC3\xA9 \xC3\x90" "an");
    // Windows-1252 has the euro sign at 0x80 and curly quotes at 0x93 and 0x94, where Latin-1 has
    // control codes. A Latin-1 conversion would pass the row above and fail here.
    QTest::newRow("euro and quotes, 0x80-0x9F") << QByteArray("\x80 \x93hi\x94") << QByteArray("\xE2\x82\xAC \xE2\x80\x9Chi\xE2\x80\x9D");
    // A line break would end the command and start another one.
    QTest::newRow("line breaks and NUL") << QByteArray("a\r\nQUIT\0b", 10) << QByteArray("a  QUITb");
    // IRC servers refuse a PRIVMSG without text, so an empty text must still carry something.
    QTest::newRow("empty goes as a blank") << QByteArray() << QByteArray(" ");
}

void IrcProtocolTest::toNetwork()
{
    QFETCH(QByteArray, bus);
    QTEST(IrcText::toNetwork(bus), "network");
}

// This direction loses information: characters without a Windows-1252 byte are replaced, and
// formatting codes are removed.
void IrcProtocolTest::toBus_data()
{
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QByteArray>("bus");
    QTest::newRow("utf-8 with an 8-bit form") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << QByteArray("caf\xE9 \x80");
    // One "?" stands for each character, not for each byte or UTF-16 unit: the first symbol is
    // three bytes and the second four, which QString holds as two units.
    QTest::newRow("no 8-bit form becomes ?") << QByteArray("snow \xE2\x98\x83 \xF0\x9F\x8E\xB2!") << QByteArray("snow ? ?!");
    // A lone 0xE9 opens a UTF-8 sequence that never finishes, so the text is not valid UTF-8 and
    // its bytes are kept as they are.
    QTest::newRow("not utf-8: taken as windows-1252") << QByteArray("caf\xE9") << QByteArray("caf\xE9");
    // After 0x03 the digits "4,12" are foreground and background and go with the code; a bare 0x03
    // ends the colour. 0x02 is bold, 0x1F underline and 0x0F resets everything.
    QTest::newRow("colours and bold") << QByteArray("\x03" "4,12red\x03 \x02" "bold\x02 \x1Fu\x0F$") << QByteArray("red bold u$");
    // 0x04 takes the six hex digits after it, so only the "x" is text.
    QTest::newRow("hex colour") << QByteArray("\x04" "FF00AAx") << QByteArray("x");
    // A colour number has at most two digits: "04" belongs to the code and the "1" after it is
    // what the player typed.
    QTest::newRow("colour code then a digit") << QByteArray("\x03" "041") << QByteArray("1");
}

void IrcProtocolTest::toBus()
{
    QFETCH(QByteArray, network);
    QTEST(IrcText::toBus(network), "bus");
}

// The room column is the most bytes a piece may have, not characters. In the last row the third
// byte is the first half of an "é", so the cut moves back to "ab"; two "é" would need four bytes,
// so each gets a piece of its own.
void IrcProtocolTest::split_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QByteArrayList>("pieces");
    // A text of exactly the limit, 7 bytes in 7, stays in one piece.
    QTest::newRow("fits") << QByteArray("one two") << 7 << QByteArrayList{"one two"};
    // The first 8 bytes are "one two ", so the cut falls on the blank at their end, and that blank
    // belongs to neither piece.
    QTest::newRow("at the last blank") << QByteArray("one two three") << 8 << QByteArrayList{"one two", "three"};
    // The blank is the fifth byte, just past a piece of 4. The search has to look one byte beyond
    // the limit, or the second piece would start with the blank.
    QTest::newRow("blank right at the limit") << QByteArray("abcd efgh") << 4 << QByteArrayList{"abcd", "efgh"};
    // With no blank to cut at, the word is cut at the limit itself: 4, 4 and 2 bytes.
    QTest::newRow("word longer than a piece") << QByteArray("abcdefghij") << 4 << QByteArrayList{"abcd", "efgh", "ij"};
    // "é" is two bytes: a piece never ends inside it.
    QTest::newRow("never inside a character") << QByteArray("ab\xC3\xA9\xC3\xA9") << 3
                                              << QByteArrayList{"ab", "\xC3\xA9", "\xC3\xA9"};
}

void IrcProtocolTest::split()
{
    QFETCH(QByteArray, text);
    QFETCH(int, room);
    const QByteArrayList pieces = IrcText::split(text, room);
    QTEST(pieces, "pieces");
    for (const QByteArray &piece : pieces)
        QVERIFY(piece.size() <= room);
}

void IrcProtocolTest::queueSendsABurstThenAtThePace()
{
    SendQueue queue;
    // Three lines may go at once, then one every 10 ms.
    queue.setPace({3, 10});
    QSignalSpy due(&queue, &SendQueue::due);
    queue.setOpen(true);
    for (int i = 0; i < 6; ++i)
        queue.enqueue({{"PRIVMSG #room :" + QByteArray::number(i) + "\r\n"}, "#room", QByteArray::number(i)});
    // The burst goes at once; the rest waits for the pace.
    QCOMPARE(due.size(), 3);
    // Six lines went in and three out. The test has not yet run the event loop, so the paced ones
    // are still in the queue.
    QCOMPARE(queue.waiting(), 3);
    // QTRY_COMPARE runs the event loop while it waits; a plain compare would give the queue's
    // timing no chance to work.
    QTRY_COMPARE_WITH_TIMEOUT(due.size(), 6, kPatientMs);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(due.at(i).at(0).toByteArray(), "PRIVMSG #room :" + QByteArray::number(i) + "\r\n");
}

void IrcProtocolTest::queueHoldsLinesWhileClosedAndNeverSendsOneTwice()
{
    SendQueue queue;
    // A pace of zero means no limit: whatever waits goes out as soon as the queue is open.
    queue.setPace({0, 0});
    QSignalSpy due(&queue, &SendQueue::due);
    QSignalSpy written(&queue, &SendQueue::lineWritten);
    queue.setOpen(true);
    // One entry can hold several wire lines for one text. The due signal comes once per wire line,
    // here twice, and lineWritten once per entry.
    queue.enqueue({{"A1\r\n", "A2\r\n"}, "#room", "A"});
    queue.setOpen(false);
    queue.enqueue({{"B\r\n"}, "#room", "B"});
    queue.enqueue({{"C\r\n"}, "Bob", "C"});
    // Only A1 and A2 have gone; B and C were accepted while the queue was closed and wait in it.
    QCOMPARE(due.size(), 2);
    queue.setOpen(true);
    QCOMPARE(due.size(), 4);
    QCOMPARE(due.at(2).at(0).toByteArray(), QByteArray("B\r\n"));
    QCOMPARE(due.at(3).at(0).toByteArray(), QByteArray("C\r\n"));
    // Four wire lines make three texts: A, B and C. The signal's first argument is the target,
    // which is why the last one says Bob.
    QCOMPARE(written.size(), 3);
    QCOMPARE(written.at(2).at(0).toByteArray(), QByteArray("Bob"));
    // Closing and opening again must not repeat what was already handed over, so the count stays
    // at four.
    queue.setOpen(false);
    queue.setOpen(true);
    QCOMPARE(due.size(), 4);
}

void IrcProtocolTest::queueIsFullAtItsCapacity()
{
    // The argument is the capacity. The queue has not been opened, so both lines stay and fill it;
    // opening it without a pace empties it again.
    SendQueue queue(2);
    QVERIFY(!queue.isFull());
    queue.enqueue({{"1\r\n"}, "#room", "1"});
    queue.enqueue({{"2\r\n"}, "#room", "2"});
    QVERIFY(queue.isFull());
    queue.setPace({0, 0});
    queue.setOpen(true);
    QVERIFY(!queue.isFull());
}

void IrcProtocolTest::queueHeldKeepsItsPace()
{
    SendQueue queue;
    // With a minute between paced lines, only the burst of two can send anything while this test
    // runs.
    queue.setPace({2, 60000});
    QSignalSpy due(&queue, &SendQueue::due);
    queue.setOpen(true);
    queue.enqueue({{"1\r\n"}, "#room", "1"});
    // While held, the open queue still accepts lines but sends none.
    queue.setHeld(true);
    queue.enqueue({{"2\r\n"}, "#room", "2"});
    queue.enqueue({{"3\r\n"}, "#room", "3"});
    QCOMPARE(due.size(), 1);
    // next() only looks at the front entry: "2" is still there and goes out on release.
    QCOMPARE(queue.next()->text, QByteArray("2"));
    // Let go, it sends what the burst still allows, and no fresh burst.
    queue.setHeld(false);
    // "1" used one of the burst of two before the hold, so only "2" may follow. Had the release
    // refilled the burst, "3" would have gone as well.
    QCOMPARE(due.size(), 2);
    QCOMPARE(queue.waiting(), 1);
    // takeAll() hands over what is left and empties the queue, so next() then has nothing.
    QCOMPARE(queue.takeAll().front().text, QByteArray("3"));
    QVERIFY(!queue.next());
}

void IrcProtocolTest::queueGivesUpAStartedLine()
{
    SendQueue queue;
    // A burst of one lets A1 out and leaves A2 and A3 waiting, so A is half sent when
    // takeStarted() is called.
    queue.setPace({1, 60000});
    queue.setOpen(true);
    queue.enqueue({{"A1\r\n", "A2\r\n", "A3\r\n"}, "#room", "A"});
    queue.enqueue({{"B\r\n"}, "#room", "B"});
    // The whole entry comes out with its full text, and its remaining wire lines go with it; only
    // B is still counted as waiting.
    const std::optional<SendQueue::Line> started = queue.takeStarted();
    QVERIFY(started);
    QCOMPARE(started->text, QByteArray("A"));
    QCOMPARE(queue.waiting(), 1);
    QVERIFY2(!queue.takeStarted(), "a line none of which has gone out stays for its turn");
}

void IrcProtocolTest::names_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("nick");
    QTest::addColumn<bool>("channel");
    QTest::newRow("a plain nick") << QByteArray("Ann") << true << false;
    QTest::newRow("suffix and digits") << QByteArray("Host_2") << true << false;
    // Brackets, braces, the bar, the caret and the backquote count as letters in a nick, also as
    // its first character.
    QTest::newRow("specials first") << QByteArray("[Bo]b^`{|}") << true << false;
    QTest::newRow("a dash inside") << QByteArray("a-b") << true << false;
    // A dash or a digit may stand inside a nick, as in the rows above, but not at its start.
    QTest::newRow("a dash first") << QByteArray("-ab") << false << false;
    QTest::newRow("a digit first") << QByteArray("9Lives") << false << false;
    QTest::newRow("a blank") << QByteArray("Ev il") << false << false;
    QTest::newRow("a comma") << QByteArray("Ev,il") << false << false;
    QTest::newRow("a CR") << QByteArray("Ma\rl") << false << false;
    // A dot is not allowed, which keeps a server's name, as nick() returns it for a numeric, from
    // passing as a player's.
    QTest::newRow("a server's name") << QByteArray("irc.fake") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    // The lengths come from the constants, so this row and the next test both sides of the limit
    // even if it changes.
    QTest::newRow("the longest nick") << QByteArray(IrcNames::kLongestNick, 'a') << true << false;
    QTest::newRow("a nick too long") << QByteArray(IrcNames::kLongestNick + 1, 'a') << false << false;
    QTest::newRow("a channel") << QByteArray("#room") << false << true;
    QTest::newRow("a local channel") << QByteArray("&local") << false << true;
    QTest::newRow("a channel of a dot and digits") << QByteArray("#1.5") << false << true;
    QTest::newRow("a bare #") << QByteArray("#") << false << false;
    QTest::newRow("a channel with a blank") << QByteArray("#ro om") << false << false;
    QTest::newRow("a channel with a comma") << QByteArray("#a,b") << false << false;
    QTest::newRow("a channel with a bell") << QByteArray("#a\x07") << false << false;
    QTest::newRow("a channel with a colon") << QByteArray("#a:b") << false << false;
    // The longest channel length includes the "#", hence one letter fewer here; the next row is
    // one byte over.
    QTest::newRow("the longest channel") << '#' + QByteArray(IrcNames::kLongestChannel - 1, 'r') << false << true;
    QTest::newRow("a channel too long") << '#' + QByteArray(IrcNames::kLongestChannel, 'r') << false << false;
}

void IrcProtocolTest::names()
{
    QFETCH(QByteArray, name);
    QTEST(IrcNames::isNick(name), "nick");
    QTEST(IrcNames::isChannel(name), "channel");
}

void IrcProtocolTest::ledgerSettlesInOrder()
{
    DeliveryLedger ledger;
    ledger.written("#room", "one");
    ledger.written("Zed", "Gotcha!");
    ledger.written("#room", "three");
    // While lines still wait in the queue, a PING waits for a few more.
    QVERIFY(!ledger.settleToken(false));
    // The argument says whether the queue has run empty. If it has, three unsettled lines are
    // enough for a token; while it was busy they were not.
    const auto token = ledger.settleToken(true);
    QVERIFY(token);
    QVERIFY2(!ledger.settleToken(true), "one settling PING at a time");
    // This line is written after the token was given out, so the answer to that token must leave
    // it unsettled.
    ledger.written("#room", "four");
    // A refusal names the oldest unsettled line to its target, whatever the case of the nick.
    QCOMPARE(ledger.refused("zed")->text, QByteArray("Gotcha!"));
    // The refusal removed the entry, and no other line to Zed is left for a second one to name.
    QVERIFY(!ledger.refused("zed"));
    // An answer with a token the ledger did not give out settles nothing.
    QVERIFY(!ledger.answered("keepalive"));
    QVERIFY(ledger.answered(*token));
    // The answer settles what was written before its PING, not what came after.
    QCOMPARE(ledger.unsettled(), std::size_t(1));
    // "four" is still unsettled, so one fewer than kSettleEvery brings the total to exactly that
    // number. A new token is possible because the earlier one has been answered.
    for (int i = 0; i < int(DeliveryLedger::kSettleEvery) - 1; ++i)
        ledger.written("#room", "more");
    QVERIFY2(ledger.settleToken(false), "enough lines went for a PING even with the queue busy");
    const std::deque<DeliveryLedger::Entry> left = ledger.takeAll();
    QCOMPARE(left.size(), DeliveryLedger::kSettleEvery);
    QCOMPARE(left.front().text, QByteArray("four"));
    QCOMPARE(ledger.unsettled(), std::size_t(0));
    // full() turns true at kMostUnsettled entries; the loop relies on that to end.
    while (!ledger.full())
        ledger.written("#room", "x");
    QCOMPARE(ledger.unsettled(), DeliveryLedger::kMostUnsettled);
}

// For a row with an error only the message is compared, so its other columns are mere fillers. An
// accepted row without a host means that no network was asked for.
void IrcProtocolTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("burst");
    QTest::addColumn<int>("interval");

    const QString none;
    QTest::newRow("practice room") << QStringList{} << none << none << 0 << false << 0 << 0;
    // Without pace options the burst is 5 lines and the interval 2000 ms.
    QTest::newRow("network, defaults")
        << QStringList{u"--irc"_qs, u"irc.example.net:6667"_qs, u"--nick"_qs, u"Host"_qs, u"--channel"_qs, u"#room"_qs}
        << none << u"irc.example.net"_qs << 6667 << false << 5 << 2000;
    // The brackets keep the colons of an IPv6 address apart from the port's and are not part of
    // the host. Zero is a valid burst and interval, unlike the negative value below.
    QTest::newRow("network, tls and pace")
        << QStringList{u"--irc"_qs, u"[::1]:6697"_qs, u"--nick"_qs, u"Host"_qs, u"--channel"_qs, u"#room"_qs,
                       u"--tls"_qs, u"--tls-ca"_qs, u"ca.pem"_qs, u"--burst"_qs, u"0"_qs, u"--interval"_qs, u"0"_qs}
        << none << u"::1"_qs << 6697 << true << 0 << 0;
    QTest::newRow("no port") << QStringList{u"--irc"_qs, u"irc.example.net"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs}
                             << u"--irc wants HOST:PORT"_qs << none << 0 << false << 0 << 0;
    // Ports end at 65535. The value must be refused and not cut to 16 bits, where 70000 would
    // become 4464.
    QTest::newRow("port out of range") << QStringList{u"--irc"_qs, u"h:70000"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs}
                                       << u"--irc wants HOST:PORT"_qs << none << 0 << false << 0 << 0;
    QTest::newRow("no nick") << QStringList{u"--irc"_qs, u"h:1"_qs, u"--channel"_qs, u"#r"_qs}
                             << u"--irc needs --nick"_qs << none << 0 << false << 0 << 0;
    QTest::newRow("channel without #") << QStringList{u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"room"_qs}
                                       << u"--irc needs --channel"_qs << none << 0 << false << 0 << 0;
    // An option that has no effect without another is an error, not ignored, so the user learns
    // that the command line does not do what it seems to.
    QTest::newRow("authority without tls")
        << QStringList{u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs, u"--tls-ca"_qs, u"ca.pem"_qs}
        << u"--tls-ca is used with --tls"_qs << none << 0 << false << 0 << 0;
    // "-5" has to be read as the value of --interval and not as an option of its own, or the
    // message would be a different one.
    QTest::newRow("negative interval")
        << QStringList{u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs, u"--interval"_qs, u"-5"_qs}
        << u"--interval wants milliseconds"_qs << none << 0 << false << 0 << 0;
    QTest::newRow("network option alone") << QStringList{u"--nick"_qs, u"Host"_qs} << u"--nick is used with --irc"_qs
                                          << none << 0 << false << 0 << 0;
    // A complete, valid network command line: in the rows built on it, the options added are the
    // only thing wrong.
    const QStringList net{u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs};
    QTest::newRow("certificate without tls") << net + QStringList{u"--tls-cert"_qs, u"me.pem"_qs}
                                             << u"--tls-cert is used with --tls"_qs << none << 0 << false << 0 << 0;
    QTest::newRow("key without certificate") << net + QStringList{u"--tls"_qs, u"--tls-key"_qs, u"me.key"_qs}
                                             << u"--tls-key is used with --tls-cert"_qs << none << 0 << false << 0 << 0;
    QTest::newRow("account without its password") << net + QStringList{u"--account"_qs, u"Host"_qs}
                                                  << u"--account needs --account-password-file"_qs << none << 0 << false
                                                  << 0 << 0;
    QTest::newRow("account password without an account")
        << net + QStringList{u"--account-password-file"_qs, u"pw"_qs} << u"--account-password-file is used with --account"_qs
        << none << 0 << false << 0 << 0;
    QTest::newRow("login optional without a login") << net + QStringList{u"--login-optional"_qs}
                                                    << u"--login-optional is used with --account or --tls-cert"_qs << none
                                                    << 0 << false << 0 << 0;
    QTest::newRow("account option alone") << QStringList{u"--account"_qs, u"Host"_qs} << u"--account is used with --irc"_qs
                                          << none << 0 << false << 0 << 0;
    // A password on the command line is what the file is there to avoid.
    QTest::newRow("no password option") << QStringList{u"--password"_qs, u"secret"_qs} << u"Unknown option"_qs << none
                                        << 0 << false << 0 << 0;
}

void IrcProtocolTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QCommandLineParser parser;
    // The parser takes the first argument for the program's name, so one is put in front; without
    // it the first option would be skipped.
    const CommandLine::Result result = CommandLine::read(parser, QStringList{u"chatclient"_qs} + arguments);
    if (!error.isEmpty()) {
        // Only a part of the message is compared, so its wording around that part may change. If
        // the command line was accepted after all, the failure prints "accepted".
        QVERIFY2(result.error && result.error->contains(error), qPrintable(result.error.value_or(u"accepted"_qs)));
        return;
    }
    QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
    QFETCH(QString, host);
    if (host.isEmpty()) {
        QVERIFY(!result.options.network);
        return;
    }
    QVERIFY(result.options.network);
    const NetworkSettings &network = *result.options.network;
    QCOMPARE(network.host, host);
    // QTEST needs the same type as the column, which is int, so the port is converted first.
    QTEST(int(network.port), "port");
    QTEST(network.tls, "tls");
    QTEST(network.pace.burst, "burst");
    QTEST(network.pace.intervalMs, "interval");
    // The accepted network rows all use this nick and channel, so they need no columns; a new row
    // with other names would fail here.
    QCOMPARE(network.nick, QByteArray("Host"));
    QCOMPARE(network.channel, QByteArray("#room"));
}

namespace {

// A file of the test's own, by its path; empty when it could not be written.
QString writtenFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    // A short write counts as a failure too. The file is closed when the function returns, so its
    // bytes are written out before the caller uses the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

} // namespace

void IrcProtocolTest::passwordComesFromTheFile()
{
    QTemporaryDir folder;
    // Only the first line is the password, without its CR and LF, while the blank inside it stays.
    // The folder deletes its files when it goes out of scope, so it has to outlive the reading.
    const QString path = writtenFile(folder, u"password"_qs, "s3cret word\r\nsecond line\n");
    QVERIFY(!path.isEmpty());
    // The list ends with an option that still wants its value; each reading below adds a path.
    const QStringList base{u"chatclient"_qs, u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs, u"--password-file"_qs};

    QCommandLineParser parser;
    const CommandLine::Result result = CommandLine::read(parser, base + QStringList{path});
    QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
    QCOMPARE(result.options.network->password, QByteArray("s3cret word"));

    QCommandLineParser missing;
    const CommandLine::Result none = CommandLine::read(missing, base + QStringList{folder.filePath(u"nothing"_qs)});
    // A file that cannot be read is an error, not an empty password, and the message names the
    // file.
    QVERIFY(none.error && none.error->contains(u"nothing"_qs));
}

void IrcProtocolTest::accountPasswordComesFromTheFile()
{
    QTemporaryDir folder;
    const QString path = writtenFile(folder, u"account"_qs, "game-night\n");
    QVERIFY(!path.isEmpty());
    const QStringList base{u"chatclient"_qs, u"--irc"_qs, u"h:1"_qs, u"--nick"_qs, u"H"_qs, u"--channel"_qs, u"#r"_qs};

    QCommandLineParser parser;
    const CommandLine::Result result =
        CommandLine::read(parser, base + QStringList{u"--account"_qs, u"Hostess"_qs, u"--account-password-file"_qs, path});
    QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
    QCOMPARE(result.options.network->account, QByteArray("Hostess"));
    QCOMPARE(result.options.network->accountPassword, QByteArray("game-night"));
    // The account's password and the server's are separate settings: filling one must leave the
    // other empty.
    QVERIFY(result.options.network->password.isEmpty());
    QVERIFY(!result.options.network->goOnWithoutLogin);

    // A certificate needs no password, and the host may say to go on without the account.
    QCommandLineParser certificate;
    const CommandLine::Result external = CommandLine::read(
        certificate, base + QStringList{u"--tls"_qs, u"--tls-cert"_qs, u"me.pem"_qs, u"--tls-key"_qs, u"me.key"_qs,
                                        u"--login-optional"_qs});
    QVERIFY2(!external.error, qPrintable(external.error.value_or(QString())));
    // The test creates neither file, so reading the command line only notes the paths and does not
    // need them to exist.
    QCOMPARE(external.options.network->certFile, u"me.pem"_qs);
    QCOMPARE(external.options.network->keyFile, u"me.key"_qs);
    QVERIFY(external.options.network->goOnWithoutLogin);
}

// The value is optional so that a tag without a value, which gives an empty text, can be told from
// a tag that is absent, which gives none.
void IrcProtocolTest::tags_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<std::optional<QByteArray>>("value");
    const QByteArray echo = "@time=2027-01-03T08:44:21.070Z;msgid=0AA~1;inspircd.org/echo :Host!h@h PRIVMSG #room :hi";
    QTest::newRow("time") << echo << QByteArray("time") << std::optional<QByteArray>("2027-01-03T08:44:21.070Z");
    QTest::newRow("msgid") << echo << QByteArray("msgid") << std::optional<QByteArray>("0AA~1");
    QTest::newRow("a tag without a value") << echo << QByteArray("inspircd.org/echo") << std::optional<QByteArray>("");
    QTest::newRow("a tag that is not there") << echo << QByteArray("label") << std::optional<QByteArray>();
    // Keys are compared whole: "msg" must not find "msgid".
    QTest::newRow("a key that is only the start of one") << echo << QByteArray("msg") << std::optional<QByteArray>();
    // Text that looks like a tag is not one: tags stand only at the start of a line, after an "@".
    QTest::newRow("no tags") << QByteArray(":A!a@h PRIVMSG #room :time=x") << QByteArray("time") << std::optional<QByteArray>();
    // The escapes are "\:" for a semicolon, "\s" for a blank and "\\" for a backslash. Before any
    // other character the backslash is dropped, so "\z" gives "z", and so is a lone one at the
    // end.
    QTest::newRow("escapes") << QByteArray("@k=a\\:b\\sc\\\\d\\ze\\ :A!a@h PING x") << QByteArray("k")
                             << std::optional<QByteArray>("a;b c\\dze");
}

void IrcProtocolTest::tags()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, key);
    const IrcMessage message = IrcMessage::parse(line);
    QTEST(message.tag(key), "value");
    // Tags never leak into what follows them.
    QVERIFY(!message.prefix.startsWith('@'));
}

void IrcProtocolTest::programAnswersHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output"); // each found in standard output, or error for a mistake
    QTest::newRow("version") << QStringList{u"--version"_qs} << 0
                             << QStringList{u"brimlow-chatclient "_qs + QStringLiteral(BRIMLOW_VERSION) + u"\n"_qs};
    // The blank after "--tls " matters: without it, "--tls-ca" would satisfy the check even if
    // --tls were missing from the help.
    QTest::newRow("help lists every option")
        << QStringList{u"--help"_qs} << 0
        << QStringList{u"--irc <HOST:PORT>"_qs, u"--nick <NAME>"_qs, u"--channel <CHANNEL>"_qs, u"--tls "_qs,
                       u"--tls-ca <FILE>"_qs, u"--password-file <FILE>"_qs, u"--tls-cert <FILE>"_qs,
                       u"--tls-key <FILE>"_qs, u"--account <NAME>"_qs, u"--account-password-file <FILE>"_qs,
                       u"--login-optional"_qs, u"--burst <N>"_qs, u"--interval <MS>"_qs,
                       u"--version"_qs};
    QTest::newRow("help-all, which the help option brings too")
        << QStringList{u"--help-all"_qs} << 0 << QStringList{u"--irc <HOST:PORT>"_qs, u"--version"_qs};
    // A mistake wins over a request for help: the program exits with 2 and reports the unknown
    // option on standard error.
    QTest::newRow("a mistake") << QStringList{u"--bogus"_qs, u"--help"_qs} << 2
                               << QStringList{u"brimlow-chatclient: Unknown option 'bogus'."_qs};
}

void IrcProtocolTest::programAnswersHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QProcess program;
    // No display at all: these only print.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_qs);
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CHATCLIENT_BINARY), arguments);
    // This is also false when the program could not be started, so a missing binary fails here.
    QVERIFY(program.waitForFinished(10000));
    // The exit code means nothing after a crash, so the way the program ended is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // The expected exit code picks the stream, so a text printed on the wrong one fails the test.
    const QString said = QString::fromLocal8Bit(exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
    for (const QString &text : output)
        QVERIFY2(said.contains(text), qPrintable(said));
}

// This main makes an application object without a GUI, which is enough for the queue's timing and
// for QProcess and needs no display.
QTEST_GUILESS_MAIN(IrcProtocolTest)
#include "irc_protocol.moc"
