#pragma once
// The progress dialog. The host shows it; an update or poll handles only the
// dialog's own cancel button (never other callbacks or timer ticks) and
// reports a press, which stays pressed until the dialog is discarded.
#include <string>

namespace ui {

// An empty cancelText gives a dialog without a cancel button. Returns a handle > 0.
int CreateProgressDialog(const std::string& title, const std::string& indicatorLabel, int modal, int markerStyle,
                         const std::string& cancelText);
// percent is clamped to 0..100. Returns 1 once cancelled, 0 otherwise, negative for a bad handle.
int UpdateProgressDialog(int dialog, int percent, int autoRedraw = 0);
// The cancel state without a new percentage.
int PollProgressDialog(int dialog);
int DiscardProgressDialog(int dialog);

}  // namespace ui
