// The record's digests against Qt's own SHA-256 and HMAC, over lengths either side of the
// hash's 64-byte blocks and its length field, a long input, and names beyond ASCII.

#include "record/RecordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(int length)
{
    QByteArray bytes;
    bytes.reserve(length);
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    return bytes;
}

} // namespace

class TestRecordHash : public QObject
{
    Q_OBJECT

private slots:
    void digestsAsQtGivesThem_data()
    {
        QTest::addColumn<int>("length");
        for (const int length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 4096, 3000001})
            QTest::newRow(qPrintable(QString::number(length))) << length;
    }
    void digestsAsQtGivesThem()
    {
        QFETCH(int, length);
        const QByteArray bytes = bytesOf(length);
        const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        QCOMPARE(RecordHash::sha256(bytes).toHex(), expected.toHex());
        QCOMPARE(RecordHash::sha256Hex(bytes), QString::fromLatin1(expected.toHex()));
        // A key longer than the hash's block is hashed first; a short one is padded.
        for (const int keyLength : {0, 32, 64, 65, 200}) {
            const QByteArray key = bytesOf(keyLength + 3).mid(3);
            QCOMPARE(RecordHash::hmacSha256(key, bytes).toHex(),
                     QMessageAuthenticationCode::hash(bytes, key, QCryptographicHash::Sha256).toHex());
        }
    }

    // Each name's UTF-8 bytes and a zero byte, as a checker of the record would hash them.
    void listDigestOfNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty name") << QStringList{QString()};
        QTest::newRow("ASCII") << QStringList{u"Ann"_s, u"Bob Smith"_s, u"~tilde~"_s};
        QTest::newRow("beyond ASCII") << QStringList{u"Zo\u00eb"_s, u"\u00c5sa"_s, u"\u6771\u4eac"_s, u"Ann"_s};
        QTest::newRow("outside the first plane") << QStringList{u"\U0001F3B2 dice"_s, u"Bob"_s};
        QTest::newRow("a lone surrogate") << QStringList{QString(QChar(0xD83C)) + u"x"_s, u"Bob"_s};
        QTest::newRow("a control character") << QStringList{u"tab\there"_s, QString(QChar(0x7F))};
    }
    void listDigestOfNames()
    {
        QFETCH(QStringList, names);
        QCryptographicHash expected(QCryptographicHash::Sha256);
        for (const QString &name : names) {
            expected.addData(name.toUtf8());
            expected.addData(QByteArrayView("\0", 1));
        }
        QCOMPARE(RecordHash::listDigest(names).toHex(), expected.result().toHex());
        QCOMPARE(RecordHash::listDigestHex(names), QString::fromLatin1(expected.result().toHex()));
    }
};

QTEST_GUILESS_MAIN(TestRecordHash)
#include "tst_recordhash.moc"
