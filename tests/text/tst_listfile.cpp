// The players-list and snapshot format: what the writer puts in the file byte for byte, how
// the reader cuts fields and what it takes from them, and that every name the writer keeps
// comes back whole, whatever it is spelt with.
#include "text/Codepage.h"
#include "text/ListFile.h"

#include <QRegularExpression>
#include <QtTest>

using ListFile::List;
using ListFile::Lists;

// Lets Lists be the type of a test data column: addColumn and QFETCH find it through Qt's metatype
// system. The macro specialises a template of the global namespace, so it has to stay outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(ListFile::Lists)

namespace {

// Lists left out stay empty. All five parameters have the same type, so a swapped pair still
// compiles: drawn is the second and draw the fourth, and make({}, {}, {}, {Bob}) fills List::Draw.
Lists make(const QStringList &avatars, const QStringList &drawn = {}, const QStringList &winners = {},
           const QStringList &draw = {}, const QStringList &dpWin = {})
{
    Lists lists;
    lists[List::Players] = avatars;
    lists[List::Drawn] = drawn;
    lists[List::Winners] = winners;
    lists[List::Draw] = draw;
    lists[List::DPWinners] = dpWin;
    return lists;
}

// Order and repeats count, as in any QStringList comparison, while a null name equals an empty
// one. QVERIFY2 returns from this helper only: the first differing list ends the comparison and
// marks the test failed, but the calling test function goes on.
void compareLists(const Lists &actual, const Lists &expected)
{
    for (const List list : ListFile::kAllLists) {
        const QByteArray where = ListFile::keyOf(list).toUtf8();
        // The joined text is only for the message. An empty list and a list holding one empty name
        // both print as [], so a failure may show two sides that look the same.
        QVERIFY2(actual[list] == expected[list],
                 where + ": got [" + actual[list].join(u'|').toUtf8() + "] expected [" +
                     expected[list].join(u'|').toUtf8() + "]");
    }
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row, so
// both names must change together. The slots share no state.
class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFormatByteForByte_data();
    void writesTheFormatByteForByte();
    void quotesAndDoublesWhatABareLineWouldBreak_data();
    void quotesAndDoublesWhatABareLineWouldBreak();
    void aReaderWithoutDoublingReadsNoOtherEntry();
    void tellsListFilesFromOtherFiles_data();
    void tellsListFilesFromOtherFiles();
    void cutsFields_data();
    void cutsFields();
    void readsLists_data();
    void readsLists();
    void givesBackWhatItWrote_data();
    void givesBackWhatItWrote();
};

void TestListFile::writesTheFormatByteForByte_data()
{
    QTest::addColumn<Lists>("lists");
    QTest::addColumn<QByteArray>("bytes");

    // A list without names leaves no key line behind, so nothing in the file tells an empty list
    // from an absent one.
    QTest::newRow("five empty lists make an empty file") << Lists{} << QByteArray();
    // The key is repeated before every name: two players give two lstAvatars lines, not one key
    // with two names under it. Ann stands in two lists at once and is written for each.
    QTest::newRow("key line then entry line, lists in key order")
        << make({u"Ann"_qs, u"Bob"_qs}, {}, {}, {u"Ann"_qs})
        << QByteArray("lstAvatars\r\nAnn\r\nlstAvatars\r\nBob\r\nlstDraw\r\nAnn\r\n");
    // A different letter in each list makes a swapped key or a changed order of lists show up in
    // the bytes.
    QTest::newRow("all five keys")
        << make({u"A"_qs}, {u"B"_qs}, {u"C"_qs}, {u"D"_qs}, {u"E"_qs})
        << QByteArray("lstAvatars\r\nA\r\nlstDrawn\r\nB\r\nlstWinners\r\nC\r\nlstDraw\r\nD\r\nlstDPWin\r\nE\r\n");
    // Any sort, with or without regard to letter case, would put Amy before zed, so this order can
    // only come from the list itself.
    QTest::newRow("entries in the list's own order, not re-sorted")
        << make({}, {u"zed"_qs, u"Amy"_qs}) << QByteArray("lstDrawn\r\nzed\r\nlstDrawn\r\nAmy\r\n");
    // These can stay bare because the reader keeps trailing blanks, treats a quote as special only
    // at the start of a field, and takes whatever follows a key as its name.
    QTest::newRow("inner and trailing blanks, key names and inner quotes written bare")
        << make({u"Bob Smith "_qs, u"lstDrawn"_qs, u"Bo\"b"_qs})
        << QByteArray("lstAvatars\r\nBob Smith \r\nlstAvatars\r\nlstDrawn\r\nlstAvatars\r\nBo\"b\r\n");
    QTest::newRow("Windows-1252 bytes")
        << make({QStringLiteral("Zo\u00EB"), QStringLiteral("\u20AC\u00B4\u00D0")})
        << QByteArray("lstAvatars\r\nZo\xEB\r\nlstAvatars\r\n\x80\xB4\xD0\r\n");
    // The key line is still written, so the name comes back as an empty field instead of
    // vanishing.
    QTest::newRow("an empty name is an empty line") << make({QString()}) << QByteArray("lstAvatars\r\n\r\n");
    // Bare, the comma would cut the name, the blanks would be skipped and the line break would end
    // the field. The last name keeps its raw CR LF, so one entry can span two lines of the file.
    QTest::newRow("a comma, leading blanks or a line break are quoted")
        << make({u"Smith, John"_qs, u"  Ann"_qs, u"\tTab"_qs, u"two\r\nlines"_qs})
        << QByteArray("lstAvatars\r\n\"Smith, John\"\r\nlstAvatars\r\n\"  Ann\"\r\nlstAvatars\r\n\"\tTab\"\r\n"
                      "lstAvatars\r\n\"two\r\nlines\"\r\n");
}

void TestListFile::writesTheFormatByteForByte()
{
    QFETCH(Lists, lists);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ListFile::encode(lists), bytes);
}

