// A popup is mapped once, modal from the start, on top with the keyboard;
// when it goes, the window below gets the keyboard back.
#include <QApplication>
#include <QEvent>

#include "gallery.h"

namespace guitest {
namespace {

using PopupWindow = GalleryFixture;

// Counts the times a window is shown and hidden.
class ShowCounter : public QObject {
public:
    int shown = 0, hidden = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        if (e->type() == QEvent::Hide) ++hidden;
        return false;
    }
};

TEST_F(PopupWindow, AFirstPopupIsShownOnceModalOnTopAndTheWindowBelowGetsTheKeyboardBack) {
    host->window(panel)->activateWindow();
    settle();
    const int popup = ui::LoadPanel(0, "gallery.uir", SHEET_A);
    ASSERT_GT(popup, 0);
    settle();
    gui::PanelWindow* w = host->window(popup);
    ASSERT_TRUE(w);
    ShowCounter counter;
    w->installEventFilter(&counter);

    ui::InstallPopup(popup);
    settle();
    // Hidden and shown again at once, a window manager may never map it.
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(counter.hidden, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeWindow(), w);

    ui::RemovePopup(0);
    settle();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeWindow(), host->window(panel));
}

}  // namespace
}  // namespace guitest
