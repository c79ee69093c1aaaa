/*
 * Converts between QImage and the model's raster, which holds three bytes per pixel (red, green,
 * blue) row after row with no padding. toModelImage reads 32-bit pixels and converts any other
 * format to RGB32 first. toQImage rebuilds an RGB32 image and returns a null image when either
 * size is not positive or the buffer is shorter than width times height times three.
 */
#include "gui/image_convert.h"

namespace gui {

ui::Image toModelImage(const QImage& source) {
    // Pixel by pixel: Qt's own conversion of large images runs on its thread pool.
    const bool direct = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    QImage rgb = direct ? source : source.convertToFormat(QImage::Format_RGB32);
    ui::Image out;
    out.width = rgb.width();
    out.height = rgb.height();
    // The sizes are multiplied as size_t, so a large width times height cannot overflow int.
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    size_t k = 0;
    for (int y = 0; y < out.height; ++y) {
        // Both accepted formats store one QRgb per pixel, so each scan line reads as width QRgb
        // values; alpha is dropped.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            out.rgb[k++] = static_cast<uint8_t>(qRed(line[x]));
            out.rgb[k++] = static_cast<uint8_t>(qGreen(line[x]));
            out.rgb[k++] = static_cast<uint8_t>(qBlue(line[x]));
        }
    }
    return out;
}

QImage toQImage(const ui::Image& image) {
    const auto row = static_cast<size_t>(image.width) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() < row * static_cast<size_t>(image.height)) return {};
    QImage out(image.width, image.height, QImage::Format_RGB32);
    size_t k = 0;
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x, k += 3) line[x] = qRgb(image.rgb[k], image.rgb[k + 1], image.rgb[k + 2]);
    }
    return out;
}

}  // namespace gui
