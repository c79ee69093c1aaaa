#include "gui/image_convert.h"

#include <cstring>

namespace gui {

ui::Image toModelImage(const QImage& source) {
    QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    ui::Image out;
    out.width = rgb.width();
    out.height = rgb.height();
    const auto row = static_cast<size_t>(out.width) * 3;
    out.rgb.resize(row * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) std::memcpy(out.rgb.data() + row * static_cast<size_t>(y), rgb.constScanLine(y), row);
    return out;
}

QImage toQImage(const ui::Image& image) {
    const auto row = static_cast<size_t>(image.width) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() < row * static_cast<size_t>(image.height)) return {};
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y) std::memcpy(out.scanLine(y), image.rgb.data() + row * static_cast<size_t>(y), row);
    return out;
}

}  // namespace gui
