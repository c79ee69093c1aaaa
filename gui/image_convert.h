#pragma once
// The model's RGB rasters and QImage.
#include <QImage>

#include "platform/ui/host.h"

namespace gui {

ui::Image toModelImage(const QImage& image);
QImage toQImage(const ui::Image& image);

}  // namespace gui
