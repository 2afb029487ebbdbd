// Brimlow on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2) on a real display: the
// window is twice the size, and its die faces are drawn at the screen's pixels, not blown up.

#include "window/Pictures.h"
#include "support/E2eSession.h"

#include <QPainter>
#include <QTest>

#include <limits>

namespace {

// The button's face is black; a die picture shows on it.
QImage onBlack(const QPixmap &picture)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, picture);
    return image;
}

// The smallest mean difference per channel (0 to 255) between the picture and any place of
// the same size on the screenshot.
double bestMatch(const QImage &shot, const QImage &picture)
{
    double best = std::numeric_limits<double>::max();
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + picture.height() <= screen.height(); ++top) {
        for (int left = 0; left + picture.width() <= screen.width(); ++left) {
            double total = 0;
            for (int y = 0; y < picture.height() && total < best * picture.width() * picture.height() * 3; ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(top + y)) + left;
                const auto *want = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    total += std::abs(qRed(row[x]) - qRed(want[x])) + std::abs(qGreen(row[x]) - qGreen(want[x])) +
                             std::abs(qBlue(row[x]) - qBlue(want[x]));
            }
            best = std::min(best, total / (3.0 * picture.width() * picture.height()));
        }
    }
    return best;
}

QSize windowSize(E2eSession &session)
{
    QByteArray out;
    if (!session.runOnDisplay(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), session.brimlowWindowId()}, &out))
        return {};
    QSize size;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

} // namespace

class ScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void twiceTheSizeAndSharp()
    {
        QSize single;
        {
            E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
            QVERIFY2(session.start(), qPrintable(session.error()));
            single = windowSize(session);
        }
        QVERIFY(!single.isEmpty());

        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        session.setProgramVariable(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        QVERIFY2(session.start(), qPrintable(session.error()));
        const QSize doubled = windowSize(session);
        QCOMPARE(doubled, single * 2);

        // The attack five at the screen's pixels is on the screen as drawn; the small face
        // blown up to that size is not.
        const QImage shot = session.screenshot();
        QVERIFY(!shot.isNull());
        constexpr int kFace = 13;
        const QImage sharp = onBlack(Pictures::dieFace(5, Pictures::kAttackRed, 2 * kFace));
        const QImage blownUp = onBlack(Pictures::dieFace(5, Pictures::kAttackRed, kFace).scaled(2 * kFace, 2 * kFace));
        const double sharpMatch = bestMatch(shot, sharp);
        const double blownUpMatch = bestMatch(shot, blownUp);
        QVERIFY2(sharpMatch < 3.0, qPrintable(QStringLiteral("the sharp face is not on the screen (off by %1)").arg(sharpMatch)));
        QVERIFY2(sharpMatch < blownUpMatch, "the face on the screen is the small one blown up");
    }
};

QTEST_MAIN(ScaleTest)
#include "e2e_scale.moc"
