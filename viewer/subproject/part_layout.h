#pragma once
// How a sub-project cuts its periodic data into part files.
#include <cstdint>

namespace viewer {

struct SubProjectParts {
    int64_t intervalRecords = 0;  // ".kdr" records per target part
    int64_t cycleRecords = 0;     // ".kdw" and ".kdf" records per target part
    int64_t partLength = 0;       // L: interval records of a part set
};

// L = 0.2 x fileSetLength / storageInterval rounded to the nearest whole number
// (so that 0.2-s projects do not lose one to the float's error); a ".kdr" part
// holds L + 1 records. The half-wave and frequency parts hold the cycles of
// those L + 1 intervals (5 x (L + 1) x storageInterval), so the half-wave and
// frequency record of interval record r of a part is record 5 x r x
// storageInterval of the same part, as the record locator expects. None
// (all 0) for a storage interval or part-set length that is not positive or
// would give parts longer than any recording makes.
SubProjectParts subProjectParts(int32_t fileSetLength, float storageInterval);

// 100 x done / expected in whole percent, 100 when expected is not positive.
int copyPercent(int64_t done, int64_t expected);

}  // namespace viewer
