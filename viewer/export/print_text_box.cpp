/*
 * Joins a text box's lines, each ended by a newline, into one buffer, prints it, and passes the
 * status to reportPrintStatus.
 */
#include "viewer/export/print_text_box.h"

#include <string>

#include "platform/ui/output.h"
#include "platform/ui/textbox.h"
#include "viewer/export/print_notice.h"

namespace viewer {

void PrintTextBox(int panel, int control) {
    int lines = 0;
    // If the line count cannot be read, nothing is printed and nothing is reported.
    if (ui::GetNumTextBoxLines(panel, control, lines) < 0) return;
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string line;
        ui::GetTextBoxLine(panel, control, i, line);
        text += line + "\n";
    }
    reportPrintStatus(ui::PrintTextBuffer(text, ""));
}

}  // namespace viewer
