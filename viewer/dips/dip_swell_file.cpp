#include "viewer/dips/dip_swell_file.h"

#include <cmath>
#include <cstdint>

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"
#include "platform/fmt/fmt.h"
#include "shared/byte_order.h"

namespace viewer {

void encode(const DipSwellHead& h, uint8_t* out) {
    kd::putF32(out, h.referenceVoltage);
    kd::putF32(out + 4, h.dipThreshold);
    kd::putI32(out + 8, h.date);
    kd::putI32(out + 12, h.time);
    kd::putI32(out + 16, h.halfWaveNumber);
    kd::putF32(out + 20, h.duration);
}

DipSwellHead decodeDipSwellHead(const uint8_t* in) {
    DipSwellHead h;
    h.referenceVoltage = kd::getF32(in);
    h.dipThreshold = kd::getF32(in + 4);
    h.date = kd::getI32(in + 8);
    h.time = kd::getI32(in + 12);
    h.halfWaveNumber = kd::getI32(in + 16);
    h.duration = kd::getF32(in + 20);
    return h;
}

void encode(const Triplet& t, uint8_t* out) {
    for (int p = 0; p < 3; ++p) kd::putF32(out + 4 * p, t.u[p]);
}

Triplet decodeTriplet(const uint8_t* in) {
    Triplet t;
    for (int p = 0; p < 3; ++p) t.u[p] = kd::getF32(in + 4 * p);
    return t;
}

std::string DipFileName(const std::string& base, int n) { return fmt::Fmt("%s_%i.dip", base, n); }
std::string SwellFileName(const std::string& base, int n) { return fmt::Fmt("%s_%i.swl", base, n); }
std::string DipSwellFileName(const std::string& base, int n, bool isDip) {
    return isDip ? DipFileName(base, n) : SwellFileName(base, n);
}

int64_t eventTriplets(float duration) {
    if (!(duration >= 0.0f)) return 0;
    const double n = static_cast<double>(duration) / 10.0;
    // Beyond any file size: a head of junk is then refused by the size check.
    return n >= 9e18 ? INT64_MAX : static_cast<int64_t>(n);
}

namespace {

// The detection sums an event's duration in float, 10 ms a half-wave: up to
// 2^24 ms every sum is exact, so the file holds exactly the triplets the
// duration tells; beyond, the sum rounds (and stays at 2^28 ms, where 10 ms
// no longer changes it), and the triplets after those it tells are not read.
constexpr float kExactDuration = 16777216.0f;
constexpr float kLongestDuration = 268435456.0f;

// The bytes of a kept event: head, history, the event triplets its duration
// tells and the one that ended it. A file holding more than an exact duration
// tells is refused before the rest is read.
bool readDipSwellBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    if (!fileio::ReadFileStart(path, kDipSwellHeadSize, bytes) || bytes.size() < kDipSwellHeadSize) return false;
    const float duration = decodeDipSwellHead(bytes.data()).duration;
    if (duration > kLongestDuration) return false;
    const long long whole = static_cast<long long>(kDipSwellEventsOffset) +
                            (eventTriplets(duration) + 1) * static_cast<long long>(kTripletSize);
    if (duration <= kExactDuration) return fileio::ReadFileAtMost(path, whole, bytes);
    return fileio::ReadFileStart(path, static_cast<size_t>(whole), bytes);
}

}  // namespace

bool readDipSwellFile(const std::string& path, DipSwellEvent& event) {
    std::vector<unsigned char> bytes;
    if (!readDipSwellBytes(path, bytes) || bytes.size() < kDipSwellEventsOffset) return false;
    event = DipSwellEvent{};
    event.head = decodeDipSwellHead(bytes.data());
    // The detection writes no negative number; the event's milliseconds are 10 x it.
    if (event.head.halfWaveNumber < 0 || event.head.halfWaveNumber > INT32_MAX / 10) return false;
    const int64_t n = eventTriplets(event.head.duration);
    const size_t available = (bytes.size() - kDipSwellEventsOffset) / kTripletSize;
    if (n > static_cast<int64_t>(available)) return false;
    event.history.reserve(kDipHistoryTriplets);
    for (size_t i = 0; i < kDipHistoryTriplets; ++i)
        event.history.push_back(decodeTriplet(bytes.data() + kDipSwellHeadSize + i * kTripletSize));
    event.events.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        event.events.push_back(
            decodeTriplet(bytes.data() + kDipSwellEventsOffset + static_cast<size_t>(i) * kTripletSize));
    if (static_cast<int64_t>(available) > n)
        event.trailing = decodeTriplet(bytes.data() + kDipSwellEventsOffset + static_cast<size_t>(n) * kTripletSize);
    return true;
}

}  // namespace viewer
