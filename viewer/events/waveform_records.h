#pragma once
// A waveform event file as recordList items: one WaveformRecord per sample,
// (channels + 1) float32 words in host order: word 0 the sample index relative
// to the trigger sample, words 1..channels the channels' values at it.
#include <string>

#include "platform/list/list.h"
#include "shared/records.h"

namespace viewer {

// The most channels a waveform record may carry: the plot items a waveform
// analysis has (voltages and currents of three phases).
inline constexpr int kMaxWaveformChannels = 6;
// The highest sampling frequency a waveform file may give, Hz: the header's limit.
inline constexpr float kMaxSamplingFrequency = 1e6f;

enum class WaveformStatus {
    Loaded,
    Missing,  // no such file
    Damaged,  // head shorter than 32 bytes, unsound counts or sampling frequency, or fewer samples than it announces
};

struct WaveformLoad {
    WaveformStatus status = WaveformStatus::Missing;
    kd::WaveformEventHeader header;
    lst::ListType records;  // absent unless Loaded
};

// The records of a whole file; channel-major samples become one record per sample.
lst::ListType waveformRecordList(const kd::WaveformEventFile& file);

// Reads the file and builds its records. Channel counts above
// kMaxWaveformChannels and a sampling frequency that is not a number from 0 to
// kMaxSamplingFrequency count as damaged, and so does a file holding more than
// the samples its head announces (refused before they are read).
WaveformLoad readWaveformEvent(const std::string& path);

}  // namespace viewer
