#pragma once
// A project written by hand: a project header in a temporary folder, cycle
// records made up per cycle, and readers that split the written files into
// records (failing the test when a file is not a whole number of records).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "tests/support/temp_folder.h"

namespace kdtest {

// Value i of cycle n; distinct per value and cycle, positive and negative.
inline float cycleValue(int n, int i) { return static_cast<float>(n) * 0.5f + static_cast<float>(i % 17) - 4.0f; }

// A valid cycle: COUNT n, the given duration, values from cycleValue, half-waves
// and signalling bins derived from n.
inline kd::InstrumentCycleRecord makeCycle(int n, float cycr = 0.2f) {
    kd::InstrumentCycleRecord c;
    c.header.date = 0x20240305;
    c.header.time = 0x12000000 | ((n / 5 % 60) << 8);
    c.header.count = static_cast<float>(n % 65536);
    c.header.cycr = cycr;
    c.header.fsta = 2;
    c.header.fltr = 7200 - n / 5;
    c.header.fstr = 600 - n / 5 % 600;
    c.header.dist1 = n & 0x3;
    c.header.aiva[0] = static_cast<float>(n);
    c.header.sctc = 1000 + n;
    for (int i = 0; i < static_cast<int>(kd::kMeasuredValueCount); ++i) c.values.v[i] = cycleValue(n, i);
    for (int p = 0; p < 3; ++p) {
        c.signalling.bins[3 * p] = 3.0f * static_cast<float>(p + 1);
        c.signalling.bins[3 * p + 1] = 4.0f * static_cast<float>(p + 1);
        c.signalling.bins[3 * p + 2] = 0.0f;
    }
    for (int h = 0; h < static_cast<int>(kd::kHalfWaveCount); ++h)
        c.halfWaves.rms[h] = 230.0f + static_cast<float>(h) * 0.01f + static_cast<float>(n);
    return c;
}

template <class R>
std::vector<R> splitRecords(const std::vector<unsigned char>& bytes, const std::string& what) {
    constexpr size_t size = kd::encodedSize<R>();
    EXPECT_EQ(bytes.size() % size, 0u) << what << " holds a partial record";
    std::vector<R> out(bytes.size() / size);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(kd::decode(std::span<const uint8_t>(bytes.data() + i * size, size), out[i]));
    return out;
}

// The project's folder, header and files; a fixture adds the writer.
class ProjectFiles {
public:
    ProjectFiles(float storageInterval, int fileSetLength, int rmsEventFileSeconds)
        : interval(storageInterval), rmsSeconds(rmsEventFileSeconds) {
        para.fileSetLength = fileSetLength;
        para.storageInterval = storageInterval;
        para.rmsEventFileSeconds = rmsEventFileSeconds;
        folder = dir.path() + "/";
        createHeader();
    }

    void createHeader() {
        EXPECT_EQ(kd::createProjectHeader(headerPath(), kd::makeProjectHeader(para, {}, {}, {}, {})), 0);
    }
    // The mode of the next cycle handed over: 0 for the first.
    int nextMode() { return calls++ == 0 ? 0 : 1; }

    std::string base() const { return kd::projectBase(folder, name); }
    std::string headerPath() const { return kd::headerFile(base()); }
    std::string file(int number, std::string_view ext) const { return kd::numberedFile(base(), number, ext); }
    bool exists(int number, std::string_view ext) const {
        FILE* f = std::fopen(file(number, ext).c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
    std::vector<unsigned char> bytes(const std::string& path) const {
        std::vector<unsigned char> out;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return out;
        unsigned char buf[65536];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
        std::fclose(f);
        return out;
    }
    template <class R>
    std::vector<R> records(int number, std::string_view ext) const {
        return splitRecords<R>(bytes(file(number, ext)), file(number, ext));
    }
    int32_t counter(kd::HeaderCounter which) const {
        const auto h = bytes(headerPath());
        const auto off = static_cast<size_t>(which);
        if (h.size() < off + 4) return -12345;
        return static_cast<int32_t>(h[off] | h[off + 1] << 8 | h[off + 2] << 16 |
                                    static_cast<uint32_t>(h[off + 3]) << 24);
    }

    TempFolder dir;
    kd::MeasurementParameters para;
    std::string folder;
    std::string name = "grid_0";
    float interval;
    int rmsSeconds;
    int calls = 0;
};

}  // namespace kdtest
