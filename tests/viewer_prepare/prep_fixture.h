#pragma once
// Hand-made part files for the preparations: records stamped on 2024-03-05,
// written back to back with the shared encoders, in a private folder with
// scripted popups and a scripted progress dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/list/list.h"
#include "shared/datetime_words.h"
#include "shared/records.h"
#include "tests/support/byte_files.h"
#include "tests/support/preparation_test.h"

namespace prep2test {

inline int32_t dateWord() { return kd::makeDateWord(2024, 3, 5); }
int32_t timeWord(int secondOfDay);

// A cycle header at that second with the counter, state and Pst countdown given.
kd::CycleHeader header(int secondOfDay, float count, int32_t fsta = 2, int32_t fstr = 0);

// Records one storage interval si apart: COUNT grows by 5 x si, FSTR falls
// within a flicker interval of 600 s, every value of record r is base + r.
std::vector<kd::IntervalRecord> steadyIntervals(int n, float si, int secondOfDay = 36000, float base = 0);

using kdtest::bytesOf;
using kdtest::fileSize;
using kdtest::readBytes;
using kdtest::writeBytes;

template <class T>
std::vector<T> itemsOf(const lst::ListType& list) {
    const auto s = lst::ListItemsAs<T>(list);
    return {s.begin(), s.end()};
}

using kdtest::ScriptedProgress;

// A project "site.hdr" in a private folder; input windows its part files
// (writeIntervalParts), messages() lists the message popups.
using PrepTest = kdtest::PreparationTest;

}  // namespace prep2test
