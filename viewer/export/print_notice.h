#pragma once
// What the user is told about a print, in the viewer's language: where it
// went when no printer took it, and that it failed.
namespace viewer {

// Hands the platform the notice for a print written to a file instead of a
// printer. Called at start-up.
void installPrintNotice();

// After a print: a failure is shown; success and a cancelled print dialog
// say nothing.
void reportPrintStatus(int status);

}  // namespace viewer
