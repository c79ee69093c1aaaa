/*
 * Reads plot data out of a list of fixed-size records, each read as a row of 4-byte words.
 * itemColumn takes one float column across all records, and waveformPositions turns word 0 of each
 * record into an integer X position. recordTime reads the date and time words of the record at a
 * 1-based position. recordSeconds turns that pair into seconds since 1970-01-01 through the date
 * and time fields of datetime_words.
 */
#include "viewer/graph/plot_columns.h"

#include <cmath>
#include <cstring>

#include "shared/datetime_words.h"

namespace viewer::graph {
namespace {

template <class T>
T wordAt(const std::byte* record, size_t word) {
    T v;
    std::memcpy(&v, record + 4 * word, 4);
    return v;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(long y, long m, long d) {
    // January and February count as months 11 and 12 of the year before, so a leap day falls at
    // the end. For example, 2000-03-01 gives era 5, yoe 0, doy 0, and 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

// Records of dataKind -1 have one word before the item columns; all other kinds have two. So item
// 0 is word 1 or word 2.
int columnOffset(int dataKind) { return dataKind == -1 ? 1 : 2; }

std::vector<double> itemColumn(const lst::ListType& list, int item, int dataKind) {
    std::vector<double> y;
    const size_t size = lst::ListGetItemSize(list);
    if (item < 0 || size == 0) return y;
    const size_t word = static_cast<size_t>(item + columnOffset(dataKind));
    // A column past the record's end gives an empty vector rather than reading into the next
    // record. With 12-byte records, word 2 passes (12 > 12 is false) and word 3 fails (16 > 12).
    if (4 * (word + 1) > size) return y;
    const std::span<const std::byte> bytes = lst::ListItemBytes(list);
    // Bytes that do not make up a whole record are dropped by the integer division.
    const size_t n = bytes.size() / size;
    y.resize(n);
    for (size_t j = 0; j < n; ++j) y[j] = wordAt<float>(bytes.data() + j * size, word);
    return y;
}

std::vector<int> waveformPositions(const lst::ListType& list, float samplingFrequency) {
    std::vector<int> x;
    const size_t size = lst::ListGetItemSize(list);
    if (size < 4) return x;
    const std::span<const std::byte> bytes = lst::ListItemBytes(list);
    const size_t n = bytes.size() / size;
    x.resize(n);
    // Every position is shifted by a fifth of the sampling frequency, e.g. 200 for a frequency of
    // 1000.
    const double shift = 0.2 * static_cast<double>(samplingFrequency);
    for (size_t j = 0; j < n; ++j) {
        const double at = static_cast<double>(wordAt<float>(bytes.data() + j * size, 0)) + shift;
        // A damaged index word must not overflow the integer position.
        x[j] = std::isfinite(at) && std::fabs(at) < 2e9 ? static_cast<int>(at) : 0;
    }
    return x;
}

std::optional<RecordTime> recordTime(const lst::ListType& list, long position) {
    const size_t size = lst::ListGetItemSize(list);
    const size_t n = lst::ListNumItems(list);
    // Positions are 1-based, matching round(x) + 1. Position 0, a position past the last record,
    // or records shorter than two words give nullopt.
    if (size < 8 || position < 1 || static_cast<size_t>(position) > n) return std::nullopt;
    const std::byte* record = lst::ListItemBytes(list).data() + (static_cast<size_t>(position) - 1) * size;
    return RecordTime{wordAt<int32_t>(record, 0), wordAt<int32_t>(record, 1)};
}

double recordSeconds(const RecordTime& t) {
    const kd::DateFields d = kd::dateFields(t.date);
    const kd::TimeFields h = kd::timeFields(t.time);
    // The date counts into the seconds, so a difference across midnight or across days stays
    // correct.
    return static_cast<double>(daysFromCivil(d.year, d.month, d.day)) * 86400.0 + h.hours * 3600.0 + h.minutes * 60.0 +
           h.seconds;
}

}  // namespace viewer::graph
