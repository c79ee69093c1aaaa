/*
 * Loads one kept event file and builds what the main graph needs: curve points on a time axis
 * where the event's first half-wave sits at t = 0, the X range, the threshold band in volts, the
 * title, the legend rows and a list of DipCurveRecord items. A missing or unreadable file returns
 * a view with found false and nothing else set.
 */
#include "viewer/dips/dip_view.h"

#include <algorithm>

#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "shared/time_text.h"
#include "viewer/dips/dip_swell_file.h"

namespace viewer {
namespace {

DipCurveRecord pointOf(const Triplet& t, size_t index, int pre) {
    // The signed cast keeps index - pre + 1 from wrapping. With pre 100, history index 0 lies at
    // -0.99 s and index 99, the event's first half-wave, at 0 s; with pre 0 the first event
    // triplet gets 0.01 s.
    const float time = 0.01f * static_cast<float>(static_cast<int64_t>(index) - pre + 1);
    return DipCurveRecord{time, t.u[0], t.u[1], t.u[2]};
}

}  // namespace

DipView ViewDips(const std::string& projectPath, int n, int pre, int post, bool isDip, float referenceVoltage,
                 float dipThreshold) {
    DipView view;
    DipSwellEvent event;
    if (!readDipSwellFile(DipSwellFileName(fileio::headerBaseName(projectPath), n, isDip), event)) return view;
    view.found = true;
    pre = std::clamp(pre, 0, static_cast<int>(kDipHistoryTriplets));
    post = std::max(post, 0);
    const auto count = static_cast<int64_t>(event.events.size());

    for (size_t i = kDipHistoryTriplets - static_cast<size_t>(pre); i < kDipHistoryTriplets; ++i)
        view.points.push_back(pointOf(event.history[i], view.points.size(), pre));
    for (const Triplet& t : event.events) view.points.push_back(pointOf(t, view.points.size(), pre));
    if (post >= 1 && event.trailing) view.points.push_back(pointOf(*event.trailing, view.points.size(), pre));

    // Example: pre 100, 15 event triplets and post 5 give -0.99 to 0.20 s; the trailing triplet is
    // plotted only when post is at least 1.
    view.xMin = 0.01 * (1 - pre);
    view.xMax = 0.01 * static_cast<double>(count + post);
    if (isDip) {
        // A threshold of 90 % with Un 230 V gives a dip band of 207 to 209.07 V and a swell band
        // of 250.47 to 253 V, mirrored about Un.
        const float level = dipThreshold * referenceVoltage / 100.0f;
        view.bandLow = level;
        view.bandHigh = static_cast<float>(1.01 * static_cast<double>(level));
    } else {
        const float level = (200.0f - dipThreshold) * referenceVoltage / 100.0f;
        view.bandLow = static_cast<float>(0.99 * static_cast<double>(level));
        view.bandHigh = level;
    }
    view.title = fmt::Fmt(isDip ? "Voltage dip:         %s   %s:%i[w3p0]    Duration %f ms"
                                : "Voltage swell:       %s   %s:%i[w3p0]    Duration %f ms",
                          kd::LongRVT2Date(event.head.date, kd::kViewerDateSeparator),
                          kd::LongRVT2Time(event.head.time), 10 * event.head.halfWaveNumber, event.head.duration);
    for (int p = 0; p < 3; ++p)
        view.legendRows.push_back(fmt::Fmt("\033fg%x[w6]Uhw Phase %i", kPhaseColours[p], p + 1));
    view.recordList = lst::ListCreate(kDipCurveRecordSize);
    for (const DipCurveRecord& r : view.points) lst::ListInsert(view.recordList, r);
    return view;
}

}  // namespace viewer
