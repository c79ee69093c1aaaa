/*
 * Checks the ring lists of voltage, current and sampling-frequency ranges each analyzer model
 * offers, the current ranges derived from a clamp's nominal current, and the ranges panel that
 * shows and stores them per channel. SetRanges_and_Smpl fills the rings for a model and snaps each
 * stored range to an item of the new list, writing the snapped value back to para. A CLAMPS.CFG in
 * the test folder, one nominal current and name per line, feeds the clamp rings through
 * ReadClampInfo; a channel's external-sensor switch chooses between the clamp's ranges and the
 * default ones. OK copies every channel into para unless a scale is out of range or a recording
 * runs.
 */
#include "agent/ranges/ranges_panel.h"

#include <gtest/gtest.h>

#include "agent/params/range_lists.h"
#include "agent/setup/saved_parameters.h"
#include "setup_fixture.h"

namespace {

using namespace agent;
using setuptest::SetupTest;

// Gives the labels of a ring's items in order, for comparing whole lists.
std::vector<std::string> labelsOf(const std::vector<RingItem>& items) {
    std::vector<std::string> out;
    for (const RingItem& i : items) out.push_back(i.label);
    return out;
}

// Model 2 offers wider lists than model 1: ten voltages against eight and twelve currents against
// six.
TEST(RangeLists, PerAnalyzerModel) {
    EXPECT_EQ(labelsOf(voltageRangeItems(2)), (std::vector<std::string>{"3 V", "6 V", "12.5 V", "25 V", "60 V", "130 V",
                                                                        "250 V", "400 V", "600 V", "1 kV"}));
    EXPECT_EQ(labelsOf(voltageRangeItems(1)),
              (std::vector<std::string>{"6 V", "12.5 V", "25 V", "60 V", "130 V", "250 V", "400 V", "600 V"}));
    // Items carry their value in volts or amperes, so "1 kV" is 1000.
    EXPECT_EQ(voltageRangeItems(2).back().value, 1000.0f);
    EXPECT_EQ(labelsOf(currentRangeItems(2)),
              (std::vector<std::string>{"20 mA", "40 mA", "80 mA", "150 mA", "300 mA", "600 mA", "1.2 A", "2.5 A",
                                        "5 A", "10 A", "20 A", "32 A"}));
    EXPECT_EQ(currentRangeItems(2).front().value, 0.02f);
    EXPECT_EQ(labelsOf(currentRangeItems(1)),
              (std::vector<std::string>{"600 mA", "1.2 A", "2.5 A", "5 A", "10 A", "16 A"}));
    // The default list's labels use a decimal comma while the model 1 labels use a point; the test
    // pins both as they are.
    EXPECT_EQ(labelsOf(defaultCurrentRangeItems()),
              (std::vector<std::string>{"600 mA", "1,2 A", "2,5 A", "5 A", "10 A", "16 A"}));
    EXPECT_EQ(labelsOf(model2SamplingFrequencyItems()),
              (std::vector<std::string>{"100 kHz", "25 kHz", "10 kHz", "5 kHz"}));
}

TEST(RangeLists, ClampCurrentRanges) {
    // A clamp's six ranges start at its nominal current divided by 32 and double up to the
    // nominal: 20 / 32 = 0.625 A, then 1.25, 2.5, 5, 10 and 20 A.
    const auto twenty = clampCurrentRangeItems(20);
    // Labels print six decimals, in mA below 1 A and in A from 1 A up.
    EXPECT_EQ(labelsOf(twenty), (std::vector<std::string>{"625.000000 mA", "1.250000 A", "2.500000 A", "5.000000 A",
                                                          "10.000000 A", "20.000000 A"}));
    EXPECT_EQ(twenty[0].value, 0.625f);
    const auto one = clampCurrentRangeItems(1);
    EXPECT_EQ(labelsOf(one), (std::vector<std::string>{"31.250000 mA", "62.500000 mA", "125.000000 mA", "250.000000 mA",
                                                       "500.000000 mA", "1.000000 A"}));
    // For a 1 A clamp the first range is 1 / 32 = 0.03125 A, shown as 31.25 mA.
    EXPECT_EQ(one[0].value, 0.03125f);
}

class RangesPanel : public SetupTest {
protected:
    // Handle of the ranges panel.
    int rp() const { return p.setupRanges; }
};

TEST_F(RangesPanel, SetRangesAndSmplForModel2) {
    para.voltageRange[0] = 1000;
    para.currentRange[3] = 0.02f;
    // Model 2 also hides the large-buffer switch and puts its own four sampling frequencies in the
    // ring.
    SetRanges_and_Smpl(2);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kVoltageRange[0]).size(), 10u);
    EXPECT_EQ(setuptest::doubleOf(rp(), ranges::kVoltageRange[0]), 1000.0);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kCurrentRange[3]).size(), 12u);
    EXPECT_EQ(static_cast<float>(setuptest::doubleOf(rp(), ranges::kCurrentRange[3])), 0.02f);
    EXPECT_EQ(setuptest::attribute(p.panelEvSample, sampling::kLargeBuffer, ui::ATTR_VISIBLE), 0);
    EXPECT_EQ(setuptest::labels(p.panelEvSample, sampling::kFrequency),
              (std::vector<std::string>{"100 kHz", "25 kHz", "10 kHz", "5 kHz"}));
}

