/*
 * Keeps registered resource files in one process-wide map guarded by a mutex and keyed by the
 * lower-cased file name, so registration, lookup and removal all ignore case. Lookups copy a panel
 * or menu bar out while holding the lock and report an unknown file apart from an unknown id.
 * controlFromResource turns one declared control into its starting state, fitting the initial
 * value to the control's data type.
 */
#include "platform/ui/resources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/ui/status.h"

namespace ui {
namespace {

std::string lower(std::string s) {
    // Going through unsigned char keeps std::tolower defined for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Store {
    std::mutex mutex;
    std::map<std::string, ResourceFile> files;  // by lower-case name
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

// Any value outside the listed kinds, such as one cast from a stray int, falls through to "?".
const char* kindName(CtrlKind kind) {
    switch (kind) {
    case CtrlKind::Numeric:
        return "numeric";
    case CtrlKind::String:
        return "string";
    case CtrlKind::TextMessage:
        return "text message";
    case CtrlKind::TextBox:
        return "text box";
    case CtrlKind::CommandButton:
        return "command button";
    case CtrlKind::Toggle:
        return "toggle";
    case CtrlKind::BinarySwitch:
        return "binary switch";
    case CtrlKind::Led:
        return "LED";
    case CtrlKind::Ring:
        return "ring";
    case CtrlKind::ListBox:
        return "list box";
    case CtrlKind::Checklist:
        return "checklist";
    case CtrlKind::Slider:
        return "slider";
    case CtrlKind::Picture:
        return "picture";
    case CtrlKind::Timer:
        return "timer";
    case CtrlKind::Canvas:
        return "canvas";
    case CtrlKind::Graph:
        return "graph";
    case CtrlKind::Tab:
        return "tab";
    }
    return "?";
}

void registerResourceFile(const std::string& name, ResourceFile file) {
    std::lock_guard lock(store().mutex);
    // "Panels.UIR" and "panels.uir" share one slot, so registering either replaces the other's
    // whole file.
    store().files[lower(name)] = std::move(file);
}

void removePanelResource(const std::string& file, int id) {
    std::lock_guard lock(store().mutex);
    auto it = store().files.find(lower(file));
    if (it == store().files.end()) return;
    auto& panels = it->second.panels;
    // Erase-remove drops every panel with this id; an unknown file or id leaves the store as it
    // was.
    panels.erase(std::remove_if(panels.begin(), panels.end(), [&](auto& p) { return p.id == id; }), panels.end());
}

void unregisterResourceFiles() {
    std::lock_guard lock(store().mutex);
    store().files.clear();
}

int findPanelResource(const std::string& file, int id, PanelResource& out) {
    std::lock_guard lock(store().mutex);
    auto it = store().files.find(lower(file));
    if (it == store().files.end()) return UIE_FILE_NOT_FOUND;
    // Only the first panel with a matching id can be found if a table lists one id twice.
    for (const auto& p : it->second.panels)
        if (p.id == id) {
            out = p;
            return UIE_NO_ERROR;
        }
    return UIE_RESOURCE_NOT_FOUND;
}

int findMenuBarResource(const std::string& file, int id, MenuBarResource& out) {
    std::lock_guard lock(store().mutex);
    auto it = store().files.find(lower(file));
    if (it == store().files.end()) return UIE_FILE_NOT_FOUND;
    for (const auto& m : it->second.menuBars)
        if (m.id == id) {
            out = m;
            return UIE_NO_ERROR;
        }
    return UIE_RESOURCE_NOT_FOUND;
}

Control controlFromResource(const ControlResource& r) {
    Control c;
    c.number = r.number;
    c.kind = r.kind;
    c.type = r.type;
    c.label = r.label;
    c.callback = r.callback;
    c.min = r.min;
    c.max = r.max;
    c.maxLength = r.maxLength;
    c.dimmed = r.dimmed;
    c.visible = r.visible;
    c.rect = r.rect;
    c.timer.interval = r.interval;
    c.timer.enabled = r.enabled;
    c.precision = r.precision;
    c.fixedWidth = r.fixedWidth;
    c.onColor = r.onColor;
    c.offColor = r.offColor;
    // Out-of-range counts are pulled in: 7 cursors give 4, and -1 gives 0.
    c.graph.numCursors = std::clamp(r.cursors, 0, 4);
    // Every cursor slot snaps, including any beyond numCursors.
    if (r.snapCursors)
        for (auto& cursor : c.graph.cursors) cursor.mode = CursorMode::SnapToPoint;
    bool isText = r.kind == CtrlKind::String || r.kind == CtrlKind::TextMessage;
    // String and text message controls always hold strings, whatever type the table declares.
    if (isText) c.type = DataType::String;
    // A string control without a string initial value starts empty; a double control declared with
    // int 3 starts at 3.0; anything else is copied as given.
    if (c.type == DataType::String && !std::holds_alternative<std::string>(r.initial))
        c.value = std::string();
    else if (c.type == DataType::Double && std::holds_alternative<int>(r.initial))
        c.value = static_cast<double>(std::get<int>(r.initial));
    else
        c.value = r.initial;
    for (size_t i = 0; i < r.items.size(); ++i)
        c.items.push_back({r.items[i].label, r.items[i].value, false, static_cast<int>(i)});
    // With three items an initialIndex of 5 becomes 2 and -1 becomes 0; a control without items
    // keeps its default index.
    if (!c.items.empty()) c.index = std::clamp(r.initialIndex, 0, static_cast<int>(c.items.size()) - 1);
    // Runs after the value step and overrides it: a text box's string initial becomes its first
    // line, an empty string gives no lines, and its value is reset to 0.
    if (r.kind == CtrlKind::TextBox && std::holds_alternative<std::string>(r.initial)) {
        c.value = 0;
        if (!std::get<std::string>(r.initial).empty()) c.lines.push_back(std::get<std::string>(r.initial));
    }
    return c;
}

}  // namespace ui
