// The check reads a record's fields from its own strict reading of the line, where Qt's JSON
// reader read them before: every field must read as Qt reads it (escapes, surrogates, numbers
// at the edges of what a double and a 64-bit integer hold), a line Qt would not take must not
// be taken, and a draw's names compared as bytes must find what comparing texts found.

#include "record/JournalCheck.h"
#include "record/RecordHash.h"
#include "record/RecordValue.h"
#include "record/StrictJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What Qt's reader makes of a line, when it takes it as an object.
std::optional<QJsonObject> qtObjectOf(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // A top-level array parses without error too, so the object test has to stand beside the error
    // test. Refusal for a number out of range arrives here as a parse error, and the caller
    // compares that with the strict reader's flag.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A value is a list of names only if it is an array and all its elements are strings. One other
// element rejects the whole array, so ["Ann",1] gives nullopt, while [] gives an empty list, which
// is still a list.
std::optional<QStringList> qtNamesOf(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &name : value.toArray()) {
        if (!name.isString())
            return std::nullopt;
        names << name.toString();
    }
    return names;
}

// Declared ahead because objects and values call each other down through nested members.
void compareObjects(const RecordValue::Object &ours, const QJsonObject &qt, const QString &where);

// Compares one value under both readers. A failing QVERIFY2 records the failure and returns from
// this helper alone, so a caller that goes on must ask QTest::currentTestFailed() itself.
void compareValues(const RecordValue::Value &ours, const QJsonValue &qt, const QString &where)
{
    // Kept in a local because the checks below take a bare pointer into these bytes as their
    // message.
    const QByteArray at = where.toUtf8();
    QVERIFY2(!ours.isUndefined(), at.constData());
    QVERIFY2(ours.isString() == qt.isString(), at.constData());
    QVERIFY2(ours.isDouble() == qt.isDouble(), at.constData());
    QVERIFY2(ours.isNull() == qt.isNull(), at.constData());
    // Asked whatever the kind of value: Qt gives an empty string for what is no string, and ours
    // must do the same.
    QVERIFY2(ours.toString() == qt.toString(), at.constData());
    // The fallback of -7 comes back for a string, a fraction such as 1.5 or a number past 64 bits,
    // so this also checks that both agree on what is no integer. No row holds -7 as a value, which
    // would hide a wrong refusal; keep it so in new rows.
    QVERIFY2(ours.toInteger(-7) == qt.toInteger(-7),
             qPrintable(u"%1: %2, Qt %3"_s.arg(where).arg(ours.toInteger(-7)).arg(qt.toInteger(-7))));
    const std::optional<RecordValue::Names> names = ours.names();
    const std::optional<QStringList> qtNames = qtNamesOf(qt);
    QVERIFY2(names.has_value() == qtNames.has_value(), at.constData());
    if (names) {
        QVERIFY2(names->toStringList() == *qtNames, at.constData());
        QVERIFY2(names->sameAs(*qtNames), at.constData());
        QVERIFY2(names->digest() == RecordHash::listDigest(*qtNames), at.constData());
        for (qsizetype i = 0; i < qtNames->size(); ++i) {
            QVERIFY2(names->at(i) == qtNames->at(i), at.constData());
            QVERIFY2(names->isAt(i, qtNames->at(i)), at.constData());
        }
    }
    // The path is passed on unchanged, since it already ends in this member's name, as in
    // line.names.lstAvatars.
    if (qt.isObject())
        compareObjects(ours.toObject(), qt.toObject(), where);
}

// Walks Qt's members and looks each one up in ours by its decoded name, adding that name to the
// path shown on failure.
void compareObjects(const RecordValue::Object &ours, const QJsonObject &qt, const QString &where)
{
    for (auto member = qt.constBegin(); member != qt.constEnd(); ++member) {
        QVERIFY2(ours.contains(member.key()), qPrintable(where + u'.' + member.key()));
        compareValues(ours.value(member.key()), member.value(), where + u'.' + member.key());
        // Without this the loop would run on after a mismatch below and bury the first failure
        // under later ones.
        if (QTest::currentTestFailed())
            return;
    }
    // No row has a member of this name. A missing member must read as undefined, which is not the
    // same as one written as null: that one is contained and defined.
    QVERIFY2(!ours.contains(u"absent"_s) && ours.value(u"absent"_s).isUndefined(), qPrintable(where));
}