// A range of the other model gives way to the smallest one that holds it, or
// the largest, and what the ring shows is what the recording configures.
TEST_F(RangesPanel, SetRangesAndSmplForOtherModelsKeepsOnlyRangesTheListHas) {
    para.voltageRange[1] = 3;  // recorded with the other model
    para.voltageRange[2] = 400;
    para.voltageRange[3] = 1000;
    para.currentRange[0] = 32;
    para.currentRange[1] = 0.02f;
    para.analyzerModel = 1;
    ui::SetCtrlVal(p.panelEvSample, sampling::kLargeBuffer, 1);
    SetRanges_and_Smpl(1);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kVoltageRange[1]).size(), 8u);
    // 3 V lies below the model 1 list, so its smallest item, 6 V, takes its place; 1000 V gives
    // way to 600 V, 32 A to 16 A, and 0.02 A to 0.6 A, the smallest current.
    EXPECT_EQ(setuptest::doubleOf(rp(), ranges::kVoltageRange[1]), 6.0);
    EXPECT_EQ(setuptest::doubleOf(rp(), ranges::kVoltageRange[2]), 400.0);
    EXPECT_EQ(setuptest::doubleOf(rp(), ranges::kVoltageRange[3]), 600.0);
    EXPECT_EQ(static_cast<float>(setuptest::doubleOf(rp(), ranges::kCurrentRange[0])), 16.0f);
    EXPECT_EQ(static_cast<float>(setuptest::doubleOf(rp(), ranges::kCurrentRange[1])), 0.6f);
    // The snapped values are written back to para as well.
    EXPECT_EQ(para.voltageRange[1], 6.0f);
    EXPECT_EQ(para.voltageRange[2], 400.0f);
    EXPECT_EQ(para.voltageRange[3], 600.0f);
    EXPECT_EQ(para.currentRange[0], 16.0f);
    EXPECT_EQ(para.currentRange[1], 0.6f);
    // With the large buffer on, model 1 shows the switch and five frequencies.
    EXPECT_EQ(setuptest::attribute(p.panelEvSample, sampling::kLargeBuffer, ui::ATTR_VISIBLE), 1);
    EXPECT_EQ(setuptest::labels(p.panelEvSample, sampling::kFrequency).size(), 5u);
}

TEST_F(RangesPanel, ExternalSensorSwitchesBetweenClampAndDefaultRanges) {
    // Two clamps: item 0 of 20 A nominal and item 1 of 1 A.
    folder.write("CLAMPS.CFG", std::string("20\tClamp 20 A\n1\tClamp 1 A\n"));
    ASSERT_EQ(ReadClampInfo(rp(), ranges::kClamp[1]), 0);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kClamp[1]), (std::vector<std::string>{"Clamp 20 A", "Clamp 1 A"}));
    SetRanges_and_Smpl(2);
    // Turning the sensor on undims the clamp ring and fills the current ring from the selected
    // clamp, here item 0 of 20 A.
    ui::userSetValue(rp(), ranges::kExternalSensor[1], 1);
    EXPECT_EQ(setuptest::attribute(rp(), ranges::kClamp[1], ui::ATTR_DIMMED), 0);
    EXPECT_EQ(setuptest::values(rp(), ranges::kCurrentRange[1]), (std::vector<double>{0.625, 1.25, 2.5, 5, 10, 20}));
    // Choosing the 1 A clamp refills the ranges from 1 / 32 A upward.
    ui::userClickItem(rp(), ranges::kClamp[1], 1);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kCurrentRange[1]).front(), "31.250000 mA");
    // Switching off dims the clamp ring and brings back the default list.
    ui::userSetValue(rp(), ranges::kExternalSensor[1], 0);
    EXPECT_EQ(setuptest::attribute(rp(), ranges::kClamp[1], ui::ATTR_DIMMED), 1);
    EXPECT_EQ(setuptest::labels(rp(), ranges::kCurrentRange[1]),
              (std::vector<std::string>{"600 mA", "1,2 A", "2,5 A", "5 A", "10 A", "16 A"}));
}

