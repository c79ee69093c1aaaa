#pragma once
// The project header (<base>.hdr): counters, the parameters at the start, the
// condition labels and the two trigger tables. Variable length, little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"
#include "shared/trigger_condition.h"

namespace kd {

// A condition label as its list shows it; on disk an int32 length and the
// characters without a terminator.
using ConditionText = std::string;

// Offsets of the counters; each is the number of the newest file of its kind.
enum class HeaderCounter : int {
    RunningStatus = 0,
    LastPartIndex = 4,
    LastRmsEventIndex = 8,
    LastWaveformEventIndex = 12,
};

inline constexpr size_t kHeaderParametersOffset = 16;
inline constexpr size_t kHeaderTextsOffset = kHeaderParametersOffset + kMeasurementParametersSize;  // 2712
inline constexpr size_t kEmptyHeaderSize = kHeaderTextsOffset + 4 + 4 + 4 + 1;                      // 2725
// Far more than any recording writes (two lists of at most three labels of a
// few dozen characters, a trigger condition per label, a few kilobytes): a
// larger file is no header and is refused before it is read.
inline constexpr size_t kMaxHeaderSize = 1 << 16;

struct ProjectHeader {
    int32_t runningStatus = 0;  // 1 recording running, 0 stopped
    int32_t lastPartIndex = 0;
    int32_t lastRmsEventIndex = 0;
    int32_t lastWaveformEventIndex = 0;
    MeasurementParameters parameters;
    std::vector<ConditionText> conditionTexts;  // sampling-value labels, then r.m.s.-value labels
    std::vector<TriggerCondition> samplingConditions;
    std::vector<TriggerCondition> rmsConditions;
};

// The header of a new recording: counters 0, the labels of both lists in order.
ProjectHeader makeProjectHeader(const MeasurementParameters& para, const std::vector<ConditionText>& samplingLabels,
                                const std::vector<ConditionText>& rmsLabels,
                                const std::vector<TriggerCondition>& samplingTable,
                                const std::vector<TriggerCondition>& rmsTable);

// The whole file, ending with the reserved byte 0.
std::vector<uint8_t> encodeHeader(const ProjectHeader& h);

// Reads a header from its bytes. Every count and length is checked against the
// bytes present and every parameter against its limits (parameter_limits.h);
// on failure h is left as it was and error says what is wrong.
// The reserved last byte is not required.
bool decodeHeader(std::span<const uint8_t> in, ProjectHeader& h, std::string& error);

// Creates (or replaces) the header file in one write. 0, or -1 when the file
// could not be written whole.
int createProjectHeader(const std::string& path, const ProjectHeader& h);

// Reads a header file; false with error set when it is missing or unsound.
bool readProjectHeader(const std::string& path, ProjectHeader& h, std::string& error);

// Opens an existing header read-write as it is, seeks to the counter, writes
// its 4 bytes and closes it. 0, or -1 when the header is missing, too short to
// hold the counter, or cannot be written. Never creates a file.
int updateHeaderCounter(const std::string& path, HeaderCounter counter, int32_t value);

// Reads one counter of a header file; nothing when the file is missing or too
// short to hold it.
std::optional<int32_t> readHeaderCounter(const std::string& path, HeaderCounter counter);

}  // namespace kd
