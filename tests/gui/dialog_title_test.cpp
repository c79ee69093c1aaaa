// A window manager shortens a title wider than its window's title bar, in a
// bold font: progress dialogs and message boxes are wide enough for their
// whole title and the frame's buttons beside it.
#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

#include "gallery.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress.h"

namespace guitest {
namespace {

using DialogTitle = GalleryFixture;

constexpr int kFrameButtons = 100;
const std::string kTitle = "Copying events with r.m.s values of every part file";

// The room the title needs beside the frame's buttons, and the room it has.
struct Widths {
    int title = 0, window = 0;
};

Widths widthsOf(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    return {QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kFrameButtons, window.width()};
}

TEST_F(DialogTitle, AProgressDialogIsWideEnoughForItsTitle) {
    const int dialog = ui::CreateProgressDialog(kTitle, "%", 1, 0, "Cancel");
    QProgressDialog* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) shown = p;
    ASSERT_TRUE(shown);
    const Widths w = widthsOf(*shown);
    EXPECT_GE(w.window, w.title);
    ui::DiscardProgressDialog(dialog);
}

TEST_F(DialogTitle, AMessageBoxIsWideEnoughForItsTitle) {
    const struct {
        const char* kind;
        std::function<void()> open;
    } boxes[] = {
        {"message", [] { ui::MessagePopup(kTitle, "Done."); }},
        {"question", [] { ui::ConfirmPopup(kTitle, "Go on?"); }},
        {"choice", [] { ui::GenericMessagePopup(kTitle, "Which?", "One", "Two"); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.kind);
        Widths w;
        QTimer::singleShot(0, [&w] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            w = widthsOf(*box);
            box->done(0);
        });
        b.open();
        ASSERT_GT(w.title, 0) << "the box was shown";
        EXPECT_GE(w.window, w.title);
    }
}

}  // namespace
}  // namespace guitest
