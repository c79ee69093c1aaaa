/*
 * Turns the analyzer's binary status reply into numbers, derives from it the sample indexes around
 * a trigger, and builds the query that fetches them. decodeSnapshotStatus fills the SnapshotStatus
 * that snapshotWindow reads, and the window's first and last indexes feed sampleQuery; none of
 * them touches the session.
 */
#include "agent/recording/waveform_snapshot_window.h"

#include <cmath>
#include <limits>

#include "platform/fmt/fmt.h"
#include "shared/byte_order.h"

namespace agent {
namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

bool fits32(int64_t v) { return v >= kInt32Min && v <= kInt32Max; }

// Truncates towards zero; false when x is not finite or leaves 32 bits.
bool truncate32(float x, int64_t& out) {
    if (!std::isfinite(x)) return false;
    const float t = std::trunc(x);
    if (t < static_cast<float>(kInt32Min) || t >= static_cast<float>(kInt32Max)) return false;
    out = static_cast<int64_t>(t);
    return true;
}

}  // namespace

bool decodeSnapshotStatus(std::span<const uint8_t> in, SnapshotStatus& s) {
    // The six words lie at offsets 0 to 20; the 25th byte, the completion answer, is not read.
    if (in.size() != kSnapshotStatusSize) return false;
    const uint8_t* p = in.data();
    s.sbtr = kd::getI32(p);
    s.satr = kd::getI32(p + 4);
    s.sctt = kd::getI32(p + 8);
    s.gfrq = kd::getF32(p + 12);
    s.smpl = kd::getF32(p + 16);
    s.sctc = kd::getI32(p + 20);
    return true;
}

SnapshotWindow snapshotWindow(const SnapshotStatus& s, int32_t triggerSctc, int32_t preTrigger, int32_t postTrigger) {
    SnapshotWindow w;
    const int64_t distance = int64_t{triggerSctc} - s.sctt;
    const int64_t k = triggerSctc <= s.sctt ? distance : (distance - 2) ^ 30;
    if (!fits32(k)) return w;

    // The analyzer's own arithmetic is single precision.
    int64_t base = 0, perCycle = 0;
    // With gfrq 5000, smpl 1 and k -2, base is -10000 and perCycle is 1000 samples per 200-ms
    // cycle. Then preTrigger -3 and postTrigger 2 give first -13000 and last -8000, and an sbtr of
    // 12000 clips first to -12000.
    if (!truncate32(s.gfrq / s.smpl * static_cast<float>(k), base)) return w;
    if (!truncate32(s.gfrq / 5.0f, perCycle)) return w;

    int64_t first = base + perCycle * preTrigger;
    int64_t last = base + perCycle * postTrigger;
    // Clipping can push first past last, which empty() then reports as a window with nothing to
    // fetch.
    if (first < -int64_t{s.sbtr}) first = -int64_t{s.sbtr};
    if (last > s.satr) last = s.satr;
    // Every index goes into a 32-bit query field or head word.
    if (!fits32(first) || !fits32(last) || !fits32(first - base) || !fits32(last - base)) return w;

    w.sound = true;
    w.base = base;
    w.first = first;
    w.last = last;
    return w;
}

SampleQuery sampleQuery(int waveformChannels, int64_t first, int64_t last) {
    const long long a = first, b = last;
    // Every part of a query repeats the same range. Any other value gives 0 channels and an empty
    // command, so the caller fetches nothing.
    switch (waveformChannels) {
    case 1:
        return {3, fmt::Fmt("WAVE1? 5,(%i:%i);WAVE2? 5,(%i:%i);WAVE3? 5,(%i:%i)\n", a, b, a, b, a, b)};
    case 2:
        return {3, fmt::Fmt("WAVE1? 4,(%i:%i);WAVE2? 4,(%i:%i);WAVE3? 4,(%i:%i)\n", a, b, a, b, a, b)};
    case 3:
        return {6, fmt::Fmt("WAVE1? 5,(%i:%i);WAVE2? 5,(%i:%i);WAVE3? 5,(%i:%i);"
                            "WAVE1? 4,(%i:%i);WAVE2? 4,(%i:%i);WAVE3? 4,(%i:%i)\n",
                            a, b, a, b, a, b, a, b, a, b, a, b)};
    default:
        return {};
    }
}

}  // namespace agent
