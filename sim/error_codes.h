#pragma once
// The numbers the simulated analyzer puts into its error queue, the SCPI
// standard's own (read back with ":SYST:ERR?", ":SYST:ERR:ALL?" or "ERRALL?").
namespace sim {

inline constexpr int kParameterNotAllowed = -108;    // more parameters than the header takes
inline constexpr int kMissingParameter = -109;       // fewer parameters than the header takes
inline constexpr int kUndefinedHeader = -113;        // no such command in the language in force
inline constexpr int kDataOutOfRange = -222;         // a number outside the setting's range
inline constexpr int kIllegalParameterValue = -224;  // a parameter that is no number or keyword it takes
inline constexpr int kQueueOverflow = -350;          // the queue was full: its last entry says so
inline constexpr int kInputBufferOverrun = -363;     // an input line longer than the analyzer keeps

}  // namespace sim
