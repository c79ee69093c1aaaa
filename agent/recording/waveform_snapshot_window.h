#pragma once
// The pure parts of a waveform snapshot: the analyzer's status reply, the
// sample window around the trigger and the sample query.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace agent {

// The reply to "SACT;SBTR?;SATR?;SCTT?;GFRQ?;SMPL?;SCTC?;*OPC?": six words and
// the completion byte.
inline constexpr size_t kSnapshotStatusSize = 25;

struct SnapshotStatus {
    int32_t sbtr = 0;  // samples available before index 0
    int32_t satr = 0;  // samples available after index 0
    int32_t sctt = 0;  // the analyzer's cycle count at index 0
    float gfrq = 0;    // sampling frequency, Hz
    float smpl = 0;
    int32_t sctc = 0;  // not used
};

// False unless in holds exactly the reply's 25 bytes.
bool decodeSnapshotStatus(std::span<const uint8_t> in, SnapshotStatus& s);

struct SnapshotWindow {
    bool sound = false;  // false: the reply gives no usable window
    int64_t base = 0;    // sample index of the triggering cycle
    int64_t first = 0;   // first and last sample index to fetch, clipped
    int64_t last = 0;
    bool empty() const { return !(first < last); }
    int64_t samplesPerChannel() const { return last - first + 1; }
};

// The window for a trigger in the cycle whose SCTC word is triggerSctc, with
// preTrigger (0 or negative) and postTrigger in 200-ms cycles. Not sound when
// the reply's numbers give no finite window whose indexes fit 32 bits.
SnapshotWindow snapshotWindow(const SnapshotStatus& s, int32_t triggerSctc, int32_t preTrigger, int32_t postTrigger);

// The sample query for waveformChannels (1 voltages, 2 currents, 3 both) and
// its channel count (3 or 6); 0 channels for any other value.
struct SampleQuery {
    int channels = 0;
    std::string command;
};
SampleQuery sampleQuery(int waveformChannels, int64_t first, int64_t last);

}  // namespace agent
