// The means of an output step to the bit: each input step is taken as
// m * c / (c + 1) + x / (c + 1) in double precision, stored as float32. The
// inputs are chosen where the shorter m * (c / (c + 1)) + x * (1 / (c + 1))
// rounds to a neighbouring float.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "prep_fixture.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/prepare/unbalance_record.h"

namespace prep2test {
namespace {

using Values = std::array<float, 11>;

float definedMean(const Values& x) {
    float m = 0;
    for (size_t c = 0; c < x.size(); ++c) {
        const double n = static_cast<double>(c);
        m = static_cast<float>(static_cast<double>(m) * n / (n + 1) + static_cast<double>(x[c]) / (n + 1));
    }
    return m;
}

float shortMean(const Values& x) {
    float m = 0;
    for (size_t c = 0; c < x.size(); ++c) {
        const double n = static_cast<double>(c);
        m = static_cast<float>(m * (n / (n + 1)) + x[c] * (1 / (n + 1)));
    }
    return m;
}

const Values kCases[] = {
    {223.753738f, 224.835297f, 224.300095f, 224.779541f, 225.903458f, 223.952209f, 223.39917f, 227.20578f, 226.536774f,
     225.745132f, 223.963364f},
    {226.322693f, 223.022293f, 224.496323f, 223.136032f, 223.463837f, 225.169785f, 223.463837f, 226.565765f,
     223.776047f, 226.095245f, 225.004776f},
    {5.01695013f, 5.00895023f, 5.0921998f, 5.07460022f, 5.09474993f, 5.0859499f, 5.07184982f, 5.02804995f, 5.02979994f,
     5.09429979f, 5.00099993f},
    {0.400723994f, 0.402707994f, 0.404172003f, 0.406320006f, 0.405640006f, 0.407227993f, 0.402328014f, 0.401919991f,
     0.402343988f, 0.40110001f, 0.400296003f},
};

struct RunningMeans : PrepTest {
    // Eleven 1-s records (the first brings no elapsed second) make the first
    // 10-s output step; x is the first phase's voltage.
    void write(const Values& x) {
        auto records = steadyIntervals(static_cast<int>(x.size()), 1.0f);
        for (size_t r = 0; r < x.size(); ++r) records[r].values.v[kd::kVoltageRms] = x[r];
        writeIntervalParts({records});
        input.analysisResolution = 10.0f;
    }
    template <class Record>
    float firstVoltage(viewer::PrepareResult (*prepare)(const viewer::PrepareInput&, viewer::Progress&)) {
        ScriptedProgress progress;
        const auto out = itemsOf<Record>(prepare(input, progress).recordList);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? 0.0f : out[0].U[0];
    }
};

TEST_F(RunningMeans, HarmonicsUnbalanceAndFlickerTakeEachStepAsDefined) {
    for (const Values& x : kCases) {
        const float expected = definedMean(x);
        ASSERT_NE(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(shortMean(x))) << x[0];
        write(x);
        EXPECT_EQ(std::bit_cast<uint32_t>(firstVoltage<viewer::HarmonicRecord>(viewer::PrepareHarmonicBuffer)),
                  std::bit_cast<uint32_t>(expected))
            << "harmonics " << x[0];
        EXPECT_EQ(std::bit_cast<uint32_t>(firstVoltage<viewer::UnbalanceRecord>(viewer::PrepareUnbalanceBuffer)),
                  std::bit_cast<uint32_t>(expected))
            << "unbalance " << x[0];
        EXPECT_EQ(std::bit_cast<uint32_t>(firstVoltage<viewer::FlickerRecord>(viewer::PrepareFlickerBuffer)),
                  std::bit_cast<uint32_t>(expected))
            << "flicker " << x[0];
    }
}

}  // namespace
}  // namespace prep2test
