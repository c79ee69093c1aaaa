#pragma once
// Draws a graph control from the model's state: plot area, axes with their
// divisions or label strings, title and axis names, every plot, the
// cursors. The screen, bitmap files, the clipboard and printing all use it.
#include <QPainter>
#include <QSizeF>

#include "platform/ui/model_types.h"

namespace gui {

// Half the length of a short cursor cross, in pixels.
constexpr double kShortCrossArm = 14;

void paintGraph(QPainter& painter, const ui::Control& graph, QSizeF size);

// A point marker of the model's point styles (VAL_SOLID_CIRCLE, ...).
void paintMarker(QPainter& painter, QPointF at, int pointStyle, const QColor& color);

}  // namespace gui
