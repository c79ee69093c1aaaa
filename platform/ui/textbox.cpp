/*
 * Runs the text-box line operations on a control's list of lines. Each call goes through
 * withTextBox, which finds the control, rejects one whose kind is not TextBox and hands its lines
 * to a lambda whose status becomes the call's result. The calls that change lines pass true, so a
 * TextBoxLines change is asked for; the read-only calls pass nothing. Indexes are 0-based, and one
 * outside the lines gives UIE_INDEX_RANGE before anything is touched.
 */
#include "platform/ui/textbox.h"

#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

template <class Fn>
int withTextBox(int panel, int control, Fn fn, bool changes = false) {
    const auto isTextBox = [](CtrlKind k) { return k == CtrlKind::TextBox; };
    // The kind test and the change kind are fixed here, so the public calls below only pass their
    // lambda and say whether they change anything.
    return detail::withControlOfKind(panel, control, isTextBox, detail::changeIf(changes, ChangeKind::TextBoxLines),
                                     [&](detail::Txn&, Control& c) { return fn(c.lines); });
}

// Replace, delete and the reads accept 0 to size-1; insert also accepts size, so it does its own
// check.
bool inRange(const std::vector<std::string>& lines, int index) {
    return index >= 0 && index < static_cast<int>(lines.size());
}

}  // namespace

int ResetTextBox(int panel, int control, const std::string& text) {
    return withTextBox(
        panel, control,
        [&](std::vector<std::string>& lines) {
            // Each line feed ends a line, and text after the last feed becomes a final line:
            // "a\nb\n" gives "a","b", "a\n\nb" gives "a","","b", "\n" gives one empty line, and ""
            // gives none.
            lines.clear();
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            return UIE_NO_ERROR;
        },
        true);
}

int InsertTextBoxLine(int panel, int control, int index, const std::string& text) {
    return withTextBox(
        panel, control,
        [&](std::vector<std::string>& lines) {
            int n = static_cast<int>(lines.size());
            // -1 appends, so with 3 lines it becomes 3. Other negative values, and indexes past
            // the end, fail with nothing inserted.
            if (index == -1) index = n;
            if (index < 0 || index > n) return UIE_INDEX_RANGE;
            lines.insert(lines.begin() + index, text);
            return UIE_NO_ERROR;
        },
        true);
}

int ReplaceTextBoxLine(int panel, int control, int index, const std::string& text) {
    return withTextBox(
        panel, control,
        [&](std::vector<std::string>& lines) {
            if (!inRange(lines, index)) return UIE_INDEX_RANGE;
            lines[index] = text;
            return UIE_NO_ERROR;
        },
        true);
}

int DeleteTextBoxLine(int panel, int control, int index) {
    return withTextBox(
        panel, control,
        [&](std::vector<std::string>& lines) {
            if (!inRange(lines, index)) return UIE_INDEX_RANGE;
            lines.erase(lines.begin() + index);
            return UIE_NO_ERROR;
        },
        true);
}

int GetNumTextBoxLines(int panel, int control, int& count) {
    return withTextBox(panel, control, [&](std::vector<std::string>& lines) {
        count = static_cast<int>(lines.size());
        return UIE_NO_ERROR;
    });
}

int GetTextBoxLineLength(int panel, int control, int index, int& length) {
    return withTextBox(panel, control, [&](std::vector<std::string>& lines) {
        if (!inRange(lines, index)) return UIE_INDEX_RANGE;
        // The length is the byte size of the stored string.
        length = static_cast<int>(lines[index].size());
        return UIE_NO_ERROR;
    });
}

int GetTextBoxLine(int panel, int control, int index, std::string& text) {
    return withTextBox(panel, control, [&](std::vector<std::string>& lines) {
        if (!inRange(lines, index)) return UIE_INDEX_RANGE;
        text = lines[index];
        return UIE_NO_ERROR;
    });
}

}  // namespace ui
