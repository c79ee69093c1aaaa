// Several records of a small valid project edited at once, then the viewer's
// whole evaluation road over the project (fuzz_evaluation_road replaces one
// whole file instead). Damage that needs more than one word to show (a first
// record dated decades back, then a run of counters that each claim a long
// gap; a clock set back inside a gap; dates that alternate or leap from
// record to record) is one short input here.
//
// The input is a run of 10-byte edits: a record file, a word of the cycle
// header, the first record (16 bits, taken modulo the file's records), a run
// length (16 bits) and a 32-bit value. DATE, TIME, FSTA and FSTR take the
// value in every record of the run, COUNT grows by it from record to record;
// two more edits of DATE give the value to every other record of the run, or
// move each record's date by the value in days times its place in the run.
// A byte left over plants a FIFO, a link to /dev/zero or a folder in place of
// one of the project's files.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/road_run.h"
#include "platform/clock/clock.h"
#include "shared/byte_order.h"
#include "shared/datetime_words.h"
#include "shared/records.h"

namespace {

struct RecordFile {
    const char* name;  // relative to the process's folder
    size_t recordSize;
};

// Part 0 holds the first events, part 3 the start of the ten-minute blocks.
const RecordFile kRecordFiles[] = {
    {"project/gen_0_0.kdr", kd::kIntervalRecordSize},  {"project/gen_0_3.kdr", kd::kIntervalRecordSize},
    {"project/gen_0_0.kdf", kd::kFrequencyRecordSize}, {"project/gen_0_3.kdf", kd::kFrequencyRecordSize},
    {"project/gen_0_0.kdw", kd::kHalfWaveRecordSize},  {"project/gen_0_3.kdw", kd::kHalfWaveRecordSize},
    {"project/gen_0_0.ev", kd::kIntervalRecordSize},   {"project/gen_0_0.evf", kd::kSignallingRecordSize},
    {"project/gen_0_4.kdf", kd::kFrequencyRecordSize}, {"project/gen_0_4.kdr", kd::kIntervalRecordSize},
};

// What a reader may meet under a project file's name.
const char* const kPlantedNames[] = {
    "project/gen_0.hdr",     "project/gen_0_0.kdr",    "project/gen_0_0.kdw", "project/gen_0_3.kdf",
    "project/gen_0_0.ev",    "project/gen_0_0.evf",    "project/gen_0_0.evn", "project/gen_0en.tmp",
    "project/gen_0harm.tmp", "project/gencounter.bin", "project/gen_0.act",   "project/gen.hdr",
};

constexpr size_t kEditBytes = 10;

// The date word that many days after the one given.
int32_t daysLater(int32_t dateWord, int64_t days) {
    const kd::DateFields d = kd::dateFields(dateWord);
    const clk::DateTime t = clk::fromEpochSeconds((clk::daysFromCivil(d.year, d.month, d.day) + days) * 86400);
    return kd::makeDateWord(t.year, t.month, t.day);
}

void edit(fuzz::FileSet& files, const uint8_t* e) {
    const RecordFile& file = kRecordFiles[e[0] % std::size(kRecordFiles)];
    const auto found = files.find(file.name);
    if (found == files.end()) return;
    std::vector<uint8_t>& bytes = found->second;
    const size_t records = bytes.size() / file.recordSize;
    if (records == 0) return;
    const int word = e[1] % 7;
    const size_t first = (static_cast<size_t>(e[2]) | static_cast<size_t>(e[3]) << 8) % records;
    const size_t run = static_cast<size_t>(e[4]) | static_cast<size_t>(e[5]) << 8;
    const int32_t value = kd::getI32(e + 6);
    float count = 0;
    for (size_t r = first; r < records && r - first <= run; ++r) {
        uint8_t* at = bytes.data() + r * file.recordSize;
        kd::CycleHeader h;
        if (!kd::decode(std::span<const uint8_t>(at, kd::kCycleHeaderSize), h)) return;
        switch (word) {
        case 0:
            h.date = value;
            break;
        case 1:
            h.time = value;
            break;
        case 2:
            if (r == first) count = h.count;
            h.count = static_cast<float>(std::fmod(
                static_cast<double>(count) + static_cast<double>(value) * static_cast<double>(r - first), 65536.0));
            if (h.count < 0) h.count += 65536.0f;
            h.fsta = 30;  // a logger's record, whose counter shows gaps
            break;
        case 3:
            h.fsta = value;
            break;
        case 4:
            h.fstr = value;
            break;
        case 5:
            if ((r - first) % 2 == 0) h.date = value;
            break;
        default:
            // at most 4095 days a record: the seconds stay far within 64 bits
            h.date = daysLater(h.date, int64_t{value % 4096} * static_cast<int64_t>(r - first));
            break;
        }
        kd::encode(h, at);
    }
}

void plant(uint8_t choice) {
    const std::string path = fuzz::folder() + kPlantedNames[(choice >> 2) % std::size(kPlantedNames)];
    ::unlink(path.c_str());
    switch (choice & 3) {
    case 0:
        ::mkfifo(path.c_str(), 0600);
        break;
    case 1:
        ::symlink("/dev/zero", path.c_str());
        break;
    default:
        ::mkdir(path.c_str(), 0700);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FileSet files = fuzz::pristineProject();
    if (size == 0) return 0;
    size_t at = 0;
    for (; at + kEditBytes <= size; at += kEditBytes) edit(files, data + at);
    if (at < size)
        fuzz::runRoad(files, false, [choice = data[at]] { plant(choice); });
    else
        fuzz::runRoad(files, false);
    return 0;
}
