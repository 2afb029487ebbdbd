// The name lists' order and membership at the size of a big event: the sort keys order names
// as the case-insensitive comparison does, and the lists give the same order and answers as
// inserting and scanning one name at a time.
#include "files/DataFolder.h"
#include "files/ListFileStore.h"
#include "support/ConsoleFixture.h"
#include "text/FoldedName.h"
#include "window/NameList.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Letters that fold or lower-case in unusual ways: sigma forms, sharp s, dotted and dotless i,
// the Kelvin sign, Cherokee, a Deseret pair (outside the basic plane) and lone surrogates.
const QString kLoneHigh(QChar(char16_t(0xD801)));
// Right after kLoneHigh this unit completes a letter, as 0xD801 0xDC00 is U+10400, so random names
// can join the two halves as well as hold one alone.
const QString kLoneLow(QChar(char16_t(0xDC00)));
const QString kAlphabet = QStringLiteral("aAbBiIzZ _-.'0\u00E9\u00C9\u00DF\u1E9E\u03C3\u03C2\u03A3\u0130\u0131\u0307"
                                         "\u212A\u13A0\uAB70\U00010400\U00010428") +
                          kLoneHigh + kLoneLow;

// Names made of the alphabet's units (so a supplementary letter may be cut in half), some
// differing from others only in letter case.
QStringList randomNames(int count, quint32 seed)
{
    // A fixed seed gives the same names on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        // About one name in four is a case variant of an earlier one, which may leave it unchanged
        // and so a plain duplicate. The first name has nothing to copy.
        if (!names.isEmpty() && random.bounded(4) == 0) {
            const QString earlier = names[random.bounded(names.size())];
            names << (random.bounded(2) ? earlier.toUpper() : earlier.toLower());
            continue;
        }
        QString name;
        // One to six units, as bounded(6) stops at 5. An empty name never comes from here.
        const int length = 1 + random.bounded(6);
        for (int k = 0; k < length; ++k)
            name += kAlphabet[random.bounded(kAlphabet.size())];
        names << name;
    }
    return names;
}

// QString::compare promises only the sign of its result, so it is cut down to -1, 0 or 1 before it
// is held against the key order.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The plain rules, one name at a time: a new name goes before the first name it sorts
// before; a name is listed when a listed name lower-cases to the same text.
QStringList insertedOneByOne(const QStringList &names)
{
    QStringList list;
    for (const QString &name : names) {
        // A name that sorts before none of the others goes last. The strict comparison below puts
        // a name behind its equals: bob, then BOB, stays bob, BOB.
        qsizetype position = list.size();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (QString::compare(name, list[i], Qt::CaseInsensitive) < 0) {
                position = i;
                break;
            }
        }
        list.insert(position, name);
    }
    return list;
}

// Equal in the sort order is not enough here: final and plain sigma compare equal without regard
// to case, yet lower-case to different texts.
bool listedByScan(const QString &name, const QStringList &list)
{
    const QString wanted = name.toLower();
    return std::any_of(list.begin(), list.end(), [&](const QString &n) { return n.toLower() == wanted; });
}

} // namespace

class TestListScale : public QObject
{
    Q_OBJECT

private slots:
    void keysOrderAsTheCaseInsensitiveComparison();
    void loweringANameKeepsItsKey();
    void listsMatchTheOneByOneRules_data();
    void listsMatchTheOneByOneRules();
    void fillingInOneStepMatchesAddingOneByOne_data();
    void fillingInOneStepMatchesAddingOneByOne();
    void entriesAddedWithoutAKeyAreStillFound();
    void recoverGameAtSizeKeepsTheOneByOneOrder();
    void getRegsAtSizeFollowsTheRules();
};

void TestListScale::keysOrderAsTheCaseInsensitiveComparison()
{
    QStringList names = randomNames(600, 7);
    // U+10400 starts with the unit 0xD801, below 0xFFFF, though its code point is above it. Keys
    // built on the wrong one of these two orders fail on this pair.
    names << QString() << QStringLiteral("\U00010400") << QStringLiteral("\uFFFF") << kLoneHigh << kLoneLow;
    for (const QString &a : names) {
        const QByteArray keyA = FoldedName::sortKey(a);
        for (const QString &b : names) {
            const QByteArray keyB = FoldedName::sortKey(b);
            // Neither key below the other means equal keys, which names differing only in case
            // must have. Both (a, b) and (b, a) are run, and a name against itself.
            const int byKey = keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
            if (byKey != sign(QString::compare(a, b, Qt::CaseInsensitive)))
                QFAIL(qPrintable(QStringLiteral("keys order %1 and %2 unlike the comparison")
                                     .arg(QString::fromLatin1(a.toUtf8().toHex()), QString::fromLatin1(b.toUtf8().toHex()))));
        }
    }
}

