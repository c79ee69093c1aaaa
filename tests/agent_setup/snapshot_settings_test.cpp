/*
 * Table tests for the snapshot settings: whether a pre/post trigger window fits the analyzer's
 * buffer, the estimated transfer time and when it is shown, and the sampling frequency list
 * offered for each model and large-buffer switch.
 */
#include "agent/params/snapshot_settings.h"

#include <gtest/gtest.h>

namespace {

using agent::SnapshotWindow;

// One case: pre- and post-trigger lengths, sampling frequency, analyzer model, large-buffer switch
// and the expected verdict.
struct Window {
    int pre, post;
    double frequency;
    int model, largeBuffer;
    SnapshotWindow expected;
};

// The model 2 analyzer has only the large buffer, whatever its hidden switch holds.
TEST(SnapshotWindow, IsCheckedAgainstTheBufferOfTheModelAndTheSwitch) {
    // Zero pre and post give ZeroLength at any frequency. The 21+22 and 22+22 rows at 836.3 set
    // the small-buffer bound of model 1, and the model 2 rows place its bound between 4140000 and
    // 4320000 values.
    const Window cases[] = {
        {0, 0, 836.3, 1, 0, SnapshotWindow::ZeroLength},
        {0, 0, 49340, 1, 1, SnapshotWindow::ZeroLength},
        {5, 5, 836.3f, 1, 0, SnapshotWindow::Accepted},        // 15053 values
        {20, 27, 49340, 1, 1, SnapshotWindow::Accepted},       // 4174164 values
        {24, 24, 49340, 1, 1, SnapshotWindow::ExceedsBuffer},  // 4262976 values
        {24, 24, 49340, 1, 0, SnapshotWindow::ExceedsBuffer},
        {21, 22, 836.3f, 1, 0, SnapshotWindow::Accepted},       // 64730 values
        {22, 22, 836.3f, 1, 0, SnapshotWindow::ExceedsBuffer},  // 66234 values
        {1, 0, 100000, 1, 0, SnapshotWindow::ExceedsBuffer},
        {1000000000, 1000000000, 49340, 1, 1, SnapshotWindow::ExceedsBuffer},
        {1, 1, 100000, 2, 0, SnapshotWindow::Accepted},         // 360000 values
        {12, 11, 100000, 2, 0, SnapshotWindow::Accepted},       // 4140000 values
        {12, 12, 100000, 2, 1, SnapshotWindow::ExceedsBuffer},  // 4320000 values
        {0, 0, 5000, 2, 0, SnapshotWindow::ZeroLength},
    };
    // Streaming the inputs names the row that failed.
    for (const Window& c : cases)
        EXPECT_EQ(agent::checkSnapshotWindow(c.pre, c.post, c.frequency, c.model, c.largeBuffer), c.expected)
            << c.pre << " + " << c.post << " at " << c.frequency << " model " << c.model;
}

TEST(SnapshotTransfer, EstimateAndVisibility) {
    EXPECT_NEAR(agent::snapshotTransferSeconds(5, 5, 836.3, 1), 8.81, 0.005);
    EXPECT_NEAR(agent::snapshotTransferSeconds(5, 5, 836.3, 2), 14.61, 0.01);
    // Model 0 gets a fixed 3-second estimate, and its estimate is not shown.
    EXPECT_DOUBLE_EQ(agent::snapshotTransferSeconds(5, 5, 836.3, 0), 3.0);
    EXPECT_TRUE(agent::snapshotTransferShown(5, 5, 836.3, 1));
    EXPECT_FALSE(agent::snapshotTransferShown(5, 5, 836.3, 0));
    // A zero-length window is not shown, even for model 2.
    EXPECT_FALSE(agent::snapshotTransferShown(0, 0, 836.3, 2));
}

TEST(SamplingFrequencies, FollowTheModelAndTheLargeBufferSwitch) {
    const auto small = agent::samplingFrequencyItems(1, 0);
    ASSERT_EQ(small.size(), 3u);
    // The labels use a decimal comma. The values are floats and are compared exactly with float
    // literals.
    EXPECT_EQ(small[0].label, "836,3");
    EXPECT_EQ(small[0].value, 836.3f);
    EXPECT_EQ(small[2].label, "498,4");
    const auto large = agent::samplingFrequencyItems(1, 1);
    ASSERT_EQ(large.size(), 5u);
    EXPECT_EQ(large[0].label, "49340");
    EXPECT_EQ(large[4].value, 3524.0f);
    // Model 2 must offer the same four frequencies with either switch setting.
    for (int buffer : {0, 1}) {
        const auto model2 = agent::samplingFrequencyItems(2, buffer);
        ASSERT_EQ(model2.size(), 4u);
        EXPECT_EQ(model2[0].label, "100 kHz");
        EXPECT_EQ(model2[0].value, 100000.0f);
        EXPECT_EQ(model2[3].value, 5000.0f);
    }
}

}  // namespace
