#pragma once
// What the user is told about a print, in the viewer's language: where it
// went when no printer took it, and that it failed.
namespace viewer {

// Takes the platform's notice of a print written to a file instead of a
// printer, for reportPrintStatus to tell. Called at start-up.
void installPrintNotice();

// After a print, once the command has put its panel back: a failure is
// shown, and where the file went when no printer took it; a print on a
// printer and a cancelled print dialog say nothing.
void reportPrintStatus(int status);

}  // namespace viewer