void TestListScale::loweringANameKeepsItsKey()
{
    // Membership compares lower-cased texts while the search runs over keys: every letter
    // that does not lower-case to the dotted i must keep its key.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // A surrogate is half a letter, not a code point to convert. Lone ones are tried after the
        // loop.
        if (QChar::isSurrogate(c))
            continue;
        const QString name = QString::fromUcs4(&c, 1);
        const QString lowered = name.toLower();
        if (FoldedName::lowersOutsideItsKey(lowered))
            continue;
        if (FoldedName::sortKey(lowered) != FoldedName::sortKey(name))
            QFAIL(qPrintable(QStringLiteral("U+%1 changes its key when lower-cased").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
    // The loop skips whatever lowersOutsideItsKey flags, so these checks pin down the flag itself.
    // A lone surrogate must be flagged whether or not a letter beside it changes case; a whole
    // surrogate pair must not be.
    QVERIFY(FoldedName::lowersOutsideItsKey(QStringLiteral("\u0130").toLower()));
    QVERIFY(FoldedName::lowersOutsideItsKey((u"a"_qs + kLoneLow).toLower()));
    QVERIFY(FoldedName::lowersOutsideItsKey((u"A"_qs + kLoneLow).toLower()));
    QVERIFY(!FoldedName::lowersOutsideItsKey(QStringLiteral("\U00010400").toLower()));
}

void TestListScale::listsMatchTheOneByOneRules_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("asked");

    // The dotted capital lower-cases to two characters, i and U+0307. So three of the names asked
    // for are found, while Ivan, which lower-cases to a plain ivan, is not.
    QTest::newRow("dotted capital I and i with a dot are listed as each other")
        << QStringList{QStringLiteral("\u0130van"), QStringLiteral("Ann")}
        << QStringList{QStringLiteral("i\u0307van"), QStringLiteral("I\u0307VAN"), QStringLiteral("Ivan"),
                       QStringLiteral("\u0130VAN")};
    QTest::newRow("final and plain sigma sort together but are different names")
        << QStringList{QStringLiteral("\u039F\u03C2"), QStringLiteral("Zed")}
        << QStringList{QStringLiteral("\u03BF\u03C3"), QStringLiteral("\u03BF\u03C2"), QStringLiteral("\u039F\u03A3")};
    // The surrogates are different units and both become U+FFFD, so Al with the low one is found
    // when AL with the high one is asked for.
    QTest::newRow("lone surrogates lower-case to one replacement character")
        << QStringList{u"Al"_qs + kLoneLow, u"Bo"_qs + kLoneHigh}
        << QStringList{u"AL"_qs + kLoneHigh, QStringLiteral("al\uFFFD"), u"bo"_qs + kLoneLow};
    QTest::newRow("the Kelvin sign is a k") << QStringList{QStringLiteral("\u212Aim")}
                                            << QStringList{QStringLiteral("kim"), QStringLiteral("KIM")};
    const QStringList many = randomNames(3000, 11);
    QTest::newRow("3,000 random names") << many << randomNames(3000, 12) + many.mid(0, 500);
}

void TestListScale::listsMatchTheOneByOneRules()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, asked);
    QListWidget list;
    for (const QString &name : added)
        NameList::AddSorted(&list, name);
    // The expected list keeps repeated names, so AddSorted must add a name even if it is listed
    // already.
    const QStringList expected = insertedOneByOne(added);
    QCOMPARE(NameList::Names(&list), expected);
    for (const QString &name : asked + added)
        QCOMPARE(NameList::IsInList(name, &list), listedByScan(name, expected));
}

