/*
 * Sums the absolute channel differences over every pixel pair and averages them into one number.
 */
#include "support/ImageDifference.h"

#include <QImage>

#include <cstdlib>

double MeanChannelDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    // Different sizes and null pictures count as fully different, which also keeps the division
    // below away from zero.
    if (left.size() != right.size() || left.isNull())
        return 255.0;
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                     std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return total / (4.0 * left.width() * left.height());
}
