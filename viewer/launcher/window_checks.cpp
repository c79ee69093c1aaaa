/*
 * Decides whether an analysis may start on the chosen window. checkWindow runs its checks in a
 * fixed order and returns the first verdict that applies, using recordLimit for the per-kind span
 * limit. acceptWindow turns that verdict into a message or a question and into the go-on decision.
 * The caller is expected to fill WindowCheckInput from the current window and hand checkWindow's
 * result to acceptWindow.
 */
#include "viewer/launcher/window_checks.h"

#include "platform/ui/popup.h"
#include "viewer/prepare/analysis_kind.h"

namespace viewer {

// A zero result switches the span check in checkWindow off for that kind.
int32_t recordLimit(int kind) {
    switch (kind) {
    case AnalysisHarmonics:
        return 62500;
    case AnalysisUnbalance:
        return 420000;
    case AnalysisFlicker:
        return 200000;
    default:
        return 0;
    }
}

WindowVerdict checkWindow(const WindowCheckInput& in) {
    // Waveform-event and signalling kinds skip only the logger time check; every later check still
    // applies to them.
    const bool eventKind = in.kind == AnalysisWaveformEvents || in.kind == AnalysisSignalling;
    if (!eventKind && in.projectSource > 1 && in.rangeSeconds > kLoggerWindowSeconds && in.viewedInPlace != 0 &&
        in.single == 0)
        return WindowVerdict::LoggerInPlace;
    // Only reached when the logger check has passed, so a logger window over the time limit
    // reports LoggerInPlace even if both cursors share one record.
    if (in.rangeStartRecord == in.rangeEndRecord) return WindowVerdict::SameRecord;
    if (in.kind == AnalysisEN50160 && in.rangeSeconds < kENWindowSeconds) return WindowVerdict::TooShortForEN;
    const int32_t limit = recordLimit(in.kind);
    // The difference is taken in 64 bits so two extreme int32 record numbers cannot overflow.
    // Example for harmonics: start 100, end 62700 gives 62600 > 62500, so AskMemory. With the
    // single switch set, the span is never checked.
    if (limit > 0 && in.single == 0 && int64_t{in.rangeEndRecord} - in.rangeStartRecord > limit)
        return WindowVerdict::AskMemory;
    return WindowVerdict::Accepted;
}

bool acceptWindow(WindowVerdict verdict) {
    switch (verdict) {
    case WindowVerdict::Accepted:
        return true;
    case WindowVerdict::LoggerInPlace:
        ui::MessagePopup("Warning",
                         "You are not able to analyse values over more than 10 minutes from the MRL5.\n"
                         "Change the limits or create a sub-project to analyse more data.");
        return false;
    case WindowVerdict::SameRecord:
        ui::MessagePopup("Error", "The limits must be different");
        return false;
    case WindowVerdict::TooShortForEN:
        ui::MessagePopup("Not enough data",
                         "The measurement duration didn't exceed 8 hours.It is impossible to analyse data");
        return false;
    case WindowVerdict::AskMemory:
        // Only a return of 1 from the two-button question lets the start go on; any other answer,
        // Esc included, stops it.
        return ui::GenericMessagePopup(kMemoryTitle, kMemoryText, kMemoryContinue, kMemoryChange) == 1;
    }
    // Reached only by a value outside the enum's listed verdicts, which is refused.
    return false;
}

}  // namespace viewer
