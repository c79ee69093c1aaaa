/*
 * Applies label files to panels and menu bars. load takes the text from the registered contents
 * first, or else from disk, and parses all of it into Entry records before the model is touched,
 * so a bad line returns an error and nothing is applied. The matching entries are then applied
 * under one Txn, keyed by the panel's or bar's resource id rather than by its handle. Every
 * outcome, success or failure, is appended to a call log by record. The registry and the log live
 * in a static Store with its own mutex, separate from the model lock.
 */
#include "platform/ui/localize.h"

#include <cctype>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

// control holds the control number for control and item lines and the item id for menu lines;
// index is used only by item lines.
struct Entry {
    std::string kind;
    int id = 0, control = 0, index = 0;
    std::string text;
};

// files is keyed by the lowercased name, and calls grows until clearLocalizeCalls empties it.
struct Store {
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::vector<LocalizeCall> calls;
};

Store& store() {
    static Store s;
    return s;
}

std::string lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A backslash that ends the line has nothing to escape and fails.
        if (++i >= in.size()) return false;
        switch (in[i]) {
        case 'e':
            out += '\033';
            break;
        case 'n':
            out += '\n';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

int readContents(const std::string& file, std::string& contents) {
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        auto it = s.files.find(lower(file));
        if (it != s.files.end()) {
            contents = it->second;
            return UIE_NO_ERROR;
        }
    }
    // A name starting with '/' is used as it is, and any other name is joined to the program
    // folder. Unlike the registry lookup, the disk path keeps the name's case.
    std::string path = !file.empty() && file[0] == '/' ? file : fileio::joinPath(fileio::programFolder(), file);
    std::vector<unsigned char> bytes;
    if (!fileio::ReadWholeFile(path, bytes)) return UIE_FILE_ERROR;
    contents.assign(bytes.begin(), bytes.end());
    return UIE_NO_ERROR;
}

int parse(const std::string& contents, std::vector<Entry>& entries) {
    std::istringstream in(contents);
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        fields >> e.kind >> e.id;
        // Counts the numbers that follow the resource id: 0 for panel, 1 for control or menu, 2
        // for item. An unknown kind gives -1. "item 5 3 2 Hello" gives id 5, control 3, index 2
        // and the text "Hello".
        int numbers = e.kind == "panel" ? 0 : e.kind == "item" ? 2 : (e.kind == "control" || e.kind == "menu") ? 1 : -1;
        if (numbers < 0 || fields.fail()) return UIE_BAD_FORMAT;
        if (numbers >= 1) fields >> e.control;
        if (numbers == 2) fields >> e.index;
        // Exactly one space must follow the last number, so a line that ends there is refused. Any
        // further spaces stay in the text: "panel 5  X" gives the title " X".
        if (fields.fail() || fields.get() != ' ') return UIE_BAD_FORMAT;
        std::string rest;
        std::getline(fields, rest);
        if (!unescape(rest, e.text)) return UIE_BAD_FORMAT;
        entries.push_back(std::move(e));
    }
    return UIE_NO_ERROR;
}

int load(const std::string& file, std::vector<Entry>& entries) {
    std::string contents;
    int status = readContents(file, contents);
    // A read error returns without parsing, and entries stays empty for the caller.
    return status < 0 ? status : parse(contents, entries);
}

// Returns status so that each exit can log and return in one statement.
int record(bool menuBar, int handle, const std::string& file, int status) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.calls.push_back({menuBar, handle, file, status});
    return status;
}

}  // namespace

int LocalizePanel(int panel, const std::string& file) {
    std::vector<Entry> entries;
    // The file is read and parsed before the Txn, so file I/O never holds the model lock.
    int status = load(file, entries);
    if (status < 0) return record(false, panel, file, status);
    detail::Txn t;
    Panel* p = t.panel(panel);
    if (!p) return record(false, panel, file, UIE_BAD_HANDLE);
    for (const auto& e : entries) {
        if (e.id != p->resourceId) continue;
        if (e.kind == "panel") p->title = e.text;
        auto it = p->controls.find(e.control);
        if (it == p->controls.end()) continue;
        if (e.kind == "control") it->second.label = e.text;
        // By the resource item an item shows, not by position: a list the
        // program rebuilt or relabelled keeps the labels it was given.
        if (e.kind == "item")
            for (ListItem& item : it->second.items)
                if (item.resourceItem >= 0 && item.resourceItem == e.index) item.label = e.text;
    }
    // Announced whether or not any entry matched.
    t.changed(ChangeKind::PanelAttribute, panel);
    return record(false, panel, file, UIE_NO_ERROR);
}

int LocalizeMenuBar(int menuBar, const std::string& file) {
    std::vector<Entry> entries;
    int status = load(file, entries);
    if (status < 0) return record(true, menuBar, file, status);
    detail::Txn t;
    MenuBar* bar = t.menuBar(menuBar);
    if (!bar) return record(true, menuBar, file, UIE_BAD_HANDLE);
    for (const auto& e : entries)
        if (e.kind == "menu" && e.id == bar->resourceId)
            for (auto& item : bar->items)
                if (item.id == e.control) item.name = e.text;
    t.changed(ChangeKind::MenuItem, menuBar);
    return record(true, menuBar, file, UIE_NO_ERROR);
}

void registerLabelFile(const std::string& name, const std::string& contents) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Registering a name again, in any case, replaces the earlier contents.
    s.files[lower(name)] = contents;
}

void unregisterLabelFiles() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Later lookups fall back to disk.
    s.files.clear();
}

std::vector<LocalizeCall> localizeCalls() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Returns a copy, so the caller reads it without the lock.
    return s.calls;
}

void clearLocalizeCalls() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
}

}  // namespace ui
