// The script panel: the formula the start sends to the analyzer.
#include <string>

#include "agent/dialogs/dialog_callbacks.h"
#include "agent/panels/app_panels.h"
#include "agent/recording/instrument_config.h"
#include "agent/state/app_state.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/textbox.h"

namespace agent {

int ScriptOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (setupRefusedWhileRecording()) return 0;
    // Every line of the text box ends with its line feed, as the formula
    // command expects: the last one gives way to the closing quote.
    int lines = 0;
    ui::GetNumTextBoxLines(panel, script::kFormula, lines);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string line;
        ui::GetTextBoxLine(panel, script::kFormula, i, line);
        text += line;
        text += '\n';
    }
    if (text.size() > static_cast<size_t>(script::kMaxFormula)) text.resize(script::kMaxFormula);
    formula = text;
    ui::HidePanel(panel);
    return 0;
}

}  // namespace agent