// Record lines chained as the writer chains them, each given as its members before `prev`.
QByteArray chained(const QList<QByteArray> &members)
{
    QByteArray content;
    // The first line has no line before it, so its prev is the digest of no bytes at all.
    QByteArray previous = RecordHash::sha256({});
    for (const QByteArray &line : members) {
        const QByteArray whole = '{' + line + ",\"prev\":\"" + previous.toHex() + "\"}";
        content += whole + '\n';
        // Taken over the whole line with its braces and its own prev, but without the newline.
        // Hashing the newline too would break the chain from the second line on, and every row
        // would then show faults it does not mean to test.
        previous = RecordHash::sha256(whole);
    }
    return content;
}

// The name goes between the quotes as given, so a row can pass raw UTF-8 or a JSON escape for the
// same letter. A quote or backslash in it must already be escaped.
QByteArray registration(const QByteArray &name)
{
    return "\"event\":\"registration\",\"name\":\"" + name + "\",\"lists\":[\"lstAvatars\"],\"kind\":\"game\"";
}

// Takes the name off lstAvatars, the list that registration() puts it on.
QByteArray removal(const QByteArray &name)
{
    return "\"event\":\"remove\",\"name\":\"" + name + "\",\"from\":\"lstAvatars\"";
}

// The pool comes as JSON with its quotes already written, while the winner is quoted here. The
// index counts from 0: for the pool "Ann","Bob", index 1 goes with the winner Bob.
QByteArray draw(const QByteArray &pool, int index, const QByteArray &winner)
{
    return "\"event\":\"draw\",\"pool\":[" + pool + "],\"index\":" + QByteArray::number(index) + ",\"winner\":\"" + winner +
           '"';
}

} // namespace