void TestListFile::quotesAndDoublesWhatABareLineWouldBreak_data()
{
    QTest::addColumn<Lists>("lists");
    QTest::addColumn<QByteArray>("bytes");

    // Each of these once read back as other entries, or took its neighbours with it.
    QTest::newRow("a lone double quote")
        << make({u"\""_qs, u"Bob"_qs}) << QByteArray("lstAvatars\r\n\"\"\"\"\r\nlstAvatars\r\nBob\r\n");
    // Written bare, this would be cut at its commas into "Mal: ", lstWinners and Evil", which
    // reads as a player "Mal: " and a winner Evil".
    QTest::newRow("a name that spells a key after a comma")
        << make({u"Mal: ,lstWinners,Evil\""_qs})
        << QByteArray("lstAvatars\r\n\"Mal: ,lstWinners,Evil\"\"\"\r\n");
    // The three quotes at the end are the name's own quote doubled, then the closing one. With
    // only two, the reader would take them for a doubled quote, find no end to the field and
    // swallow Carl, Dan and Eve.
    QTest::newRow("a comma and a closing quote")
        << make({u"Bob: x,\""_qs, u"Carl"_qs, u"Dan"_qs}, {u"Eve"_qs})
        << QByteArray("lstAvatars\r\n\"Bob: x,\"\"\"\r\nlstAvatars\r\nCarl\r\nlstAvatars\r\nDan\r\n"
                      "lstDrawn\r\nEve\r\n");
    // A quote inside a name needs doubling only once something else forces quotes: here the
    // leading blank does, whereas Bo"b without it is written as it stands.
    QTest::newRow("quoted on both ends, leading blank")
        << make({u"\"Ace\""_qs, u" Bo\"b"_qs})
        << QByteArray("lstAvatars\r\n\"\"\"Ace\"\"\"\r\nlstAvatars\r\n\" Bo\"\"b\"\r\n");
}

