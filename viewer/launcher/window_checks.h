#pragma once
// The checks a window must pass before an analysis starts, in the order
// they are made, with their messages.
#include <cstdint>
#include <string>

namespace viewer {

struct WindowCheckInput {
    int kind = 0;
    int projectSource = 0;  // 2: a project on the logger's drive
    int viewedInPlace = 0;
    int single = 0;  // the single-event switch
    int32_t rangeStartRecord = 0, rangeEndRecord = 0;
    int32_t rangeSeconds = 0;
};

enum class WindowVerdict {
    Accepted,
    LoggerInPlace,  // over ten minutes of a logger project viewed in place
    SameRecord,     // both cursors on one record
    TooShortForEN,  // EN 50160 needs eight hours
    AskMemory,      // over the kind's record limit: ask before going on
};

inline constexpr int32_t kLoggerWindowSeconds = 600;
inline constexpr int32_t kENWindowSeconds = 28800;

// The records a window of kinds 2, 3 and 4 may span without the question; 0 for other kinds.
int32_t recordLimit(int kind);

WindowVerdict checkWindow(const WindowCheckInput& in);

// Shows the verdict's message or question: true when the start goes on.
bool acceptWindow(WindowVerdict verdict);

inline constexpr const char* kMemoryTitle = "Not enough memory";
inline constexpr const char* kMemoryText =
    "You are trying to allocate more than 50MB of dynamical memory. Your programm may work unproperly or very slow";
inline constexpr const char* kMemoryContinue = "Continue despite of it";
inline constexpr const char* kMemoryChange = "Change the time limits or/and resolution";

}  // namespace viewer
