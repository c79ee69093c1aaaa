/*
 * Writes the first and last record times and the slider range into the harmonics or vector result
 * panel after a preparation. The kind only selects whose control ids are used: harmonics uses the
 * harmonics panel's, and every other kind uses the vector panel's. The times and the record count
 * come from listTimes over the record list.
 */
#include "viewer/launcher/result_panel_times.h"

#include <string>

#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "shared/time_text.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/list_times.h"

namespace viewer {
namespace {

std::string stampText(const std::optional<RecordStamp>& s) {
    // A list without that record shows an empty text and not a date.
    if (!s) return "";
    return fmt::Fmt("%s %s", kd::LongRVT2Date(s->date, '-'), kd::LongRVT2Time(s->time));
}

}  // namespace

void showRecordTimes(int kind, int panel, const lst::ListType& recordList) {
    const bool harmonics = kind == AnalysisHarmonics;
    const int first = harmonics ? harmonicspanel::kFirstTime : vectorpanel::kFirstTime;
    const int last = harmonics ? harmonicspanel::kLastTime : vectorpanel::kLastTime;
    const int slider = harmonics ? harmonicspanel::kSlider : vectorpanel::kSlider;
    const ListTimes times = listTimes(recordList);
    ui::SetCtrlVal(panel, first, stampText(times.first));
    ui::SetCtrlVal(panel, last, stampText(times.last));
    // The views show the record at value + 1, so 0..count - 1 reaches every record.
    const int top = times.count > 1 ? static_cast<int>(times.count) - 1 : 0;
    ui::SetCtrlAttribute(panel, slider, ui::ATTR_MIN_VALUE, 0);
    ui::SetCtrlAttribute(panel, slider, ui::ATTR_MAX_VALUE, top);
}

}  // namespace viewer
