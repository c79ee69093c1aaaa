/*
 * Tests reloading pre-compiled record files and the stamps read from record lists. The first test
 * runs a harmonic and an unbalance preparation over written interval parts, reloads each kind's
 * file from the header path alone, and compares it byte for byte with what the preparation
 * returned. Further tests check per-kind file names and record sizes, that trailing bytes short of
 * a record are dropped, that a missing file gives an empty list, and that a cancelled load keeps
 * what it read. The last test checks listTimes and stampAt on a hand-built list.
 */
#include "viewer/prepare/precompiled_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/fileio/fileio.h"
#include "tests/support/project_fixture.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/list_times.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/prepare/unbalance_record.h"

namespace {

struct PreCompiledFile : viewertest::ProjectTest {};

// Two lists count as equal only when their item sizes, total byte counts and raw bytes all match,
// so a single differing float word in any record fails the reload check.
bool sameItems(const lst::ListType& a, const lst::ListType& b) {
    const auto x = lst::ListItemBytes(a), y = lst::ListItemBytes(b);
    return lst::ListGetItemSize(a) == lst::ListGetItemSize(b) && x.size() == y.size() &&
           std::memcmp(x.data(), y.data(), x.size()) == 0;
}

TEST_F(PreCompiledFile, ReloadGivesTheRecordsThePreparationMade) {
    auto recs = viewertest::steadyRecords(30, 1.0f, 600);
    // Every record gets the same second voltage angle, so both kinds are prepared from angle words
    // that are not zero.
    for (auto& r : recs) r.values.v[kd::kVoltageAngle + 1] = 2.0f;
    writeIntervalParts({recs});
    // With 30 one-second records, a resolution of 5 s is expected to give 5 prepared records, the
    // first stamped like record 5 and the last like record 25.
    input.analysisResolution = 5.0f;
    viewer::NullProgress none;
    struct Case {
        int kind;
        viewer::PrepareResult prepared;
    } cases[] = {{2, viewer::PrepareHarmonicBuffer(input, none)}, {3, viewer::PrepareUnbalanceBuffer(input, none)}};
    for (const auto& c : cases) {
        viewertest::ScriptedProgress p;
        const auto loaded = viewer::LoadPreCompiledFile(c.kind, header, p);
        EXPECT_TRUE(loaded.loaded);
        EXPECT_EQ(loaded.status, viewer::PrepareStatus::Complete);
        EXPECT_EQ(lst::ListNumItems(loaded.recordList), 5u);
        EXPECT_TRUE(sameItems(loaded.recordList, c.prepared.recordList)) << "kind " << c.kind;
        EXPECT_EQ(p.title, "Loading pre-compiled file");
        EXPECT_EQ(p.cancelText, "Cancel");
        // Each load gets a fresh ScriptedProgress, so closed counts the closes of one load and
        // must be exactly one.
        EXPECT_EQ(p.closed, 1);
        const auto times = viewer::listTimes(loaded.recordList);
        EXPECT_EQ(times.first->time, recs[5].header.time);
        EXPECT_EQ(times.last->time, recs[25].header.time);
    }
}

TEST_F(PreCompiledFile, NamesAndRecordSizesPerKind) {
    struct Case {
        int kind;
        const char* file;
        size_t size;
    } cases[] = {{0, "siteen.tmp", 1248}, {1, "sitecust.tmp", 1124}, {2, "siteharm.tmp", 1028},
                 {3, "siteunb.tmp", 88},  {4, "siteflk.tmp", 152},   {8, "sitesign.tmp", 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(viewer::PreCompiledFileName(c.kind, tmp.file("site.Hdr")), tmp.file(c.file));
        EXPECT_EQ(viewer::preCompiledKind(c.kind)->recordSize, c.size);
    }
    for (int kind : {5, 6, 7, 9, -1, 10}) EXPECT_FALSE(viewer::preCompiledKind(kind)) << kind;
}

TEST_F(PreCompiledFile, OnlyWholeRecordsAreLoadedAndOtherKindsLoadNothing) {
    // 88 × 2 + 40 = 216 bytes: two whole unbalance records, then 40 bytes that must be dropped.
    std::vector<uint8_t> bytes(88 * 2 + 40);
    // Each byte holds its own index, so the second record starts with bytes 88, 89, 90 and 91.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    viewertest::writeBytes(base + "unb.tmp", bytes);
    viewertest::writeBytes(base + "io.tmp", std::vector<uint8_t>(72 * 3));
    viewertest::ScriptedProgress p;
    const auto unb = viewer::LoadPreCompiledFile(3, header, p);
    ASSERT_EQ(lst::ListNumItems(unb.recordList), 2u);
    uint32_t second0;
    std::memcpy(&second0, lst::ListItemBytes(unb.recordList).data() + 88, 4);
    EXPECT_EQ(second0, 88u | 89u << 8 | 90u << 16 | 91u << 24) << "words decoded little-endian";

    const auto io = viewer::LoadPreCompiledFile(9, header, p);
    EXPECT_FALSE(io.loaded) << "the inputs file is written, never reloaded";
    EXPECT_FALSE(io.recordList);

    // No flicker file was written, yet the load still counts as done and hands back a list with no
    // items.
    const auto missing = viewer::LoadPreCompiledFile(4, header, p);
    EXPECT_TRUE(missing.loaded);
    EXPECT_EQ(lst::ListNumItems(missing.recordList), 0u);
    EXPECT_TRUE(missing.recordList) << "a missing file gives an empty list";
}

TEST_F(PreCompiledFile, CancelledLoadKeepsWhatWasLoaded) {
    viewertest::writeBytes(base + "harm.tmp", std::vector<uint8_t>(1028 * 10));
    // The dialog cancels at its fourth update or poll, and three of the ten records are kept by
    // then.
    viewertest::ScriptedProgress p(4);
    const auto r = viewer::LoadPreCompiledFile(2, header, p);
    EXPECT_EQ(r.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(lst::ListNumItems(r.recordList), 3u);
    ASSERT_TRUE(popups.lastCall());
    EXPECT_EQ(popups.lastCall()->text, "The process is stopped");
}

TEST(ListTimes, FirstAndLastStampsOfTheList) {
    auto list = lst::ListCreate(88);
    // An empty list has no first stamp. stampAt counts from 1: index 2 is the second record, and 0
    // and 4 give nothing.
    EXPECT_FALSE(viewer::listTimes(list).first);
    viewer::UnbalanceRecord r;
    for (int i = 1; i <= 3; ++i) {
        r.date = 0x20240305;
        r.time = i << 8;
        lst::ListInsert(list, r);
    }
    const auto t = viewer::listTimes(list);
    EXPECT_EQ(t.count, 3u);
    EXPECT_EQ(*t.first, (viewer::RecordStamp{0x20240305, 1 << 8}));
    EXPECT_EQ(*t.last, (viewer::RecordStamp{0x20240305, 3 << 8}));
    EXPECT_EQ(viewer::stampAt(list, 2)->time, 2 << 8);
    EXPECT_FALSE(viewer::stampAt(list, 4));
    EXPECT_FALSE(viewer::stampAt(list, 0));
}

}  // namespace
