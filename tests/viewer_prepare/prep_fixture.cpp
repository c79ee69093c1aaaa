/*
 * Builds cycle headers and runs of interval records for hand-made part files, each header dated
 * with dateWord() and cycr fixed at 0.2.
 */
#include "prep_fixture.h"

#include "shared/project_files.h"

namespace prep2test {

int32_t timeWord(int secondOfDay) {
    // Wraps any second into one day, negatives included: -1 gives 86399, that is 23:59:59.
    const int s = ((secondOfDay % 86400) + 86400) % 86400;
    return kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
}

kd::CycleHeader header(int secondOfDay, float count, int32_t fsta, int32_t fstr) {
    kd::CycleHeader h;
    h.date = dateWord();
    h.time = timeWord(secondOfDay);
    h.count = count;
    h.cycr = 0.2f;
    h.fsta = fsta;
    h.fstr = fstr;
    return h;
}

std::vector<kd::IntervalRecord> steadyIntervals(int n, float si, int secondOfDay, float base) {
    std::vector<kd::IntervalRecord> out;
    for (int r = 0; r < n; ++r) {
        const int t = secondOfDay + static_cast<int>(static_cast<float>(r) * si);
        kd::IntervalRecord rec;
        rec.header =
            header(t, static_cast<float>(static_cast<int>(5 * si * static_cast<float>(r)) % 65536), 2, 599 - t % 600);
        for (float& v : rec.values.v) v = base + static_cast<float>(r);
        out.push_back(rec);
    }
    return out;
}

}  // namespace prep2test
