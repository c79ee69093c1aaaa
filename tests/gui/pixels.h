/*
 * Matches pixels of a rendered image against colours: near lets each channel differ by at most the
 * tolerance, and count tallies the matches within a rectangle.
 */
#pragma once
// Looking for colours in rendered images.
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <functional>

namespace guitest {

inline bool near(QRgb pixel, QRgb want, int tolerance = 60) {
    return std::abs(qRed(pixel) - qRed(want)) <= tolerance && std::abs(qGreen(pixel) - qGreen(want)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(want)) <= tolerance;
}

inline bool dark(QRgb pixel) { return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110; }

inline int count(const QImage& image, QRect area, const std::function<bool(QRgb)>& match) {
    // Clipped to the image so pixel is never asked for a point outside it; an area lying wholly
    // outside counts 0.
    area = area.intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y))) ++n;
    return n;
}

inline int countNear(const QImage& image, QRect area, QRgb want) {
    return count(image, area, [&](QRgb p) { return near(p, want); });
}

// A small square around a point.
inline QRect around(double x, double y, int r = 2) {
    // The side is 2r+1, centred on the truncated point: x 10.7 with r 2 spans columns 8 to 12.
    return QRect(static_cast<int>(x) - r, static_cast<int>(y) - r, 2 * r + 1, 2 * r + 1);
}

}  // namespace guitest
