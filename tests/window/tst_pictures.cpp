// The window's pictures on screens of any pixel density: each is drawn anew at the device
// pixels it is shown at, so at a device pixel ratio of 2 it is twice as large and as sharp as
// at 1, and still the same picture.

#include "window/Pictures.h"
#include "support/ImageDifference.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

// True when every 2 x 2 block of the picture, starting at the given corner parity, is one
// colour: a picture blown up from half its size.
bool doubledFromHalf(const QImage &image, int parity)
{
    for (int y = parity; y + 1 < image.height(); y += 2) {
        for (int x = parity; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    }
    return true;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void sharpAtTwiceTheDensity_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QSize>("size");
        for (int pips = 1; pips <= 6; ++pips) {
            QTest::addRow("attack %d", pips) << Pictures::dieIcon(pips, Pictures::kAttackRed) << QSize(13, 13);
            QTest::addRow("defence %d", pips) << Pictures::dieIcon(pips, Pictures::kDefenceBlue) << QSize(13, 13);
        }
        QTest::newRow("left arrow") << Pictures::arrowIcon(true, Pictures::kArrowYellow) << QSize(45, 11);
        QTest::newRow("right arrow") << Pictures::arrowIcon(false, Pictures::kArrowYellow) << QSize(45, 11);
        QTest::newRow("window icon") << Pictures::windowIcon() << QSize(32, 32);
    }

    void sharpAtTwiceTheDensity()
    {
        QFETCH(QIcon, icon);
        QFETCH(QSize, size);
        const QPixmap single = icon.pixmap(size, 1.0);
        const QPixmap twice = icon.pixmap(size, 2.0);
        QCOMPARE(single.size(), size);
        QCOMPARE(twice.size(), size * 2);
        QCOMPARE(twice.devicePixelRatio(), 2.0);
        QCOMPARE(twice.deviceIndependentSize(), QSizeF(size));

        const QImage sharp = twice.toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!doubledFromHalf(sharp, 0) && !doubledFromHalf(sharp, 1),
                 "the picture at ratio 2 is the small one blown up");
        // Brought back down to half, the sharp picture is the small one: the same picture.
        const QImage halved =
            sharp.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        const double difference = MeanChannelDifference(halved, single.toImage().convertToFormat(QImage::Format_ARGB32));
        QVERIFY2(difference < 20.0, qPrintable(QStringLiteral("differs by %1 per channel").arg(difference)));
    }

    void disabledPicturesAreGreyed()
    {
        const QIcon icon = Pictures::arrowIcon(true, Pictures::kArrowYellow);
        const QImage normal = icon.pixmap(QSize(45, 11), 2.0, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(45, 11), 2.0, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY(normal != disabled);
    }

    void theScalablePictureIsTheWindowIcon()
    {
        // The theme's scalable icon is written from the same shape: the red five.
        const QString svg = Pictures::windowIconSvg();
        QVERIFY(svg.startsWith(QStringLiteral("<?xml")));
        QCOMPARE(svg.count(QStringLiteral("<circle")), 5);
        QVERIFY(svg.contains(Pictures::kAttackRed.name()));
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