TEST_F(RangesPanel, ClampRingWithoutTableOffersNoCurrentRange) {
    // Without CLAMPS.CFG ReadClampInfo returns -1 and leaves the ring empty.
    EXPECT_EQ(ReadClampInfo(rp(), ranges::kClamp[0]), -1);
    EXPECT_TRUE(setuptest::labels(rp(), ranges::kClamp[0]).empty());
    // Committing an empty clamp ring leaves the current ring empty rather than offering any range.
    commit(rp(), ranges::kClamp[0]);
    EXPECT_TRUE(setuptest::labels(rp(), ranges::kCurrentRange[0]).empty());
}

TEST_F(RangesPanel, OkTakesEveryChannelInOrder) {
    folder.write("CLAMPS.CFG", std::string("20\tClamp 20 A\n1\tClamp 1 A\n"));
    // SetSavedParameters reads the clamp table written above into the clamp rings before the
    // model's lists are set.
    SetSavedParameters();
    SetRanges_and_Smpl(2);
    const std::array<double, 4> voltage = {3, 250, 600, 1000};
    for (int ch = 0; ch < 4; ++ch) {
        ui::SetCtrlVal(rp(), ranges::kVoltageRange[ch], voltage[ch]);
        ui::SetCtrlVal(rp(), ranges::kVoltageScale[ch], 1.5 + ch);
        ui::SetCtrlVal(rp(), ranges::kCurrentScale[ch], 0.5 + ch);
    }
    // Channel index 2 uses the 1 A clamp; index 5 is the last of its six ranges, 1 A.
    ui::SetCtrlIndex(rp(), ranges::kClamp[2], 1);
    ui::userSetValue(rp(), ranges::kExternalSensor[2], 1);
    ui::SetCtrlIndex(rp(), ranges::kCurrentRange[2], 5);
    // Index 11 is the last model 2 current, 32 A.
    ui::SetCtrlIndex(rp(), ranges::kCurrentRange[0], 11);
    ui::DisplayPanel(rp());
    ui::userPressButton(rp(), ranges::kOk);
    EXPECT_FALSE(setuptest::panelVisible(rp()));
    EXPECT_EQ(para.voltageRange[0], 3.0f);
    EXPECT_EQ(para.voltageRange[1], 250.0f);
    EXPECT_EQ(para.voltageRange[3], 1000.0f);
    EXPECT_EQ(para.currentRange[0], 32.0f);
    EXPECT_EQ(para.currentRange[2], 1.0f);
    EXPECT_EQ(para.externalSensor[2], 1);
    EXPECT_EQ(para.externalSensor[0], 0);
    EXPECT_EQ(para.clampIndex[2], 1);
    // Scales come from the loop: 1.5 + 3 = 4.5 for the fourth voltage and 0.5 + 1 = 1.5 for the
    // second current.
    EXPECT_EQ(para.voltageScale[3], 4.5f);
    EXPECT_EQ(para.currentScale[1], 1.5f);
}

TEST_F(RangesPanel, OkRefusesAScaleOfZeroAndWhileRecording) {
    // A zero scale lies below the allowed 0.000001; the popup names channel index 2 as I3.
    ui::SetCtrlVal(rp(), ranges::kCurrentScale[2], 0.0);
    ui::DisplayPanel(rp());
    ui::userPressButton(rp(), ranges::kOk);
    EXPECT_TRUE(setuptest::panelVisible(rp()));
    EXPECT_EQ(popups(), std::vector<std::string>{"I3 scale must lie between 0.000001 and 1000000"});
    // A refusal stores no channel at all, not even the valid first one, whose scale in para stays
    // 0.
    EXPECT_EQ(para.voltageScale[0], 0.0f);
    host.clear();
    ui::SetCtrlVal(rp(), ranges::kCurrentScale[2], 1.0);
    // A running recording locks the settings even after the scale is corrected.
    runState().RVTstatus = 1;
    ui::userPressButton(rp(), ranges::kOk);
    EXPECT_EQ(popups(), std::vector<std::string>{kSettingsLockedText});
    EXPECT_EQ(para.voltageScale[0], 0.0f);
}

}  // namespace
