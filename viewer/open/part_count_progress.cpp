/*
 * Shows a modal progress dialog while the records of a project's part files are counted, and gives
 * the counting a wait callback that moves its bar. The callback captures the object, so it must
 * not be used after the object is destroyed.
 */
#include "viewer/open/part_count_progress.h"

#include <string>

#include "platform/ui/event_pacer.h"
#include "platform/ui/progress.h"

namespace viewer {
namespace {

// Up to this many parts (half a second of pauses) the count shows no dialog.
constexpr size_t kPlainCountParts = 5;
constexpr int kModal = 1;
constexpr int kMarkerStyle = 0;

}  // namespace

PartCountProgress::PartCountProgress(size_t announcedParts, int language) : announced_(announcedParts) {
    if (announced_ <= kPlainCountParts) return;
    const std::string parts = std::to_string(announced_);
    if (language == 1)
        dialog_ = ui::CreateProgressDialog(
            "Projekt \xF6"
            "ffnen",
            "Die Datens\xE4tze der " + parts + " Teildateien werden gez\xE4hlt", kModal, kMarkerStyle, "");
    else
        dialog_ = ui::CreateProgressDialog("Opening the project", "Counting the records of " + parts + " part files",
                                           kModal, kMarkerStyle, "");
}

PartCountProgress::~PartCountProgress() {
    if (dialog_ > 0) ui::DiscardProgressDialog(dialog_);
}

ProbeWait PartCountProgress::wait() {
    if (dialog_ <= 0) return {};
    return [this](size_t counted, double seconds) {
        // With 40 announced parts and 10 counted the bar shows 25; announced_ is above 5 whenever
        // a dialog was created, so the division never meets zero.
        ui::UpdateProgressDialog(dialog_, static_cast<int>(counted * 100 / announced_));
        ui::DelayServingEvents(seconds);
    };
}

}  // namespace viewer
