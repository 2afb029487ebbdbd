// The quoted-item layout of the theme, prize and macro files, byte for byte both ways.

#include "text/QuotedItems.h"

#include <QTest>

#include <optional>

using OptionalCount = std::optional<qsizetype>;
// Allows a column whose number may be missing. In decodes an empty value means no limit on the
// items; in firstUnwritable it means that no text is at fault.
Q_DECLARE_METATYPE(OptionalCount)

class TestQuotedItems : public QObject
{
    Q_OBJECT

private slots:
    void encodes_data();
    void encodes();
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void roundTrip();
    void firstUnwritable_data();
    void firstUnwritable();
};

// Every text is put in quotes, plain ones too, and each item ends with CR LF, the last included.
void TestQuotedItems::encodes_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("nothing") << QStringList() << QByteArray();
    QTest::newRow("one name") << QStringList{QStringLiteral("Door Prize 1")} << QByteArray("\"Door Prize 1\"\r\n");
    // The pair of quotes is what keeps an empty text: decode passes over a blank line without
    // making an item of it.
    QTest::newRow("empty text") << QStringList{QString()} << QByteArray("\"\"\r\n");
    // The line break goes out raw, so the second item covers two lines of the file and only the
    // quotes show where it ends.
    QTest::newRow("lines kept inside the quotes")
        << QStringList{QStringLiteral("Hi"), QStringLiteral("Hello\r\nWelcome!")}
        << QByteArray("\"Hi\"\r\n\"Hello\r\nWelcome!\"\r\n");
    QTest::newRow("comma and blanks unchanged")
        << QStringList{QStringLiteral("  Hat, Red ")} << QByteArray("\"  Hat, Red \"\r\n");
    // Each of these characters must come out as the one byte of the same value; UTF-8 would write
    // two for each.
    QTest::newRow("one byte per character")
        << QStringList{QStringLiteral(u"\u00B4\u00D0\u00B8 \u00E9")} << QByteArray("\"\xB4\xD0\xB8 \xE9\"\r\n");
}

void TestQuotedItems::encodes()
{
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QuotedItems::encode(texts), bytes);
}

void TestQuotedItems::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<OptionalCount>("maxItems");
    QTest::addColumn<QStringList>("items");

    const OptionalCount all;
    QTest::newRow("empty file") << QByteArray() << all << QStringList();
    // Lines of blanks are passed over before an item is looked for, so they are not refused for
    // lacking a quote.
    QTest::newRow("only blank lines") << QByteArray(" \r\n\t\r\n") << all << QStringList();
    QTest::newRow("two items")
        << QByteArray("\"Theme Name\"\r\n\"Scorvane\"\r\n") << all
        << QStringList{QStringLiteral("Theme Name"), QStringLiteral("Scorvane")};
    // Unlike a blank line, an empty pair of quotes is an item and keeps its place, so b stays the
    // second.
    QTest::newRow("empty item") << QByteArray("\"\"\r\n\"b\"\r\n") << all << QStringList{QString(), QStringLiteral("b")};
    QTest::newRow("item over several lines")
        << QByteArray("\"1 - Scorvane\r\nAttack Player to Left OR Right\r\n\"\r\n") << all
        << QStringList{QStringLiteral("1 - Scorvane\r\nAttack Player to Left OR Right\r\n")};
    // Only blanks outside the quotes are dropped; the next row shows those inside surviving.
    QTest::newRow("blanks before the quote skipped")
        << QByteArray("   \t\"a\"\r\n") << all << QStringList{QStringLiteral("a")};
    QTest::newRow("blanks inside kept") << QByteArray("\" a \"\r\n") << all << QStringList{QStringLiteral(" a ")};
    // A line gives at most one new item: after the closing quote everything up to the line end is
    // dropped, a second quoted text included. ListFile::fields differs here, as it starts a new
    // field at a comma.
    QTest::newRow("rest of the line passed over")
        << QByteArray("\"a\" , \"not b\"\r\n\"c\"\r\n") << all << QStringList{QStringLiteral("a"), QStringLiteral("c")};
    QTest::newRow("last item without a line end") << QByteArray("\"a\"\r\n\"b\"") << all
                                                  << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("line feed alone ends a line") << QByteArray("\"a\"\n\"b\"\n") << all
                                                 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("blank line between items") << QByteArray("\"a\"\r\n\r\n\"b\"\r\n") << all
                                              << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comma inside quotes") << QByteArray("\"Hat, Red\"\r\n") << all << QStringList{QStringLiteral("Hat, Red")};
    QTest::newRow("8-bit characters") << QByteArray("\"\xB1\xB0\xB6\"\r\n") << all
                                      << QStringList{QStringLiteral(u"\u00B1\u00B0\u00B6")};
    // With a limit of 2, reading stops before the third line. Without the limit that line would
    // make decode refuse the whole file, since it does not begin with a quote.
    QTest::newRow("items after the wanted ones not read, even broken")
        << QByteArray("\"a\"\r\n\"b\"\r\nbroken \"\r\n") << OptionalCount(2)
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The limit is an upper bound, not a demand: one item where 14 were allowed is still a
    // success, so a caller that needs them all has to count.
    QTest::newRow("fewer items than wanted") << QByteArray("\"a\"\r\n") << OptionalCount(14) << QStringList{QStringLiteral("a")};
}

