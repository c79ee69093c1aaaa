/*
 * Implements the FilesTest helpers: start launches the viewer with one cancel answer queued and
 * then wipes the host's record, the header helpers build and write project headers, the file
 * helpers wrap whole-file reads and writes, and the rest read back panels, text boxes, popups and
 * menu dimming from the scripted host and UI layer. commitOn pairs with loadedPanel: the panel is
 * looked up only when the scripted commit fires, so it finds a dialog opened after the call.
 */
#include "tests/viewer_files/files_fixture.h"

#include <filesystem>

#include "platform/fileio/fileio.h"
#include "platform/ui/attributes.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/textbox.h"
#include "platform/ui/view.h"
#include "shared/fixed_text.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"

namespace filestest {

void FilesTest::start() {
    // The cancel answer is queued before startup so the viewer's first project selection is
    // cancelled.
    host.answerCancel();
    ASSERT_EQ(viewer::startViewer(), 0);
    // Clearing the host afterwards leaves each test only the popups, progress events and print
    // jobs it causes itself.
    host.clear();
}

kd::ProjectHeader FilesTest::header(int interfaceType, const std::string& baseName, int lastPart, int lastRms,
                                    int lastWaveform) {
    // A fixed storage interval of 1 and file set length of 18000, with one limit line, are used;
    // the three counters are set after the header is made.
    kd::MeasurementParameters p;
    p.interfaceType = interfaceType;
    kd::setText(p.projectBaseName, baseName);
    p.storageInterval = 1;
    p.fileSetLength = 18000;
    kd::ProjectHeader h = kd::makeProjectHeader(p, {"U1 > 250 V"}, {}, {}, {});
    h.lastPartIndex = lastPart;
    h.lastRmsEventIndex = lastRms;
    h.lastWaveformEventIndex = lastWaveform;
    return h;
}

std::string FilesTest::writeHeader(const std::string& folder, const std::string& fileBase, const kd::ProjectHeader& h) {
    fileio::MakeDir(folder);
    const std::string path = folder + "/" + fileBase + ".hdr";
    EXPECT_EQ(kd::createProjectHeader(path, h), 0);
    return path;
}

void FilesTest::removeAll(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing.
    std::filesystem::remove_all(path, ec);
}

void FilesTest::writeFile(const std::string& path, const std::string& text) {
    EXPECT_TRUE(fileio::WriteWholeFile(path, text.data(), text.size())) << path;
}

std::string FilesTest::readFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    // "<missing>" stands for any file that cannot be read, so tests can tell it from an empty
    // file.
    if (!fileio::ReadWholeFile(path, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

int FilesTest::loadedPanel(int resourceId) {
    int found = 0;
    // Every panel handle is checked and the last match in iteration order is kept; 0 remains when
    // none matches.
    for (int h : ui::panelHandles())
        if (auto p = ui::snapshotPanel(h); p && p->resourceId == resourceId) found = h;
    return found;
}

void FilesTest::commitOn(int resourceId, int control, std::function<void(int)> onPanel) {
    // resourceId and onPanel are captured by value, and the panel is looked up only when the
    // commit answer runs.
    host.answerCommit(control, [resourceId, onPanel] {
        if (onPanel) onPanel(loadedPanel(resourceId));
    });
}

std::vector<std::string> FilesTest::textBox(int panel, int control) {
    int n = 0;
    // If the line count is not read, n stays 0 and the result is empty.
    ui::GetNumTextBoxLines(panel, control, n);
    std::vector<std::string> lines(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ui::GetTextBoxLine(panel, control, i, lines[static_cast<size_t>(i)]);
    return lines;
}

bool FilesTest::popupShown(const std::string& title, const std::string& text) {
    for (const ui::PopupCall& c : host.calls())
        if (c.title == title && (text.empty() || c.text == text)) return true;
    return false;
}

int FilesTest::dimmedPopupItem(int item) {
    // -1 remains when the attribute is not read.
    int dimmed = -1;
    ui::GetMenuBarAttribute(panels().popupMenuBar, item, ui::ATTR_MENU_DIMMED, dimmed);
    return dimmed;
}

}  // namespace filestest
