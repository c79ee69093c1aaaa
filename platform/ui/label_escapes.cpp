/*
 * Parses list-item labels into runs of text, each carrying the column stop, alignment and colour
 * in effect; every escape ends the current run. labelIsWellFormed keeps only the status of a
 * parse, and plainLabel joins the runs' text but returns a malformed label unchanged.
 */
#include "platform/ui/label_escapes.h"

#include <cctype>

#include "platform/ui/status.h"

namespace ui {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int parseLabel(const std::string& label, std::vector<LabelRun>& runs) {
    runs.clear();
    LabelRun current;
    // Only the text is cleared, so the column, alignment and colour carry over into the next run
    // until another escape changes them.
    auto flush = [&](bool always) {
        if (always || !current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    size_t i = 0;
    while (i < label.size()) {
        if (label[i] != '\033') {
            current.text += label[i++];
            continue;
        }
        // An escape character at the very end of the label is malformed.
        if (i + 1 >= label.size()) return UIE_BAD_FORMAT;
        if (label[i + 1] == 'p') {
            size_t j = i + 2;
            int px = 0;
            size_t digits = 0;
            // Reads at most six digits, so a seventh digit then fails the 'l' or 'c' check;
            // "\033p120l" gives column 120, left aligned.
            while (j < label.size() && std::isdigit(static_cast<unsigned char>(label[j])) && digits < 6) {
                px = px * 10 + (label[j] - '0');
                ++j;
                ++digits;
            }
            if (digits == 0 || j >= label.size() || (label[j] != 'l' && label[j] != 'c')) return UIE_BAD_FORMAT;
            flush(false);
            current.column = px;
            current.align = label[j];
            i = j + 1;
        } else if (label.compare(i + 1, 2, "fg") == 0) {
            // The escape is nine characters: the escape character, "fg" and six colour characters.
            // Blanks are skipped only before the first digit, so "  ff00" gives 0xff00, while a
            // blank after a digit is malformed.
            if (i + 9 > label.size()) return UIE_BAD_FORMAT;
            int color = 0;
            bool seenDigit = false;
            for (size_t k = i + 3; k < i + 9; ++k) {
                if (label[k] == ' ' && !seenDigit) continue;
                int d = hexDigit(label[k]);
                if (d < 0) return UIE_BAD_FORMAT;
                seenDigit = true;
                color = color * 16 + d;
            }
            flush(false);
            current.color = color;
            i += 9;
        } else {
            return UIE_BAD_FORMAT;
        }
    }
    // An empty label still yields one empty run, so a successful parse never returns an empty
    // list.
    flush(runs.empty());
    return UIE_NO_ERROR;
}

bool labelIsWellFormed(const std::string& label) {
    std::vector<LabelRun> runs;
    return parseLabel(label, runs) == UIE_NO_ERROR;
}

std::string plainLabel(const std::string& label) {
    std::vector<LabelRun> runs;
    if (parseLabel(label, runs) != UIE_NO_ERROR) return label;
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

}  // namespace ui
