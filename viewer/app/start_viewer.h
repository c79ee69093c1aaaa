#pragma once
// The viewer's start-up: resources, label files and callbacks registered,
// the start-up panels and menu bars loaded into their handles, the language
// read from "kd_ini.bin", every panel localised, the main window shown and
// the project selection offered once.
namespace viewer {

// Binds the callback names of the resource tables that the start-up and the
// project opening serve (and the hooks of the views built later).
void registerViewerCallbacks();

// 0 once the main window shows (after the project selection), -1 when a
// start-up panel or the context menu bar cannot be loaded (nothing is shown).
// The resource tables are registered unless "kdview.uir" already is.
int startViewer();

// startViewer, then the event loop until a quit: 0, or -1 as startViewer.
int runViewer();

}  // namespace viewer
