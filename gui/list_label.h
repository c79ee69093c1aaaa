#pragma once
// Draws a list item's label with its escapes: a column escape moves the
// text to that pixel position of the row, a colour escape sets the text
// colour of what follows.
#include <QPainter>
#include <QRectF>
#include <string>

namespace gui {

void paintListLabel(QPainter& painter, const QRectF& row, const std::string& label, const QColor& textColor);

}  // namespace gui
