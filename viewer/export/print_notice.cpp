#include "viewer/export/print_notice.h"

#include <string>
#include <utility>

#include "platform/ui/output.h"
#include "platform/ui/popup.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// The host's answer to a cancelled print dialog.
constexpr int kPrintCancelled = -1;

bool german() { return viewerState().languageState.language == 1; }

std::string printTitle() { return german() ? "Drucken" : "Print"; }

// Where the last print went without a printer, told once the print command
// has put its panel back as it was.
std::string& printedToFile() {
    static std::string path;
    return path;
}

}  // namespace

void installPrintNotice() {
    ui::SetPrintedToFileNotice([](const std::string& path) { printedToFile() = path; });
}

void reportPrintStatus(int status) {
    const std::string path = std::exchange(printedToFile(), std::string());
    if (status < 0 && status != kPrintCancelled)
        ui::MessagePopup(printTitle(),
                         german() ? "Der Ausdruck ist fehlgeschlagen: die Ausgabe lie\xDF sich nicht schreiben."
                                  : "The print failed: its output could not be written.");
    else if (status >= 0 && !path.empty())
        ui::MessagePopup(printTitle(), german()
                                           ? "Es ist kein Drucker eingerichtet. Der Ausdruck wurde in die Datei " +
                                                 path + " geschrieben."
                                           : "No printer is set up. The print was written to the file " + path + ".");
}

}  // namespace viewer
