#pragma once

class QImage;

// How far apart two pictures of one size are: the mean difference per channel (red, green,
// blue and alpha), 0 for the same picture up to 255.
double MeanChannelDifference(const QImage &a, const QImage &b);
