#pragma once
// Where a window opens: centred on the window it was opened over, clear of
// that window's menu bar where the screen leaves room, and always on the
// screen. Left alone, the window manager puts it in a corner of the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace gui {

// The top left of a frame of frameSize centred on opener (its frame), its
// top not above keepClearAbove, within available; a frame larger than
// available keeps its top left corner on it.
QPoint openingPlace(const QRect& opener, int keepClearAbove, const QSize& frameSize, const QRect& available);

// Moves a window that is being shown for the first time at size (from its
// showEvent): over the active window, or else the largest shown one, or else
// the screen's middle.
void placeOnOpening(QWidget& window, const QSize& size);

}  // namespace gui