// The first test puts single lines before both readers, with Qt's answer as the expected one; the
// second runs whole chained records through JournalCheck. Qt Test pairs each test with the _data
// function of the same name and runs it once for each row.
class TestRecordValue : public QObject
{
    Q_OBJECT

private slots:
    // Rows give no expected result, as Qt supplies it when the test runs. Each line must be
    // well-formed to the strict reader, including those whose numbers do not fit a double.
    void fieldsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a draw") << QByteArray("{\"event\":\"draw\",\"pool\":[\"Ann\",\"Bob\"],\"index\":1,\"winner\":\"Bob\",\"slot\":null}");
        QTest::newRow("every escape") << QByteArray("{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20ac\"}");
        QTest::newRow("a surrogate pair escaped") << QByteArray("{\"a\":\"x\\ud83d\\ude00y\"}");
        // Two different lone surrogates stand in b. Neither has a valid UTF-8 form, yet the texts
        // must still match Qt's name by name.
        QTest::newRow("a lone high surrogate") << QByteArray("{\"a\":\"\\ud800\",\"b\":[\"\\ud800\",\"\\udbff\"]}");
        QTest::newRow("a lone low surrogate") << QByteArray("{\"a\":\"\\udc00x\"}");
        QTest::newRow("a surrogate pair the wrong way round") << QByteArray("{\"a\":\"\\ude00\\ud83d\"}");
        QTest::newRow("an escaped zero") << QByteArray("{\"a\":\"x\\u0000y\"}");
        QTest::newRow("UTF-8 beyond ASCII") << QByteArray("{\"a\":\"Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80\",\"b\":[\"Zo\xc3\xab\",\"\xef\xbf\xbe\"]}");
        QTest::newRow("escaped member names") << QByteArray("{\"ev\\u0065nt\":\"draw\",\"p\\u006fol\":[\"A\"],\"\\u00e9\":1}");
        QTest::newRow("names, one escaped") << QByteArray("{\"pool\":[\"Ann\",\"Zo\\u00eb\",\"Cyd\"],\"lists\":[\"lstAvatars\"]}");
        QTest::newRow("names with a number among them") << QByteArray("{\"pool\":[\"Ann\",1],\"b\":[],\"c\":[[]],\"d\":\"x\"}");
        QTest::newRow("words") << QByteArray("{\"a\":true,\"b\":false,\"c\":null,\"d\":[true,null]}");
        QTest::newRow("nested objects") << QByteArray("{\"lists-sha256\":{\"lstAvatars\":\"ab\",\"lstDraw\":\"cd\"},\"names\":{\"lstAvatars\":[\"A\"],\"x\":{}}}");
        QTest::newRow("an empty object") << QByteArray("{}");
        QTest::newRow("blanks everywhere") << QByteArray(" {\t\"a\" :\r\n[ \"x\" , \"y\" ] ,\"b\" : 1 }\n");
        // The last number is above 2^53: read through a double it would become 123456789012345680,
        // so it must be kept as an integer.
        QTest::newRow("small integers") << QByteArray("{\"a\":0,\"b\":-0,\"c\":7,\"d\":-12,\"e\":123456789012345678}");
        QTest::newRow("the 64-bit edges") << QByteArray("{\"a\":9223372036854775807,\"b\":-9223372036854775808}");
        // Both are now doubles. The first is 2^63, which no signed 64-bit integer holds; the
        // second rounds to exactly -2^63, which fits again.
        QTest::newRow("just past the 64-bit edges") << QByteArray("{\"a\":9223372036854775808,\"b\":-9223372036854775809}");
        QTest::newRow("an integer of twenty digits") << QByteArray("{\"a\":12345678901234567890,\"b\":100000000000000000000}");
        // Whole in value though not written as integers: -2.5e1 is -25. The last one rounds to
        // 2^63 and so lies just outside the 64-bit range.
        QTest::newRow("whole doubles") << QByteArray("{\"a\":1.0,\"b\":1e0,\"c\":1E5,\"d\":-2.5e1,\"e\":1e18,\"f\":9.2233720368547758e18}");
        QTest::newRow("fractions") << QByteArray("{\"a\":1.5,\"b\":-0.25,\"c\":1e-5,\"d\":0.1e1}");
        QTest::newRow("the double's edges") << QByteArray("{\"a\":1e308,\"b\":-1.7976931348623157e308,\"c\":4.9e-324,\"d\":2.2250738585072014e-308}");
        QTest::newRow("a long integer, a double still") << QByteArray("{\"a\":" + QByteArray(300, '9') + '}');
        QTest::newRow("a long fraction, below the double") << QByteArray("{\"a\":0." + QByteArray(400, '0') + "1}");
        QTest::newRow("past the double") << QByteArray("{\"event\":\"draw\",\"index\":1e309}");
        // Less than half the smallest double above zero, so the nearest double is zero.
        QTest::newRow("below the double") << QByteArray("{\"event\":\"draw\",\"index\":2e-324}");
        QTest::newRow("an integer past the double") << QByteArray("{\"a\":1" + QByteArray(400, '0') + '}');
        QTest::newRow("past the double, nested") << QByteArray("{\"a\":[{\"b\":-1e400}]}");
    }
    void fieldsReadAsQtReadsThem()
    {
        QFETCH(QByteArray, line);
        StrictJson::Tree tree;
        StrictJson::parse(line, tree);
        // A number out of range is no fault of form: it has its own flag, checked below, and must
        // leave the problem empty.
        QVERIFY2(!tree.problem, qPrintable(tree.problem.value_or(QString())));
        const std::optional<QJsonObject> qt = qtObjectOf(line);
        // A number a double cannot hold makes Qt refuse the whole line; nothing else does
        // among lines read strictly without a fault.
        QCOMPARE(tree.numberOutOfRange, !qt.has_value());
        if (qt)
            compareObjects(RecordValue::Record(tree).fields(), *qt, u"line"_s);
    }

    // A list known to hold each name once lets a draw of the same names pass without a set of
    // them: it must still know when a name came onto the list twice, and when it no longer is.
    void namesTwiceInADraw_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("found"); // empty: the record holds
        // Opens the game, so that the check knows the lists from the start. The last row leaves it
        // out on purpose.
        const QByteArray start = "\"event\":\"new-game\",\"host\":\"Orvick\"";
        // A winner leaves the list: once Bob is drawn, the next pool is Ann alone.
        QTest::newRow("each registered once")
            << QList<QByteArray>{start, registration("Ann"), registration("Bob"), draw("\"Ann\",\"Bob\"", 1, "Bob"),
                                 draw("\"Ann\"", 0, "Ann")}
            << QString();
        QTest::newRow("registered twice")
            << QList<QByteArray>{start, registration("Ann"), registration("Ann"), registration("Bob"),
                                 draw("\"Ann\",\"Ann\",\"Bob\"", 2, "Bob")}
            << u"\"Ann\" is twice in the names drawn from"_s;
        // The first draw finds each name once; the later registration must undo that knowledge, or
        // the second draw would pass.
        QTest::newRow("registered again after a draw")
            << QList<QByteArray>{start, registration("Ann"), registration("Bob"), draw("\"Ann\",\"Bob\"", 1, "Bob"),
                                 registration("Ann"), draw("\"Ann\",\"Ann\"", 0, "Ann")}
            << u"\"Ann\" is twice in the names drawn from"_s;
        // One removal takes away one of the three, so two are left and both draws are at fault.
        QTest::newRow("registered three times, removed once")
            << QList<QByteArray>{start, registration("Ann"), registration("Ann"), registration("Ann"), registration("Bob"),
                                 draw("\"Ann\",\"Ann\",\"Ann\",\"Bob\"", 3, "Bob"), removal("Ann"),
                                 draw("\"Ann\",\"Ann\"", 0, "Ann")}
            << u"\"Ann\" is twice in the names drawn from"_s;
        QTest::newRow("registered twice, removed once")
            << QList<QByteArray>{start, registration("Ann"), registration("Ann"), registration("Bob"),
                                 draw("\"Ann\",\"Ann\",\"Bob\"", 2, "Bob"), removal("Ann"), draw("\"Ann\"", 0, "Ann")}
            << u"\"Ann\" is twice in the names drawn from"_s; // the first draw only
        QTest::newRow("the same but for case")
            << QList<QByteArray>{start, registration("Ann"), registration("Bob"), draw("\"Ann\",\"Bob\"", 1, "Bob"),
                                 registration("ann"), draw("\"Ann\",\"ann\"", 1, "ann")}
            << QString();
        // The pool need not follow the order of registration: Zoe was registered first but stands
        // second here.
        QTest::newRow("the same but for an accent")
            << QList<QByteArray>{start, registration("Zoe"), registration("Bob"), draw("\"Bob\",\"Zoe\"", 0, "Bob"),
                                 registration("Zo\xc3\xab"), draw("\"Zoe\",\"Zo\\u00eb\"", 1, "Zo\xc3\xab")}
            << QString();
        QTest::newRow("a name written escaped and plain")
            << QList<QByteArray>{start, registration("Zo\\u00eb"), registration("Bob"),
                                 draw("\"Bob\",\"Zo\xc3\xab\"", 1, "Zo\\u00eb"), draw("\"Bob\"", 0, "Bob")}
            << QString();
        // The two accented names differ in their last UTF-8 byte alone, 0xAB against 0xAA.
        QTest::newRow("a name not on the list, beyond ASCII")
            << QList<QByteArray>{start, registration("Zo\xc3\xab"), registration("Bob"), draw("\"Bob\",\"Zo\xc3\xaa\"", 0, "Bob")}
            << u"\"Zo\u00ea\" is among the names drawn from, but is not on Players"_s;
        QTest::newRow("the first draw of a list not known, a name twice")
            << QList<QByteArray>{draw("\"Ann\",\"Ann\",\"Bob\"", 2, "Bob"), draw("\"Ann\",\"Ann\"", 0, "Ann")}
            << u"\"Ann\" is twice in the names drawn from"_s;
    }
    void namesTwiceInADraw()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, found);
        const JournalCheck::Report report = JournalCheck::check(chained(lines));
        const QString text = report.text().join(u'\n');
        if (found.isEmpty()) {
            QVERIFY2(report.holds(), qPrintable(text));
            return;
        }
        QVERIFY2(!report.holds(), qPrintable(text));
        // Counts only faults with the expected text, so other findings do not upset the number.
        const auto faults = std::count_if(report.findings.cbegin(), report.findings.cend(),
                                          [&](const JournalCheck::Finding &f) { return f.fault && f.text.contains(found); });
        // Every draw whose names hold the name twice says so, and only those.
        const qsizetype twiceDraws = std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &line) {
            // Finds the doubled name only where both stand first in the pool, so a new row must
            // write them there to be counted. Registered three times and removed once gives 2;
            // registered twice and removed once gives 1.
            return line.contains("\"pool\":[\"Ann\",\"Ann\"");
        });
        // The row about a name not on the list has no doubled name to count, and expects its one
        // fault.
        QCOMPARE(faults, found.contains(u"twice"_s) ? twiceDraws : 1);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecordValue)
#include "tst_recordvalue.moc"
