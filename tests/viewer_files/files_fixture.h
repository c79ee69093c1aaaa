#pragma once
// The viewer started headless in a private folder, on the virtual clock, with
// popups answered by a script; helpers that write small projects by hand.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "shared/project_header.h"
#include "tests/support/fresh_viewer.h"

namespace filestest {

struct FilesTest : kdtest::HeadlessViewerTest<> {
    // Starts the viewer; its first project selection is cancelled.
    void start();

    // A header in folder (created when missing) under the given base name with
    // the counters given; the block names folder and baseName unless told.
    std::string writeHeader(const std::string& folder, const std::string& fileBase, const kd::ProjectHeader& header);
    static kd::ProjectHeader header(int interfaceType, const std::string& baseName, int lastPart, int lastRms = 0,
                                    int lastWaveform = 0);
    static void removeAll(const std::string& path);
    // A file holding text (to tell copies apart).
    void writeFile(const std::string& path, const std::string& text);
    std::string readFile(const std::string& path);

    // The panel of a resource id loaded last (0 when none).
    static int loadedPanel(int resourceId);
    // The next commit wait ends on control, after onPanel has changed the
    // panel of that resource id loaded last (as a user before pressing it).
    void commitOn(int resourceId, int control, std::function<void(int panel)> onPanel = {});

    std::vector<std::string> textBox(int panel, int control);
    std::vector<ui::PopupCall> popups() { return host.calls(); }
    bool popupShown(const std::string& title, const std::string& text = "");
    int dimmedPopupItem(int item);
};

}  // namespace filestest