// Decoding starts from the row's bytes, not from what encode returned, so the reader is held to
// the same fixed text as the writer.
void TestListFile::quotesAndDoublesWhatABareLineWouldBreak()
{
    QFETCH(Lists, lists);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ListFile::encode(lists), bytes);
    compareLists(ListFile::decode(bytes), lists);
}

// The loop below is a small reader of its own, so the result does not depend on how
// ListFile::fields treats doubled quotes.
void TestListFile::aReaderWithoutDoublingReadsNoOtherEntry()
{
    // The format's own rule, with no doubling: the value runs to the next double quote and
    // the rest of the field is passed over. Such a reader gets a shorter name in place of each
    // quoted one and every neighbour as it was.
    const Lists lists = make({u"\""_qs, u"Bob"_qs, u"Bob: x,\""_qs, u"Carl"_qs},
                             {u"Mal: ,lstWinners,Evil\""_qs, u"Eve"_qs});
    const QString text = Codepage::toText(ListFile::encode(lists));
    QStringList oldFields;
    // Each turn takes one field and steps over what ends it. The loop needs a separator after
    // every field: indexOf gives -1 without one, and pos would go back to 0. Encoded text ends
    // each line with CR LF.
    for (qsizetype pos = 0; pos < text.size();) {
        // For a quoted field this also stores the value. The lone quote is written as four: the
        // value between the first two is empty, the search goes on from the third, and the field
        // ends at the CR.
        const qsizetype end = [&] {
            if (text[pos] != u'"')
                return text.indexOf(QRegularExpression(u"[,\r\n]"_qs), pos);
            const qsizetype close = text.indexOf(u'"', pos + 1);
            oldFields << text.mid(pos + 1, close - pos - 1);
            return text.indexOf(QRegularExpression(u"[,\r\n]"_qs), close + 1);
        }();
        // Quoted values were stored above; a bare one has to wait until its end is known.
        if (text[pos] != u'"')
            oldFields << text.mid(pos, end - pos);
        // CR LF counts as one separator. Stepping over the CR alone would add an empty field
        // before the LF.
        pos = end + (text.mid(end, 2) == u"\r\n" ? 2 : 1);
    }
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(oldFields, (QStringList{u"lstAvatars"_qs, {}, u"lstAvatars"_qs, u"Bob"_qs, u"lstAvatars"_qs,
                                     u"Bob: x,"_qs, u"lstAvatars"_qs, u"Carl"_qs, u"lstDrawn"_qs,
                                     u"Mal: ,lstWinners,Evil"_qs, u"lstDrawn"_qs, u"Eve"_qs}));
}

