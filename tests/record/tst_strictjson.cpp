// What a record line must be to be read: one well-formed JSON object in UTF-8, no member
// twice, and which of its members are written as whole numbers.

#include "record/StrictJson.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Tests the two results of shapeOf: the problem, empty when the line is well-formed, and the set
// of members written as integers.
class TestStrictJson : public QObject
{
    Q_OBJECT

private slots:
    // The problem is compared as a whole text, so a change of wording in StrictJson shows up here.
    void shapes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem"); // empty: well-formed
        QTest::newRow("a record") << QByteArray("{\"event\":\"draw\",\"pool\":[\"A\",\"B\"],\"index\":1,\"slot\":null}") << QString();
        QTest::newRow("blanks around") << QByteArray(" {\"a\" : [ 1 , 2 ] }\t") << QString();
        QTest::newRow("escapes") << QByteArray("{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"}") << QString();
        QTest::newRow("UTF-8 beyond ASCII") << QByteArray("{\"a\":\"Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80\"}") << QString();
        QTest::newRow("an array") << QByteArray("[1,2,3]") << u"not a JSON object"_s;
        QTest::newRow("empty") << QByteArray() << u"not a JSON object"_s;
        QTest::newRow("two objects") << QByteArray("{}{}") << u"more than one JSON value"_s;
        QTest::newRow("a member twice") << QByteArray("{\"winner\":\"A\",\"winner\":\"B\"}") << u"the member \"winner\" is written twice"_s;
        QTest::newRow("a member twice, spelt apart") << QByteArray("{\"winner\":\"A\",\"winn\\u0065r\":\"B\"}")
                                                     << u"the member \"winner\" is written twice"_s;
        // The rule holds inside nested objects as well, and the message names the member without
        // its path.
        QTest::newRow("a member twice, nested") << QByteArray("{\"a\":{\"b\":1,\"b\":2}}") << u"the member \"b\" is written twice"_s;
        // The literal is split because a hex escape takes in every hex digit that follows, and c
        // is one. 0xDE needs a continuation byte after it, which c is not.
        QTest::newRow("a broken lead byte") << QByteArray("{\"a\":\"\xde" "c\"}") << u"not UTF-8"_s;
        // These two bytes would decode to 0x2F, the slash, which must be written in one byte.
        QTest::newRow("an overlong slash") << QByteArray("{\"a\":\"\xc0\xaf\"}") << u"not UTF-8"_s;
        // The bytes of U+D800 written out as if it were a character.
        QTest::newRow("a surrogate in UTF-8") << QByteArray("{\"a\":\"\xed\xa0\x80\"}") << u"not UTF-8"_s;
        // Decodes to U+110000, one past the last code point.
        QTest::newRow("past U+10FFFF") << QByteArray("{\"a\":\"\xf4\x90\x80\x80\"}") << u"not UTF-8"_s;
        QTest::newRow("a cut sequence") << QByteArray("{\"a\":\"\xe2\x82\"}") << u"not UTF-8"_s;
        QTest::newRow("a control character in a string") << QByteArray("{\"a\":\"x\x01y\"}") << u"not well-formed JSON"_s;
        QTest::newRow("a bad escape") << QByteArray("{\"a\":\"\\x\"}") << u"not well-formed JSON"_s;
        QTest::newRow("a leading zero") << QByteArray("{\"a\":01}") << u"not well-formed JSON"_s;
        QTest::newRow("a trailing comma") << QByteArray("{\"a\":1,}") << u"not well-formed JSON"_s;
        QTest::newRow("a word cut short") << QByteArray("{\"a\":nul}") << u"not well-formed JSON"_s;
        QTest::newRow("cut short") << QByteArray("{\"a\":[1,2") << u"not well-formed JSON"_s;
        // The brackets are balanced, so depth is the only thing wrong with the line.
        QTest::newRow("nested too deep") << QByteArray("{\"a\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}")
                                         << u"nested too deep"_s;
    }
    void shapes()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        // No problem becomes an empty string, which equals the empty text in the rows.
        QCOMPARE(StrictJson::shapeOf(line).problem.value_or(QString()), problem);
    }

    // Only the object's own members whose values are JSON integers.
    void wholeNumbers()
    {
        const StrictJson::Shape shape = StrictJson::shapeOf(
            "{\"index\":3,\"value\":-2,\"slot\":null,\"a\":3.0,\"b\":3e0,\"c\":\"3\",\"d\":[1],\"e\":{\"f\":1},\"g\":0}");
        QVERIFY(!shape.problem);
        // It is the spelling that counts: 3.0 and 3e0 equal 3 but are left out, as are the quoted
        // "3" and the integers inside d and e. Negative numbers and zero are kept.
        QCOMPARE(shape.integers, (QSet<QString>{u"index"_s, u"value"_s, u"g"_s}));
    }
};

// A QCoreApplication is enough here too.
QTEST_GUILESS_MAIN(TestStrictJson)
#include "tst_strictjson.moc"
