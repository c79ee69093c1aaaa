#pragma once
// The file of one kept voltage dip ("<base>_<n>.dip") or swell ("<base>_<n>.swl"):
// a 24-byte head, the 100 half-wave triplets up to and including the event's
// first one, the N event triplets (N = duration / 10 ms) and the first triplet
// back inside the band. Little-endian, no padding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

struct Triplet {
    float u[3] = {};  // U1, U2, U3 of one half-wave, V
    bool operator==(const Triplet&) const = default;
};

struct DipSwellHead {
    float referenceVoltage = 0;  // Un at detection, V
    float dipThreshold = 0;      // % of Un at detection (swells too)
    int32_t date = 0;            // DATE of the record holding the first half-wave
    int32_t time = 0;            // TIME of that record
    int32_t halfWaveNumber = 0;  // the first half-wave's number within its second
    float duration = 0;          // ms, 10 per event half-wave
};

inline constexpr size_t kDipSwellHeadSize = 24;
inline constexpr size_t kDipHistoryTriplets = 100;
inline constexpr size_t kTripletSize = 12;
inline constexpr size_t kDipSwellEventsOffset = kDipSwellHeadSize + kDipHistoryTriplets * kTripletSize;
inline constexpr size_t kDipSwellDurationOffset = 20;
static_assert(kDipSwellEventsOffset == 1224);

void encode(const DipSwellHead& h, uint8_t* out);
DipSwellHead decodeDipSwellHead(const uint8_t* in);
void encode(const Triplet& t, uint8_t* out);
Triplet decodeTriplet(const uint8_t* in);

// "<base>_<n>.dip" and "<base>_<n>.swl".
std::string DipFileName(const std::string& base, int n);
std::string SwellFileName(const std::string& base, int n);
std::string DipSwellFileName(const std::string& base, int n, bool isDip);

// Event triplets a duration stands for: trunc(duration / 10), 0 for a duration
// that is not a non-negative number.
int64_t eventTriplets(float duration);

struct DipSwellEvent {
    DipSwellHead head;
    std::vector<Triplet> history;     // 100, oldest first
    std::vector<Triplet> events;      // N
    std::optional<Triplet> trailing;  // the triplet that ended the event
};

// False when the file is missing, shorter than its head, history and the N
// event triplets its duration announces, longer than those and the triplet
// after them (refused before the rest is read), or its half-wave number is
// negative or too large for its milliseconds.
bool readDipSwellFile(const std::string& path, DipSwellEvent& event);

}  // namespace viewer
