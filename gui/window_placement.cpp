/*
 * Places a window the first time it is shown. placeOnOpening picks the window it opens over: the
 * active window, or else the largest visible top-level window. It takes that window's screen and
 * the bottom edge of its menu bar, then hands plain geometry to openingPlace. openingPlace centres
 * the padded frame, keeps its top below the bar and clamps it onto the screen's available area.
 * Must run on the UI thread.
 */
#include "gui/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "gui/ui_thread.h"

namespace gui {
namespace {

// The window manager's frame and title bar, not known before the first show.
constexpr int kFrameWidth = 8, kFrameHeight = 36;

// Clamps at so that [at, at+length) lies within [start, start+room); max is applied last, so an
// oversized length keeps start. Example: start 0, room 1000, at 900, length 300 gives
// min(900,700)=700; length 1200 gives -200, raised to 0.
int within(int at, int length, int start, int room) { return std::max(start, std::min(at, start + room - length)); }

QWidget* openerOf(const QWidget& window) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != &window && active->isVisible()) return active;
    QWidget* largest = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups and hidden windows never count as openers; the largest is compared by frame area.
        if (w == &window || !w->isVisible() || !w->isWindow() || w->windowType() == Qt::Popup) continue;
        const QSize s = w->frameGeometry().size();
        if (!largest || s.width() * s.height() > largest->frameGeometry().width() * largest->frameGeometry().height())
            largest = w;
    }
    return largest;
}

}  // namespace

QPoint openingPlace(const QRect& opener, int keepClearAbove, const QSize& frameSize, const QRect& available) {
    const int x = opener.left() + (opener.width() - frameSize.width()) / 2;
    const int y = std::max(opener.top() + (opener.height() - frameSize.height()) / 2, keepClearAbove);
    return {within(x, frameSize.width(), available.left(), available.width()),
            within(y, frameSize.height(), available.top(), available.height())};
}

void placeOnOpening(QWidget& window, const QSize& size) {
    requireUiThread();
    const QWidget* opener = openerOf(window);
    const QScreen* screen = opener ? opener->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect over = opener ? opener->frameGeometry() : available;
    // INT_MIN stands for no menu bar, so the max in openingPlace never lifts y.
    int keepClearAbove = INT_MIN;
    if (opener)
        if (const auto* bar = opener->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
            bar && bar->isVisible())
            keepClearAbove = bar->mapToGlobal(QPoint(0, bar->height())).y();
    // The frame size is the inside size padded by the assumed frame and title bar, so centring and
    // clamping use the whole frame.
    const QPoint place = openingPlace(over, keepClearAbove, size + QSize(kFrameWidth, kFrameHeight), available);
    // A window about to be shown is placed by its inside: the frame goes around it.
    window.move(place + QPoint(kFrameWidth / 2, kFrameHeight - kFrameWidth / 2));
}

}  // namespace gui
