#pragma once
// The EN 50160 protocol shown on a new ENProtocolPanel: text box, lamps,
// bars with the 95 % line, and the report file.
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

// Writes a complete protocol into a loaded protocol panel.
void showENProtocol(int panel, const ENProtocol& protocol);

}  // namespace viewer