void TestListFile::cutsFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty text has no field") << QString() << QStringList{};
    QTest::newRow("one field per line") << u"a\r\nb\r\n"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("last line without line end") << u"a\r\nb"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("a comma ends a field") << u"a,b\r\n"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("comma before the line end") << u"a,\r\nb"_qs << QStringList{u"a"_qs, {}, u"b"_qs};
    // A comma opens another field even when nothing follows it. A final line end does not:
    // "a\r\nb\r\n" gives two fields, not three.
    QTest::newRow("comma at the very end") << u"a,"_qs << QStringList{u"a"_qs, {}};
    QTest::newRow("an empty line is an empty field") << u"a\r\n\r\nb\r\n"_qs << QStringList{u"a"_qs, {}, u"b"_qs};
    QTest::newRow("leading blanks skipped, trailing kept") << u"  \tAnn  \r\n"_qs << QStringList{u"Ann  "_qs};
    // Skipping blanks must stop at the line end. Running on to x would lose the empty field and
    // shift every key and name after it.
    QTest::newRow("a line of blanks is an empty field") << u"   \r\nx"_qs << QStringList{{}, u"x"_qs};
    QTest::newRow("quoted field keeps commas and blanks")
        << u"\"Smith, John\"\r\n  \"  Ann\"\r\n"_qs << QStringList{u"Smith, John"_qs, u"  Ann"_qs};
    // Junk after the closing quote is dropped only up to the next comma or line end, so b on the
    // same line is still a field.
    QTest::newRow("rest of a quoted field passed over")
        << u"\"a\"junk,b\r\n\"c\" tail\r\n"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("quoted field runs over a line end")
        << u"\"a\r\nb\"\r\nc"_qs << QStringList{u"a\r\nb"_qs, u"c"_qs};
    // A missing closing quote is no error here: the field takes the rest of the text, line ends
    // included.
    QTest::newRow("unclosed quote runs to the end") << u"\"abc\r\nd"_qs << QStringList{u"abc\r\nd"_qs};
    QTest::newRow("empty quoted field") << u"\"\"\r\nx"_qs << QStringList{{}, u"x"_qs};
    // Within "a""b""" the first pair gives the inner quote, the second pair gives the last one,
    // and the single quote left over closes the field.
    QTest::newRow("a doubled quote inside quotes is one quote")
        << u"\"a\"\"b\"\"\"\r\n\"\"\"\"\r\n"_qs << QStringList{u"a\"b\""_qs, u"\""_qs};
    QTest::newRow("a doubled quote does not end an unclosed field")
        << u"\"a\"\"\r\nb"_qs << QStringList{u"a\"\r\nb"_qs};
    QTest::newRow("a quote inside a bare field is kept") << u"Bo\"b\r\n"_qs << QStringList{u"Bo\"b"_qs};
    QTest::newRow("bare LF and bare CR end lines too")
        << u"a\nb\rc"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
}

void TestListFile::cutsFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(ListFile::fields(text), expected);
}

void TestListFile::readsLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lists>("expected");

    QTest::newRow("empty file") << QByteArray() << Lists{};
    QTest::newRow("two players and a draw entry")
        << QByteArray("lstAvatars\r\nAnn\r\nlstAvatars\r\nBob\r\nlstDraw\r\nAnn\r\n")
        << make({u"Ann"_qs, u"Bob"_qs}, {}, {}, {u"Ann"_qs});
    // Fields are taken in pairs, and the one after a key is not itself checked for being a key:
    // lstAvatars takes lstDrawn, then lstWinners takes lstAvatars.
    QTest::newRow("a name that is a key is a name, not a key")
        << QByteArray("lstAvatars\r\nlstDrawn\r\nlstWinners\r\nlstAvatars\r\n")
        << make({u"lstDrawn"_qs}, {}, {u"lstAvatars"_qs});
    // The fields are lstAvatars, Smith, John, lstAvatars, Zed. John stands where a key is looked
    // for and is none, so reading picks up again at the next lstAvatars.
    QTest::newRow("older file: a bare comma cuts the name, the rest is passed over")
        << QByteArray("lstAvatars\r\nSmith, John\r\nlstAvatars\r\nZed\r\n")
        << make({u"Smith"_qs, u"Zed"_qs});
    QTest::newRow("older file: leading blanks are lost")
        << QByteArray("lstDrawn\r\n   Ann\r\n") << make({}, {u"Ann"_qs});
    // No field follows the final line end, so the key adds nothing, not even an empty name. An
    // empty line after a key does add one.
    QTest::newRow("a key as the last field is ignored")
        << QByteArray("lstAvatars\r\nAnn\r\nlstDPWin\r\n") << make({u"Ann"_qs});
    // If txtDP1 were skipped alone, lstAvatars would count as a key, take lstDraw as a player, and
    // Bob would be lost from the draw.
    QTest::newRow("the door-prize key's value is passed over, even when it looks like a key")
        << QByteArray("txtDP1\r\nlstAvatars\r\nlstDraw\r\nBob\r\n") << make({}, {}, {}, {u"Bob"_qs});
    // Letter case counts in keys: LSTAVATARS is passed over, and Cal after it too.
    QTest::newRow("fields that are no key are passed over")
        << QByteArray("hello\r\n\r\nlstWinners\r\nAnn\r\nLSTAVATARS\r\nCal\r\n") << make({}, {}, {u"Ann"_qs});
    QTest::newRow("an empty name after a key") << QByteArray("lstAvatars\r\n\r\n") << make({QString()});
    QTest::newRow("names in file order; the lists sort them when they take them")
        << QByteArray("lstAvatars\r\nZed\r\nlstAvatars\r\nAnn\r\n") << make({u"Zed"_qs, u"Ann"_qs});
    QTest::newRow("Windows-1252 bytes") << QByteArray("lstDPWin\r\nZo\xEB\x80\r\n")
                                        << make({}, {}, {}, {}, {QStringLiteral("Zo\u00EB\u20AC")});
}

