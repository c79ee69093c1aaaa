/*
 * Wraps one modal progress dialog. Opening replaces any dialog already open, update and cancelled
 * report whether the user pressed cancel, and close or destruction discards the dialog.
 */
#include "viewer/prepare/ui_progress.h"

#include "platform/ui/progress.h"

namespace viewer {
namespace {
constexpr int kModal = 1;
constexpr int kMarkerStyle = 2;
}  // namespace

UiProgress::~UiProgress() { close(); }

void UiProgress::open(const std::string& title, const std::string& indicatorLabel, const std::string& cancelText) {
    close();
    dialog_ = ui::CreateProgressDialog(title, indicatorLabel, kModal, kMarkerStyle, cancelText);
}

// Without an open dialog (handle 0 or below), neither update nor cancelled ever reports a cancel.
bool UiProgress::update(int percent) { return dialog_ > 0 && ui::UpdateProgressDialog(dialog_, percent, 0) == 1; }

bool UiProgress::cancelled() { return dialog_ > 0 && ui::PollProgressDialog(dialog_) == 1; }

void UiProgress::close() {
    if (dialog_ > 0) ui::DiscardProgressDialog(dialog_);
    dialog_ = 0;
}

}  // namespace viewer
