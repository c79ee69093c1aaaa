#pragma once
// The agent program: its panels, the start-up, the main window, its menus and
// timer, and the end of the program.
#include <string>

#include "agent/params/agent_params.h"

namespace agent {

// Registers the resources of "kdagent.uir" and every callback, loads the
// panels, restores "default.par", removes "buffer.tst", resets the run state
// and shows the main window with the start panel on top. 0, or -1 when a
// panel cannot be loaded (nothing is shown then).
int startAgent();
// After the event loop: waits for a worker that a closing main window let go,
// then discards the panels.
void finishAgent();
// startAgent, the event loop until the program ends, finishAgent. Returns -1
// when the start failed, else the code the loop ended with (1 after Quit).
int runAgent();

// Binds every callback name of the resource file.
void registerAgentCallbacks();
// Loads the fifteen panels and the tab sheets into their handles; 0, or -1
// (with none kept) when one cannot be loaded.
int loadAgentPanels();
void discardAgentPanels();

// The run state and the start panel's modes as at start-up.
void InitialSettings();

// mode 1 saves the panel's state into the file; mode 0 recalls it when the
// file exists and otherwise gives the panel its default values.
int SaveRecallPanel(int mode, int panel, const std::string& fileName);

// The remaining short-term and long-term flicker intervals in the main window.
void display_time(long shortSeconds, long longSeconds);

}  // namespace agent
