/*
 * Finds the child projects of a parent header and lets the user pick one in a chooser panel.
 * readChildProjectCounter gives the upper bound N, and childrenWithData keeps the numbers up to N
 * whose first interval file exists. GetProjectFromParent then adds one row per child through
 * InsertProjectProperties, whose text projectPropertiesLabel builds from the leading bytes of the
 * child's files. Every file read goes through leadingBytes, so a missing or short file gives fewer
 * bytes instead of an error.
 */
#include "viewer/open/child_projects.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/time_text.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// The first bytes of a file; fewer when the file is shorter, none when it is missing.
std::vector<uint8_t> leadingBytes(const std::string& path, long count) {
    // The buffer is sized before the open so the read can fill it directly; a negative read count
    // is clamped to zero below, so a failed read also gives an empty result.
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    const int h = fileio::OpenPlainFile(path);
    if (h < 0) return {};
    const long n = fileio::ReadFile(h, bytes.data(), count);
    fileio::ReleaseFile(h);
    bytes.resize(static_cast<size_t>(std::max(n, 0L)));
    return bytes;
}

int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) { return kd::getI32(bytes.data() + offset); }

}  // namespace

std::optional<int32_t> readChildProjectCounter(const std::string& parentHeader) {
    const std::vector<uint8_t> bytes = leadingBytes(fileio::headerBaseName(parentHeader) + "counter.bin", 4);
    if (bytes.size() < 4) return std::nullopt;
    const int32_t n = wordAt(bytes, 0);
    if (n < 0) return std::nullopt;
    return n;
}

std::vector<int32_t> childrenWithData(const std::string& parentHeader, int32_t count) {
    std::string drive, folder, name;
    const std::string base = fileio::headerBaseName(parentHeader);
    fileio::SplitPath(base, drive, folder, name);
    const std::string prefix = name + "_";
    std::vector<int32_t> children;
    for (const std::string& file : fileio::ListFiles(drive + folder, prefix + "*_0.kdr")) {
        // The six characters cut from the end are "_0.kdr": for "proj_12_0.kdr" with prefix
        // "proj_" the middle is "12", and for "proj__0.kdr" it is empty and skipped.
        const std::string middle = file.substr(prefix.size(), file.size() - prefix.size() - 6);
        // At most nine digits keep the number below 2^31, so strtol's result fits int32_t; the
        // digit test also rejects signs and names such as "proj_3_1_0.kdr".
        if (middle.empty() || middle.size() > 9 || middle.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int32_t n = static_cast<int32_t>(std::strtol(middle.c_str(), nullptr, 10));
        // The listing ignores case; the child's own files must carry this exact name.
        if (n <= count && fileio::FileExists(kd::numberedFile(base + "_" + std::to_string(n), 0, kd::kIntervalExt)))
            children.push_back(n);
    }
    std::sort(children.begin(), children.end());
    // Leading zeros can repeat a number: "proj_012_0.kdr" and "proj_12_0.kdr" both give 12, and it
    // is kept once.
    children.erase(std::unique(children.begin(), children.end()), children.end());
    return children;
}

std::optional<std::string> projectPropertiesLabel(const std::string& headerPath, int w) {
    const std::string base = fileio::headerBaseName(headerPath);
    const std::vector<uint8_t> first = leadingBytes(kd::numberedFile(base, 0, kd::kIntervalExt), 8);
    if (first.size() < 8) return std::nullopt;
    std::vector<uint8_t> last = leadingBytes(kd::activityFile(base), 8);
    // A missing or short activity file leaves the start in the activity columns.
    if (last.size() < 8) last = first;
    const std::vector<uint8_t> status = leadingBytes(headerPath, 4);
    // Only a first header word of exactly 1 shows running; a short header or any other value shows
    // stopped.
    const bool running = status.size() == 4 && wordAt(status, 0) == 1;
    auto date = [](const std::vector<uint8_t>& b) { return kd::LongRVT2Date(wordAt(b, 0), kd::kViewerDateSeparator); };
    auto time = [](const std::vector<uint8_t>& b) { return kd::LongRVT2Time(wordAt(b, 4)); };
    // Each escape sequence starts a column at an offset scaled from a 577-pixel layout: at width
    // 577 the columns start at 100, 180, 300, 380 and 500, and at width 1154 at 200, 360, 600, 760
    // and 1000.
    std::string label =
        fmt::Fmt("%s\033p%il%s\033p%il%s", headerPath, w * 100 / 577, date(first), w * 180 / 577, time(first));
    label = fmt::Fmt("%s\033p%il%s\033p%il%s", label, w * 300 / 577, date(last), w * 380 / 577, time(last));
    return fmt::Fmt(running ? "%s\033p%ilrunning" : "%s\033p%ilstopped", label, w * 500 / 577);
}

int InsertProjectProperties(int panel, int control, int index, int value, const std::string& headerPath) {
    int top = 0, left = 0, height = 0, width = 0;
    ui::GetCtrlBoundingRect(panel, control, top, left, height, width);
    const std::optional<std::string> label = projectPropertiesLabel(headerPath, width);
    if (!label) return -1;
    ui::InsertListItem(panel, control, index, *label, value);
    return 0;
}

int GetProjectFromParent(const std::string& headerPath) {
    const std::optional<int32_t> count = readChildProjectCounter(headerPath);
    if (!count) return -1;
    const std::vector<int32_t> children = childrenWithData(headerPath, *count);
    if (children.empty()) return -1;
    // The rows hold only the children, each with its child number as item value; a child whose
    // first interval file has fewer than 8 bytes gets no row.
    const int chooser = ui::LoadPanel(0, kViewerResourceFile, kSubProjectChooserPanelId);
    if (chooser < 0) return -1;
    const LanguageState& lang = viewerState().languageState;
    ui::LocalizePanel(chooser, lang.languageFiles[static_cast<size_t>(lang.language)]);
    ui::ClearListCtrl(chooser, chooserpanel::kProjects);
    ui::DisplayPanel(chooser);
    const std::string base = fileio::headerBaseName(headerPath);
    for (int32_t n : children)
        InsertProjectProperties(chooser, chooserpanel::kProjects, -1, n, fmt::Fmt("%s_%i.hdr", base, n));
    int control = 0;
    int result = -1;
    // Any commit other than cancel reads the selected row's value, so a commit on the list chooses
    // like the choose button; a failed read, as on a list without rows, and any other event leave
    // -1.
    if (ui::GetUserEvent(chooser, {chooserpanel::kProjects, chooserpanel::kCancel, chooserpanel::kChoose}, control) ==
        ui::EVENT_COMMIT) {
        if (control == chooserpanel::kCancel)
            result = kChooserCancelled;
        else if (ui::GetCtrlVal(chooser, chooserpanel::kProjects, result) < 0)
            result = -1;
    }
    ui::DiscardPanel(chooser);
    return result;
}

}  // namespace viewer
