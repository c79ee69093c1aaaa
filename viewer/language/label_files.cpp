/*
 * Builds label-file text from the resource tables and registers the English and German texts in
 * the UI under two paths in the program folder. labelFileOf goes through panels first, then each
 * control and its items, then each menu bar's menus depth-first. It writes one escaped line for
 * each non-empty text. registerViewerLabelFiles puts the English text at index 0 and
 * germanLabelFile's at index 1, matching the language index.
 */
#include "viewer/language/label_files.h"

#include "platform/fileio/paths.h"
#include "platform/ui/localize.h"
#include "viewer/panels/kdview_resources.h"

namespace viewer {
namespace {

// The label-file escapes: "\e" the escape character, "\n" a line feed, "\\".
std::string escaped(const std::string& text) {
    // Backslashes are doubled, so a backslash in the text reads back as itself and not as the
    // start of an "\e" or "\n" escape. Example: the label "a\b" becomes "a\\b".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\033')
            out += "\\e";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Each item's line comes before the lines of its sub-items. Nested items keep their bar's id. An
// item with an empty name writes no line, but its sub-items still do.
void addMenuItems(std::string& out, int bar, const std::vector<ui::MenuItemResource>& items) {
    for (const auto& item : items) {
        if (!item.name.empty())
            out += "menu " + std::to_string(bar) + " " + std::to_string(item.id) + " " + escaped(item.name) + "\n";
        addMenuItems(out, bar, item.items);
    }
}

}  // namespace

std::string labelFileOf(const ui::ResourceFile& resources) {
    std::string out;
    for (const auto& panel : resources.panels) {
        const std::string id = std::to_string(panel.id);
        if (!panel.title.empty()) out += "panel " + id + " " + escaped(panel.title) + "\n";
        for (const auto& c : panel.controls) {
            // An item line numbers the ring or list entry by its index from 0. So "item 3 7 2
            // Text" is the third entry of control 7 on panel 3.
            const std::string control = id + " " + std::to_string(c.number);
            if (!c.label.empty()) out += "control " + control + " " + escaped(c.label) + "\n";
            for (size_t i = 0; i < c.items.size(); ++i)
                if (!c.items[i].label.empty())
                    out += "item " + control + " " + std::to_string(i) + " " + escaped(c.items[i].label) + "\n";
        }
    }
    for (const auto& bar : resources.menuBars) addMenuItems(out, bar.id, bar.menus);
    return out;
}

std::string englishLabelFile() { return labelFileOf(kdviewResourceFile()); }

std::array<std::string, 2> languageFilePaths(const std::string& programFolder) {
    return {fileio::joinPath(programFolder, "deutsch.lwd"), fileio::joinPath(programFolder, "deutsch.lwl")};
}

void registerViewerLabelFiles(const std::array<std::string, 2>& paths) {
    ui::registerLabelFile(paths[0], englishLabelFile());
    ui::registerLabelFile(paths[1], germanLabelFile());
}

}  // namespace viewer