void TestQuotedItems::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(OptionalCount, maxItems);
    QFETCH(QStringList, items);
    const QuotedItems::Decoded decoded = QuotedItems::decode(bytes, maxItems);
    // Has to come before the dereference below: on failure QVERIFY2 prints the reason and returns,
    // so an empty optional is never read.
    QVERIFY2(decoded.items.has_value(), qPrintable(decoded.reason));
    QCOMPARE(*decoded.items, items);
    QVERIFY(decoded.reason.isEmpty());
}

// The reasons count items from 1, while firstUnwritable gives an index from 0.
void TestQuotedItems::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("text not in quotes") << QByteArray("\"a\"\r\nplain\r\n")
                                        << QStringLiteral("item 2 does not begin with a double quote");
    // The line end does not close an item. The third one runs on to the end of the file, and only
    // there is the missing quote noticed.
    QTest::newRow("no closing quote") << QByteArray("\"a\"\r\n\"b\"\r\n\"cut off\r\n")
                                      << QStringLiteral("item 3 has no closing double quote");
    QTest::newRow("first item broken") << QByteArray("x") << QStringLiteral("item 1 does not begin with a double quote");
}

void TestQuotedItems::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QuotedItems::Decoded decoded = QuotedItems::decode(bytes);
    // A refusal is total: items read before the broken one, such as "a" in the first row, are not
    // handed back.
    QVERIFY(!decoded.items.has_value());
    // The wording is compared in full, so rephrasing a reason in decode means changing these rows
    // too.
    QCOMPARE(decoded.reason, reason);
}

// None of the texts holds a double quote, as firstUnwritable reports that character as one the
// layout can't hold.
void TestQuotedItems::roundTrip()
{
    // The third text has an empty line inside and a line break at its end; both must survive,
    // though decode skips blank lines between items.
    const QStringList texts{QStringLiteral("Hi"), QString(), QStringLiteral("Hello\r\n\r\nWorld, again\r\n"),
                            QStringLiteral("  lead"), QStringLiteral(u"\u00B4 \u00D0")};
    const QuotedItems::Decoded decoded = QuotedItems::decode(QuotedItems::encode(texts));
    QVERIFY(decoded.items.has_value());
    QCOMPARE(*decoded.items, texts);
}

void TestQuotedItems::firstUnwritable_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<OptionalCount>("index");
    QTest::addColumn<QString>("characters");

    QTest::newRow("none") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << OptionalCount() << QString();
    QTest::newRow("empty list") << QStringList() << OptionalCount() << QString();
    // Only the first text at fault is reported: index 1, even though the text at index 2 holds a
    // quote as well.
    QTest::newRow("second and third") << QStringList{QStringLiteral("a"), QStringLiteral("say \"hi\""), QStringLiteral("\"")}
                                      << OptionalCount(1) << QStringLiteral("\"");

    // The euro sign's code, U+20AC, is far above 255 and still counts as writable, so a plain
    // check for codes up to 0xFF would fail this row. Line breaks and commas pass too.
    QTest::newRow("all writable, 8-bit characters included")
        << QStringList{QStringLiteral("a"), QStringLiteral("Caf\u00E9 \u00B4, \u20AC5\r\nline")} << OptionalCount() << QString();
    // The text holds two quotes, but the result names the character once.
    QTest::newRow("a double quote") << QStringList{QStringLiteral("a"), QStringLiteral("say \"hi\"")} << OptionalCount(1)
                                    << QStringLiteral("\"");
    // Each at fault once, the double quote first: the host is told what to take out.
    QTest::newRow("beyond 8-bit text, twice") << QStringList{QStringLiteral("\u2192 x \u2192 \u263A")} << OptionalCount(0)
                                              << QStringLiteral("\u2192\u263A");
    QTest::newRow("both") << QStringList{QStringLiteral("ok"), QStringLiteral("\u263A \"")} << OptionalCount(1)
                          << QStringLiteral("\"\u263A");
}

void TestQuotedItems::firstUnwritable()
{
    QFETCH(QStringList, texts);
    QFETCH(OptionalCount, index);
    QFETCH(QString, characters);
    const std::optional<QuotedItems::Unwritable> found = QuotedItems::firstUnwritable(texts);
    // Turns the result into an optional index, so one comparison covers both "nothing found" and
    // "found at the wrong place".
    QCOMPARE(found ? OptionalCount(found->item) : OptionalCount(), index);
    // Without a result there is no characters member to read, so the empty string in those rows is
    // not compared.
    if (found)
        QCOMPARE(found->characters, characters);
}

QTEST_GUILESS_MAIN(TestQuotedItems)
#include "tst_quoteditems.moc"
