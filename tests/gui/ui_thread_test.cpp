// A Qt object touched from a worker stops the program at once, naming the
// front-end function that was called, instead of corrupting Qt's state.
#include <functional>
#include <thread>

#include "gallery.h"

namespace guitest {
namespace {

using UiThreadTripwire = GalleryFixture;

void onAWorker(const std::function<void()>& call) { std::thread(call).join(); }

TEST_F(UiThreadTripwire, AFrontEndFunctionCalledFromAWorkerStopsTheProgramNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gui::QtHost& h = *host;
    gui::PanelWindow& w = *h.window(panel);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* named;
    };
    const std::vector<Case> cases{
        {"the host's look at the model", [&] { h.sync(); }, "QtHost::sync"},
        {"a host popup", [&] { h.messagePopup("Error", "from a worker"); }, "QtHost::messagePopup"},
        {"a window's control", [&] { w.refreshControl(MESSAGE); }, "PanelWindow::refreshControl"},
        {"a control's view", [&] { w.view(MESSAGE)->reload(); }, "ControlView::reload"},
        {"a window's menu bar", [&] { w.rebuildMenuBar(); }, "PanelWindow::rebuildMenuBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(onAWorker(c.call), std::string(c.named) + ".*called on a thread other than the UI thread");
    }
}

}  // namespace
}  // namespace guitest