void TestListFile::readsLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lists, expected);
    compareLists(ListFile::decode(bytes), expected);
}

void TestListFile::tellsListFilesFromOtherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("listFile");

    // Must be accepted, since encode writes no bytes at all when every list is empty.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("blanks and line ends only") << QByteArray(" \r\n\r\n\t\n") << true;
    QTest::newRow("one list key") << QByteArray("lstDPWin\r\nAnn\r\n") << true;
    // Accepted although decode takes no name from it.
    QTest::newRow("the door-prize key alone") << QByteArray("txtDP1\r\nprize\r\n") << true;
    QTest::newRow("text with no key") << QByteArray("Dear host,\r\nhello\r\n") << false;
    // The length is given because the zero bytes would otherwise end the array early. The literal
    // is split after \x7f because the E would be read as one more hex digit.
    QTest::newRow("binary garbage") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe", 11) << false;
}

void TestListFile::tellsListFilesFromOtherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, listFile);
    QCOMPARE(ListFile::holdsLists(bytes), listFile);
}

void TestListFile::givesBackWhatItWrote_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << u"Ann"_qs;
    QTest::newRow("comma") << u"Smith, John"_qs;
    QTest::newRow("only commas") << u",,"_qs;
    QTest::newRow("leading blanks") << u"   Ann"_qs;
    QTest::newRow("leading tab") << u"\tAnn"_qs;
    QTest::newRow("only blanks") << u"   "_qs;
    QTest::newRow("trailing blanks") << u"Ann   "_qs;
    QTest::newRow("a key") << u"lstDraw"_qs;
    QTest::newRow("the door-prize key") << u"txtDP1"_qs;
    QTest::newRow("inner quote") << u"Bo\"b"_qs;
    QTest::newRow("empty") << QString();
    QTest::newRow("line break") << u"two\r\nlines"_qs;
    QTest::newRow("8-bit letters") << QStringLiteral("\u00C9mile \u00B1\u00B6");
    QTest::newRow("leading quote") << u"\"Ace"_qs;
    QTest::newRow("only quotes") << u"\"\"\""_qs;
    QTest::newRow("quote and comma") << u"Co\"le, Jr"_qs;
    // Without doubling, the field would close right after the a, and the text behind it would read
    // as a winner named Evil".
    QTest::newRow("quote and line break") << u"a\"\r\nlstWinners\r\nEvil"_qs;
    QTest::newRow("blank, quote, comma") << u" \",\""_qs;
}

void TestListFile::givesBackWhatItWrote()
{
    QFETCH(QString, name);
    // The name in every list, with neighbours that must not be disturbed by it.
    Lists lists;
    for (const List list : ListFile::kAllLists)
        lists[list] = QStringList{u"Before"_qs, name, u"After"_qs};
    // Only the round trip is checked here; the exact bytes are fixed by the two writing tests
    // above.
    compareLists(ListFile::decode(ListFile::encode(lists)), lists);
}

// No GUI is needed, so a QCoreApplication is enough. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
