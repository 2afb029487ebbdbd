// Sealed draws: the seal and the draw positions against values worked out by an independent
// HMAC-SHA256, and the rejection sampling that gives every position exactly 1/n.

#include "record/RecordHash.h"
#include "record/SealedDraw.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixedSeed()
{
    QByteArray seed;
    for (int i = 0; i < SealedDraw::kSeedBytes; ++i)
        seed.append(static_cast<char>(i));
    return seed;
}

QStringList tenPlayers()
{
    QStringList pool;
    for (int i = 0; i < 10; ++i)
        pool << u"p%1"_s.arg(i);
    return pool;
}

} // namespace

class TestSealedDraw : public QObject
{
    Q_OBJECT

private slots:
    void sealIsTheSeedsDigest()
    {
        QCOMPARE(SealedDraw::sealOf(fixedSeed()).toHex(),
                 QByteArray("630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd"));
    }

    void freshSeedsDiffer()
    {
        const QByteArray one = SealedDraw::newSeed();
        const QByteArray two = SealedDraw::newSeed();
        QCOMPARE(one.size(), SealedDraw::kSeedBytes);
        QVERIFY(one != two);
    }

    // Worked out with another HMAC-SHA256 over the same message layout, so a change of the
    // label, the byte order or the pool's digest shows here.
    void knownDraws_data()
    {
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QByteArray>("firstHmac");
        QTest::addColumn<int>("index");
        QTest::newRow("draw 1 of three") << quint64{1} << QStringList{u"Ann"_s, u"Bob"_s, u"Cyd"_s}
                                         << QByteArray("093af9b3e11e46588b4577d665e1a832282b70d7a161b975831e50e1699fab23")
                                         << 2;
        QTest::newRow("draw 2 of three") << quint64{2} << QStringList{u"Ann"_s, u"Bob"_s, u"Cyd"_s}
                                         << QByteArray("3c5ba8e217ebd19d3148804df3db5e6349dae36ebec02182ada16d12525389a5")
                                         << 2;
        QTest::newRow("draw 3 of two") << quint64{3} << QStringList{u"Ann"_s, u"Bob"_s}
                                       << QByteArray("7e834e1a105f06b9f59e4cb7b55847d88a202f1d5e303eb3dc0959c5cd61ae49")
                                       << 1;
        QTest::newRow("a name beyond ASCII")
            << quint64{1}
            << QStringList{u"Zo\u00eb"_s, u"Ann"_s, u"Bob"_s, u"Cyd"_s, u"Dee"_s, u"Eve"_s, u"Fay"_s}
            << QByteArray("b44a54aa37315584de7f01e0c0b902ea6626ecdc1b56c6514d1352ead812542c") << 6;
        QTest::newRow("one name") << quint64{7} << QStringList{u"solo"_s}
                                  << QByteArray("b3f8dac8ab639fe4f71c50d94e304e07a1913b3ce0cf28a88163996559707c3e")
                                  << 0;
        QTest::newRow("draw 42 of ten") << quint64{42} << tenPlayers()
                                        << QByteArray("a28a62fda777833f0a1953015681726bb4df40fce0eae386717b65e5fb8c3e92")
                                        << 1;
    }
    void knownDraws()
    {
        QFETCH(quint64, number);
        QFETCH(QStringList, pool);
        QFETCH(QByteArray, firstHmac);
        QFETCH(int, index);
        QCOMPARE(SealedDraw::drawBytes(fixedSeed(), number, RecordHash::listDigest(pool), 0).toHex(), firstHmac);
        QCOMPARE(SealedDraw::indexFor(fixedSeed(), number, pool), index);
    }

    // Every candidate of 8 bits, each handed in once: the kept ones give every position the
    // same number of candidates, and exactly those past the last whole multiple of n are
    // refused, so each position has exactly 1/n.
    void everyPositionEquallyLikely_data()
    {
        QTest::addColumn<int>("count");
        for (const int count : {1, 2, 3, 5, 7, 10, 100, 255, 256})
            QTest::newRow(qPrintable(QString::number(count))) << count;
    }
    void everyPositionEquallyLikely()
    {
        QFETCH(int, count);
        constexpr int kBits = 8;
        constexpr int kRange = 1 << kBits;
        std::vector<int> hits(static_cast<size_t>(count), 0);
        int refused = 0;
        for (int value = 0; value < kRange; ++value) {
            int handedOut = 0;
            // A refused candidate asks for another; the marker past the range tells it apart.
            const int position = SealedDraw::uniformIndex(static_cast<std::uint64_t>(count), kBits, [&] {
                return static_cast<std::uint64_t>(handedOut++ == 0 ? value : 0);
            });
            if (handedOut > 1) {
                ++refused;
                QCOMPARE(position, 0);
                continue;
            }
            QCOMPARE(position, value % count);
            ++hits[static_cast<size_t>(position)];
        }
        QCOMPARE(refused, kRange % count);
        for (const int hit : hits)
            QCOMPARE(hit, kRange / count);
    }

    // The bits above the width asked for are not looked at.
    void candidatesAreMasked()
    {
        QCOMPARE(SealedDraw::uniformIndex(3, 8, [] { return std::uint64_t{0xFF00} + 4; }), 1);
    }

    // At 64 bits the count of candidates, 2^64, does not fit the word: the last whole multiple
    // of the count is worked out without it. 2^64 leaves 1 over for 3 and 5 names, nothing for
    // 4. A refused first candidate is followed by 0.
    void widestCandidatesAtTheEdge_data()
    {
        QTest::addColumn<quint64>("count");
        QTest::addColumn<quint64>("first");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("index");
        constexpr quint64 kMax = std::numeric_limits<quint64>::max();
        QTest::newRow("3 names, the largest candidate") << quint64{3} << kMax << true << 0;
        QTest::newRow("3 names, one below it") << quint64{3} << kMax - 1 << false << 2;
        QTest::newRow("4 names, the largest candidate") << quint64{4} << kMax << false << 3;
        QTest::newRow("5 names, the largest candidate") << quint64{5} << kMax << true << 0;
        QTest::newRow("5 names, one below it") << quint64{5} << kMax - 1 << false << 4;
    }
    void widestCandidatesAtTheEdge()
    {
        QFETCH(quint64, count);
        QFETCH(quint64, first);
        QFETCH(bool, refused);
        QFETCH(int, index);
        int handedOut = 0;
        const int position = SealedDraw::uniformIndex(count, 64, [&] { return handedOut++ == 0 ? first : quint64{0}; });
        QCOMPARE(handedOut, refused ? 2 : 1);
        QCOMPARE(position, index);
    }

    // The real draw over a fixed seed: the positions of 30,000 draw numbers from a pool of
    // three spread evenly. The seed is fixed, so the counts are always the same.
    void sealedDrawsSpreadEvenly()
    {
        const QStringList pool{u"Ann"_s, u"Bob"_s, u"Cyd"_s};
        std::vector<int> hits(3, 0);
        constexpr int kDraws = 30'000;
        for (std::uint64_t number = 1; number <= kDraws; ++number)
            ++hits[static_cast<size_t>(SealedDraw::indexFor(fixedSeed(), number, pool))];
        for (const int hit : hits)
            QVERIFY2(hit > 9'700 && hit < 10'300, qPrintable(QString::number(hit)));
    }
};

QTEST_GUILESS_MAIN(TestSealedDraw)
#include "tst_sealeddraw.moc"
