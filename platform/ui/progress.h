#pragma once
// The progress dialog. The host shows it; an update or poll handles only the
// dialog's own cancel button (never other callbacks or timer ticks) and
// reports a press, which stays pressed until the dialog is discarded.
//
// Work asks at every record, millions of times, so an ask reaches the host at
// the rule of the host's pacer only (Host::progressPacing); the asks between
// cost about an atomic load and answer with the press seen so far.
#include <memory>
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

// For hosts, on the UI thread: the user pressed the dialog's cancel button
// (a dialog without one ignores it). The next ask reports it.
void PressProgressCancel(int dialog);

struct ProgressDialogState;

// One open dialog's asks without looking its handle up each time: the same
// answers as UpdateProgressDialog and PollProgressDialog on that handle
// (negative once the dialog is discarded, or when there is none).
class ProgressAsks {
public:
    ProgressAsks() = default;
    explicit ProgressAsks(int dialog);
    int update(int percent);
    int poll();

private:
    std::shared_ptr<ProgressDialogState> state_;
};

}  // namespace ui
