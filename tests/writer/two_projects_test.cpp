// Two writers in one process (a generator beside a recording, say) write two
// projects with their cycles interleaved; each project comes out whole, as if
// it had been written alone. Two writers never write one project: the second
// start is refused while the first records, and succeeds once it stopped.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fileio/fileio.h"

#include "recording_fixture.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

TEST(TwoWriters, InterleavedCyclesGiveTwoWholeProjects) {
    Recording a(1.0f, 20, 2);  // part sets of 20 cycles, an event file every 11 records
    Recording b(0.2f, 7, 10);
    b.name = "other_0";
    b.createHeader();
    for (int n = 1; n <= 60; ++n) {
        a.nextEvents(n >= 10 && n <= 40, n >= 30 && n <= 35);
        a.feed(makeCycle(n));
        a.events.previousSignalling = kd::toSignallingRecord(makeCycle(n));
        // The second project gets other counts and no events, and restarts halfway.
        if (n == 31) {
            b.name = "other_1";
            b.createHeader();
            b.calls = 0;
        }
        b.feed(makeCycle(1000 + n));
    }
    EXPECT_TRUE(a.projectWriter.CloseRecordingFiles());
    EXPECT_TRUE(b.projectWriter.CloseRecordingFiles());

    // The first: three part sets of the cycles in order, intervals every fifth cycle.
    EXPECT_EQ(a.counter(kd::HeaderCounter::LastPartIndex), 2);
    for (int k = 0; k < 3; ++k) {
        const auto kdw = a.records<kd::HalfWaveRecord>(k, kd::kHalfWaveExt);
        ASSERT_EQ(kdw.size(), 20u) << k;
        for (size_t i = 0; i < kdw.size(); ++i)
            EXPECT_EQ(kdw[i].header.count, static_cast<float>(20 * k + static_cast<int>(i) + 1)) << k;
        EXPECT_EQ(a.records<kd::FrequencyRecord>(k, kd::kFrequencyExt).size(), 20u) << k;
        EXPECT_EQ(a.records<kd::IntervalRecord>(k, kd::kIntervalExt).size(), 4u) << k;
    }
    // Its 31-cycle event in files of 11, 11 and 9 records, each cycle unchanged.
    EXPECT_EQ(a.counter(kd::HeaderCounter::LastRmsEventIndex), 2);
    const size_t sizes[] = {11, 11, 9};
    int first = 10;
    for (int j = 0; j < 3; ++j) {
        const auto ev = a.records<kd::IntervalRecord>(j, kd::kRmsEventExt);
        ASSERT_EQ(ev.size(), sizes[j]) << j;
        for (size_t i = 0; i < ev.size(); ++i)
            EXPECT_EQ(0, std::memcmp(kd::toBytes(ev[i]).data(),
                                     kd::toBytes(makeCycle(first + static_cast<int>(i))).data(), 1196))
                << j << " " << i;
        first += static_cast<int>(sizes[j]);
    }
    const auto signalling = a.records<kd::SignallingRecord>(0, kd::kSignallingEventExt);
    ASSERT_EQ(signalling.size(), 7u);
    EXPECT_EQ(signalling.front().header.count, 29.0f);
    EXPECT_EQ(signalling.back().header.count, 35.0f);

    // The second: every cycle unchanged at 0.2 s, in part sets of 7, each of
    // its two recordings counted from zero; it has no event file.
    const int lastSet[] = {4, 4};  // 30 cycles in each: sets 0-4, the last of 2
    for (int r = 0; r < 2; ++r) {
        b.name = r == 0 ? "other_0" : "other_1";
        EXPECT_EQ(b.counter(kd::HeaderCounter::LastPartIndex), lastSet[r]) << b.name;
        EXPECT_EQ(b.counter(kd::HeaderCounter::LastRmsEventIndex), 0) << b.name;
        EXPECT_FALSE(b.exists(0, kd::kRmsEventExt)) << b.name;
        EXPECT_FALSE(b.exists(0, kd::kSignallingEventExt)) << b.name;
        int n = 1001 + 30 * r;
        for (int k = 0; k <= lastSet[r]; ++k) {
            const auto kdr = b.records<kd::IntervalRecord>(k, kd::kIntervalExt);
            ASSERT_EQ(kdr.size(), k < 4 ? 7u : 2u) << b.name << " set " << k;
            for (const auto& rec : kdr) {
                EXPECT_EQ(0, std::memcmp(kd::toBytes(rec).data(), kd::toBytes(makeCycle(n)).data(), 1196))
                    << b.name << " cycle " << n;
                ++n;
            }
            EXPECT_EQ(b.records<kd::HalfWaveRecord>(k, kd::kHalfWaveExt).size(), kdr.size());
        }
        EXPECT_EQ(n, 1031 + 30 * r);
    }
}

TEST(TwoWriters, ASecondRecordingOfAHeldProjectIsRefusedUntilTheFirstStops) {
    Recording first(0.2f, 1000, 10);
    const kd::ProjectHeader header = kd::makeProjectHeader(first.para, {}, {}, {}, {});
    ASSERT_TRUE(first.projectWriter.createHeader(first.headerPath(), header));
    first.feedRange(1, 10);
    const std::vector<unsigned char> headerBefore = first.bytes(first.headerPath());

    writer::ProjectWriter second;
    EXPECT_FALSE(second.createHeader(first.headerPath(), header));
    ASSERT_TRUE(second.failure());
    EXPECT_EQ(second.failure()->path, first.headerPath());
    EXPECT_EQ(second.failure()->reason, writer::kBeingRecordedElsewhere);
    EXPECT_FALSE(second.holdProject(first.base()));

    // The first goes on as if alone.
    first.feedRange(11, 20);
    EXPECT_EQ(first.bytes(first.headerPath()), headerBefore);
    EXPECT_EQ(first.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 20u);
    EXPECT_TRUE(first.projectWriter.CloseRecordingFiles());

    EXPECT_TRUE(second.createHeader(first.headerPath(), header)) << second.failure()->reason;
    EXPECT_TRUE(second.CloseRecordingFiles());
    // Nothing of the lock is left once nobody records.
    EXPECT_FALSE(fileio::FileExists(kd::lockFile(first.base())));
}

}  // namespace
