// The random draw shared by the game's and the door-prize's Draw Name: every name has the
// same chance, and no two draws repeat each other however close together they are.

#include "text/FairDraw.h"

#include <QSet>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The draws of the distribution checks, from a fixed series of seeds: clock readings one
// nanosecond apart and the same entropy words, the seeds' hardest case. The series is the same
// on every run, so each share below is exact rather than a chance, and a generator or seeding
// that favours a position fails every run.
double seriesFraction(int i)
{
    constexpr std::uint64_t kFirstTick = 1'700'000'000'000'000'000ULL;
    constexpr std::array<std::uint32_t, 4> kEntropy{0x243f6a88, 0x85a308d3, 0x13198a2e, 0x03707344};
    return FairDraw::FractionFrom(kFirstTick + static_cast<std::uint64_t>(i), kEntropy);
}

} // namespace

class FairDrawTest : public QObject
{
    Q_OBJECT

private slots:
    void indexIsTheFloorOfCountTimesR_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("index");

        const double justBelowOne = std::nextafter(1.0, 0.0);
        QTest::newRow("one name, any r") << 1 << 0.99 << 0;
        QTest::newRow("two names, lower half") << 2 << 0.49 << 0;
        QTest::newRow("two names, r one half") << 2 << 0.5 << 1;
        QTest::newRow("three names, r zero") << 3 << 0.0 << 0;
        QTest::newRow("three names, first third") << 3 << 0.33 << 0;
        QTest::newRow("three names, second third") << 3 << 0.34 << 1;
        QTest::newRow("three names, end of second third") << 3 << 0.66 << 1;
        QTest::newRow("three names, last third") << 3 << 0.67 << 2;
        QTest::newRow("three names, r just below one") << 3 << justBelowOne << 2;
        QTest::newRow("huge list, r just below one stays on it") << 2147483647 << justBelowOne << 2147483646;
    }
    void indexIsTheFloorOfCountTimesR()
    {
        QFETCH(int, count);
        QFETCH(double, r);
        QFETCH(int, index);
        QCOMPARE(FairDraw::IndexFor(count, r), index);
    }

    // Three names, as in a game with three players: each must come up about a third of the
    // time. The rounding of (count - 1) * r gives the outer names a quarter each and the
    // middle one a half; the same draws put through it must fail the same bound, or the
    // bound proves nothing.
    void threeNamesComeUpAThirdEach()
    {
        constexpr int kDraws = 30000;
        constexpr double kBound = 0.02;
        std::array<int, 3> fair{};
        std::array<int, 3> rounded{};
        for (int i = 0; i < kDraws; ++i) {
            const double r = seriesFraction(i);
            QVERIFY(r >= 0.0 && r < 1.0);
            ++fair[static_cast<std::size_t>(FairDraw::IndexFor(3, r))];
            ++rounded[static_cast<std::size_t>(std::nearbyint(2.0 * r))];
        }
        bool roundingWithinBound = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const double share = static_cast<double>(fair[i]) / kDraws;
            QVERIFY2(std::abs(share - 1.0 / 3.0) < kBound,
                     qPrintable(QStringLiteral("name %1 came up %2 of the time").arg(i).arg(share)));
            const double roundedShare = static_cast<double>(rounded[i]) / kDraws;
            roundingWithinBound = roundingWithinBound && std::abs(roundedShare - 1.0 / 3.0) < kBound;
        }
        QVERIFY2(!roundingWithinBound, "the bound does not tell a fair draw from the rounded one");
    }

    void everyPositionComesUpEvenly_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
        QTest::newRow("seven") << 7;
    }
    void everyPositionComesUpEvenly()
    {
        QFETCH(int, count);
        const int draws = 3000 * count;
        std::vector<int> seen(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < draws; ++i) {
            const int index = FairDraw::IndexFor(count, seriesFraction(i));
            QVERIFY2(index >= 0 && index < count, qPrintable(QString::number(index)));
            ++seen[static_cast<std::size_t>(index)];
        }
        for (int i = 0; i < count; ++i) {
            const double share = static_cast<double>(seen[static_cast<std::size_t>(i)]) / draws;
            QVERIFY2(std::abs(share - 1.0 / count) < 0.025,
                     qPrintable(QStringLiteral("position %1 came up %2 of the time").arg(i).arg(share)));
        }
    }

    // The program's own draw, from the real clock and entropy, lands on the list and reaches
    // every position of it: a draw stuck on one name, or one past the end, fails here. (With
    // 700 draws, seven names all come up but for a chance of about one in 10^46.)
    void drawIndexFromTheRealSourceReachesEveryPosition()
    {
        constexpr int kCount = 7;
        std::array<int, kCount> seen{};
        for (int i = 0; i < 100 * kCount; ++i) {
            const int index = FairDraw::DrawIndex(kCount);
            QVERIFY2(index >= 0 && index < kCount, qPrintable(QString::number(index)));
            ++seen[static_cast<std::size_t>(index)];
        }
        for (int i = 0; i < kCount; ++i)
            QVERIFY2(seen[static_cast<std::size_t>(i)] > 0, qPrintable(QStringLiteral("position %1 never came up").arg(i)));
    }

    // The seed is made of the clock reading and the entropy words: each must change the draw
    // on its own, so two programs started in the same clock tick still draw differently.
    void clockAndEntropyEachChangeTheDraw()
    {
        const std::array<std::uint32_t, 4> entropy{1, 2, 3, 4};
        const std::array<std::uint32_t, 4> otherEntropy{1, 2, 3, 5};
        const std::uint64_t tick = 1'700'000'000'000'000'000ULL;
        QCOMPARE(FairDraw::FractionFrom(tick, entropy), FairDraw::FractionFrom(tick, entropy));
        QVERIFY(FairDraw::FractionFrom(tick, entropy) != FairDraw::FractionFrom(tick, otherEntropy));
        QVERIFY(FairDraw::FractionFrom(tick, entropy) != FairDraw::FractionFrom(tick + 1, entropy));
        QVERIFY(FairDraw::FractionFrom(tick, entropy) != FairDraw::FractionFrom(tick + (1ULL << 32), entropy));
    }

    // Draws made one right after the other, many within one tick of a coarse clock, never
    // repeat: the system's entropy is drawn afresh for each.
    void drawsInQuickSuccessionDoNotRepeat()
    {
        QSet<double> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(FairDraw::Fraction());
        QCOMPARE(seen.size(), 2000);
    }
};

QTEST_GUILESS_MAIN(FairDrawTest)
#include "tst_fairdraw.moc"
