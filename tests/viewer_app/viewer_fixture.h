#pragma once
// The viewer started headless: panels from the resource tables, popups
// answered by a script, waits on the virtual clock, files in a private folder.
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "viewer/app/start_viewer.h"

namespace viewertest {

// Counts the quits of the event loop.
class TestHost : public ui::ScriptedHost {
public:
    void quitEventLoop() override { ++quits; }
    int quits = 0;
};

struct ViewerTest : kdtest::HeadlessViewerTest<TestHost> {
    // Starts the viewer; the first project selection is cancelled.
    void start() {
        host.answerCancel();
        ASSERT_EQ(viewer::startViewer(), 0);
        host.clear();
    }

    std::vector<std::string> textBox(int panel, int control);
    int dimmedItem(int item);
};

}  // namespace viewertest
