/*
 * Holds at most one platform progress dialog per object. Open replaces any dialog still shown.
 * Update and cancelled pass through to the dialog's ProgressAsks and report true only on an answer
 * of 1.
 */
#include "viewer/panels/ui_progress.h"

namespace viewer {
namespace {
constexpr int kModal = 1;
constexpr int kMarkerStyle = 2;
}  // namespace

UiProgress::~UiProgress() { close(); }

void UiProgress::open(const std::string& title, const std::string& indicatorLabel, const std::string& cancelText) {
    close();
    dialog_ = ui::CreateProgressDialog(title, indicatorLabel, kModal, kMarkerStyle, cancelText);
    asks_ = ui::ProgressAsks(dialog_);
}

bool UiProgress::update(int percent) { return asks_.update(percent) == 1; }

bool UiProgress::cancelled() { return asks_.poll() == 1; }

void UiProgress::close() {
    // A handle of 0 means no dialog, so repeated close calls, and the destructor after close,
    // discard nothing further.
    if (dialog_ > 0) ui::DiscardProgressDialog(dialog_);
    dialog_ = 0;
    asks_ = {};
}

}  // namespace viewer
