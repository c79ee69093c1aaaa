#pragma once
// Storage planning: how long the periodic data files of a recording fit into
// the free space of the drive once the event data's saving limits are set
// aside.
#include <cstdint>
#include <string>

namespace agent {

inline constexpr int kIntervalRecordBytes = 1196;
inline constexpr int kHalfWaveRecordBytes = 320;
inline constexpr int kFrequencyRecordBytes = 84;
// Limit a switched-on kind of event data gets on every refresh.
inline constexpr int kDefaultSavingLimitMB = 50;

// Bytes of a disk size as megabytes of 1048576 bytes.
double megabytes(uint64_t bytes);

// Bytes per second of the periodic files: 5 x (84 f + 320 h) + 1196 / interval.
double storageByteRate(bool frequencyValues, bool halfWaveValues, double storageInterval);

// Whole hours that remaining megabytes (of 1000000 bytes here) last at the
// rate; 0 when nothing remains or the rate is not a positive number.
int fittingHours(double remainingMB, double bytesPerSecond);
// "%i days %i hours".
std::string fittingDurationText(int hours);
// Whole flicker intervals in those hours; 0 when the interval is not positive.
int fittingIntervals(int hours, int flickerInterval);

// saveFlags from the five switches and back: bit 0 half-wave values, 1
// frequency values, 2 waveform snapshots, 3 r.m.s. events, 4 signalling.
struct SaveSwitches {
    bool halfWave = false, frequency = false, sampling = false, rms = false, signalling = false;
};
int saveFlagsOf(const SaveSwitches& s);
SaveSwitches saveSwitchesOf(int saveFlags);

}  // namespace agent