void TestListScale::fillingInOneStepMatchesAddingOneByOne_data()
{
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty") << QStringList{};
    // Expected result: Ann, ann, bob, BOB, Bob. An unstable sort could mix up the equal names.
    QTest::newRow("names equal but for case keep the file's order")
        << QStringList{u"bob"_qs, u"Ann"_qs, u"BOB"_qs, u"ann"_qs, u"Bob"_qs};
    // Six padded digits make text order the same as number order, from Player000000 to
    // Player019999.
    QStringList sorted;
    for (int i = 0; i < 20'000; ++i)
        sorted << QStringLiteral("Player%1").arg(i, 6, 10, QLatin1Char('0'));
    QTest::newRow("20,000 names in sorted order") << sorted;
    QTest::newRow("3,000 random names") << randomNames(3000, 5);
}

void TestListScale::fillingInOneStepMatchesAddingOneByOne()
{
    QFETCH(QStringList, names);
    QListWidget filled;
    // FillSorted has to replace what the list held; if this entry stayed, the comparison would
    // fail even for the empty row.
    filled.addItem(u"left over"_qs);
    NameList::FillSorted(&filled, names);
    QListWidget added;
    for (const QString &name : names)
        NameList::AddSorted(&added, name);
    QCOMPARE(NameList::Names(&filled), NameList::Names(&added));

    // The filled list goes on as any other: its entries carry their keys.
    for (int row = 0; row < filled.count(); ++row)
        QCOMPARE(filled.item(row)->data(NameList::kSortKeyRole).toByteArray(),
                 FoldedName::sortKey(filled.item(row)->text()));
    // In the 20,000-name row this lands between Player010000 and Player010001, so the insertion is
    // tested in the middle of a filled list.
    NameList::AddSorted(&filled, u"Player010000x"_qs);
    NameList::AddSorted(&added, u"Player010000x"_qs);
    QCOMPARE(NameList::Names(&filled), NameList::Names(&added));
}

void TestListScale::entriesAddedWithoutAKeyAreStillFound()
{
    QListWidget list;
    // addItems goes past NameList, so these entries have no kSortKeyRole data. They are given in
    // case-insensitive order already, since addItems does not sort.
    list.addItems({u"Ann"_qs, u"bob"_qs, u"Carl"_qs});
    QVERIFY(NameList::IsInList(u"BOB"_qs, &list));
    QVERIFY(!NameList::IsInList(u"Bo"_qs, &list));
    NameList::AddSorted(&list, u"Bea"_qs);
    QCOMPARE(NameList::Names(&list), (QStringList{u"Ann"_qs, u"Bea"_qs, u"bob"_qs, u"Carl"_qs}));
}

void TestListScale::recoverGameAtSizeKeepsTheOneByOneOrder()
{
    ConsoleFixture f;
    ListFile::Lists snapshot;
    snapshot[NameList::Id::Players] = randomNames(4000, 21);
    snapshot[NameList::Id::Draw] = randomNames(1000, 22);
    QVERIFY(!DataFolder::ensureExists());
    QVERIFY(!ListFile::save(DataFolder::filePath(DataFolder::kRecoveryFile), snapshot));
    // The expected order is built from what the file gives back, not from the random names, so any
    // change that saving makes to a name counts on both sides.
    const ListFile::Loaded written = ListFile::load(DataFolder::filePath(DataFolder::kRecoveryFile));
    QVERIFY(written.lists);

    ConsoleFixture::trigger(f.ui().mnuRecover);

    for (const NameList::Id list : NameList::kAll)
        QCOMPARE(NameList::Names(NameList::Control(f.ui(), list)), insertedOneByOne((*written.lists)[list]));
}

// Thousands of registrations against thousands of listed names, some of them listed in
// another letter case or registering twice: the lists and answers of the plain rules.
void TestListScale::getRegsAtSizeFollowsTheRules()
{
    ConsoleFixture f;
    BrimlowControls &ui = f.ui();
    QStringList listed;
    // Only even numbers are listed, 0 to 5998, while registrations draw from 0 to 5999, so about
    // half of them meet a listed name.
    for (int i = 0; i < 3000; ++i)
        listed << QStringLiteral("Player%1").arg(2 * i, 5, 10, QLatin1Char('0'));
    NameList::FillSorted(ui.lstAvatars, listed);
    NameList::FillSorted(ui.lstDraw, listed);

    QRandomGenerator random(99);
    QStringList registering;
    QStringList log{u"Ann: *** Starting Brimlow ***"_qs};
    for (int i = 0; i < 3000; ++i) {
        QString name = QStringLiteral("Player%1").arg(static_cast<int>(random.bounded(6000)), 5, 10, QLatin1Char('0'));
        if (random.bounded(3) == 0)
            name = name.toUpper();
        registering << name;
        log << QStringLiteral("ESP from ") + name + QStringLiteral(": $");
    }
    f.setChatLog(log);
    // With the name known, Get Regs need not ask the chat client, and Ann's marker at the top of
    // the log counts as the host's.
    f.window->hostName = u"Ann"_qs;
    ui.Command1->setEnabled(true);

    QStringList players = listed;
    QStringList draw = listed;
    QStringList answered;
    for (const QString &name : registering) {
        // Because players grows in this loop, a second registration of a new name, even in other
        // letter case, adds nothing and gets no answer. The spelling of the first one is kept.
        if (listedByScan(name, players))
            continue;
        players << name;
        draw << name;
        answered << QStringLiteral("esp|") + name + QStringLiteral("|Gotcha!");
    }

    ConsoleFixture::click(ui.Command1);

    QCOMPARE(NameList::Names(ui.lstAvatars), insertedOneByOne(players));
    QCOMPARE(NameList::Names(ui.lstDraw), insertedOneByOne(draw));
    // The whole transcript is compared, so the answers must come in log order with nothing else
    // said.
    QCOMPARE(f.transcript(), answered);
}

// QTEST_MAIN creates the application object before the tests run; the list widgets cannot be made
// without it.
QTEST_MAIN(TestListScale)
#include "tst_listscale.moc"
