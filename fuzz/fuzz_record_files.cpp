// Every record file kind of a project (".kdr", ".kdw", ".kdf", ".ev", ".evf";
// the first byte chooses) read as the viewer reads them, record by record.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "shared/records.h"
#include "viewer/project/record_file_reader.h"

namespace {

template <class R>
void readAll(const std::string& path, size_t recordSize) {
    viewer::RecordFileReader reader(path, recordSize, 0, -1);
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        R record;
        kd::decode(bytes, record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = fuzz::writeInput("fuzz.rec", data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        readAll<kd::IntervalRecord>(path, kd::kIntervalRecordSize);
        break;
    case 1:
        readAll<kd::HalfWaveRecord>(path, kd::kHalfWaveRecordSize);
        break;
    case 2:
        readAll<kd::FrequencyRecord>(path, kd::kFrequencyRecordSize);
        break;
    case 3:
        readAll<kd::IntervalRecord>(path, kd::kIntervalRecordSize);
        break;  // ".ev"
    default:
        readAll<kd::SignallingRecord>(path, kd::kSignallingRecordSize);
        break;
    }
    return 0;
}
