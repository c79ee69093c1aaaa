#pragma once
// Model colours are 0xRRGGBB integers.
#include <QColor>

namespace gui {

inline QColor toColor(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace gui
