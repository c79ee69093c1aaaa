#pragma once
// The rows of an event list: one per event file of a project, numbered from 0
// up to the first number without a file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shared/trigger_condition.h"

namespace viewer {

struct EventListInput {
    std::string headerPath;
    int mode = 1;              // -1 waveform events, anything else r.m.s. or signalling events
    int eventFileKind = 1;     // 1 r.m.s. event files, 0 waveform events
    int signallingEvents = 0;  // 1 while the signalling analysis is chosen
    std::span<const kd::TriggerCondition> samplingTriggers, rmsTriggers;
    int32_t samplingInputMask = 0;
};

struct EventRow {
    int number = 0;     // the file number, the item's value
    std::string label;  // "<date> <time>  <description>"
};

// The file of number i that a list of these settings shows: "<base>_<i>.evn"
// for mode -1, "<base>_<i>.evf" for signalling events (or eventFileKind 0),
// else "<base>_<i>.ev".
std::string eventFileName(const EventListInput& in, int number);

// The rows of every event file from number 0 on. A file too short for the
// record its row is read from gets no row; the numbers after it are still listed.
std::vector<EventRow> listEventRows(const EventListInput& in);

// Seconds an r.m.s. event file of this many bytes covers: one record per
// 200-ms cycle, in single precision.
float rmsEventSeconds(long long fileBytes);

}  // namespace viewer
