#pragma once
// The EN 50160 protocol shown on a new ENProtocolPanel: text box, lamps,
// bars with the 95 % line, and the report file.
#include <string>
#include <vector>

#include "viewer/en50160/en_protocol.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

// What the protocol reads of the viewer's state: recordList, Un, the
// language, the project path and its texts.
ENProtocolInput protocolInputOf(const ViewerState& s);

// Runs the protocol over recordList on a new protocol panel (its handle in
// enProtocolPanel). False when the panel cannot be loaded (nothing is
// evaluated) or the protocol had nothing to evaluate (its message said why;
// the panel is discarded again).
bool CalculateENFromBuffer();

// Writes a complete protocol into a loaded protocol panel: its bars named
// along the X axis in the language (0 English, 1 German), a failed bar's
// column framed in red.
void showENProtocol(int panel, const ENProtocol& protocol, int language);

// Where each criterion's bars stand on the chart and its short name there.
struct ENBarGroup {
    std::string name;
    double centre = 0;
};
std::vector<ENBarGroup> barGroups(const std::vector<ENVerdict>& verdicts, int language);

}  // namespace viewer
