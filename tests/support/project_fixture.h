#pragma once
// Hand-made project files for the viewer's tests: interval, half-wave and
// frequency part files written record by record with the shared encoders.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"
#include "tests/support/byte_files.h"
#include "tests/support/preparation_test.h"

namespace viewertest {

using kdtest::bytesOf;
using kdtest::readBytes;
using kdtest::ScriptedProgress;
using kdtest::writeBytes;

// A project folder with a header path, scripted popups and a window input
// that follows the part files written.
using ProjectTest = kdtest::PreparationTest;

// An interval record stamped at day 2024-03-05, the given seconds of the day
// (wrapping at midnight), with COUNT, FSTA and FSTR as given.
kd::IntervalRecord intervalRecord(int secondOfDay, float count, int32_t fsta = 2, int32_t fstr = 0);

// n consecutive records of one storage interval si (seconds), starting at
// secondOfDay; COUNT grows by 5 x si per record, FSTR falls by si within a
// flicker interval fi; value v[i] of record r is base + r.
std::vector<kd::IntervalRecord> steadyRecords(int n, float si, int fi, int secondOfDay = 36000, float base = 0);

// Writes "<base>_<k>.kdr" (and .kdw / .kdf with 5 x si cycle records per
// interval record, stamped like the interval they belong to).
void writeIntervalPart(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records,
                       size_t trailingBytes = 0);
void writeCycleParts(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records, float si);

}  // namespace viewertest
