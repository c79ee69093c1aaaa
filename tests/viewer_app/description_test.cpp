// The measurement description in English and German, and its writing into
// the description panel after the overview's callback set the period.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/textbox.h"
#include "shared/fixed_text.h"
#include "tests/viewer_app/viewer_fixture.h"
#include "viewer/description/description_text.h"
#include "viewer/description/write_description.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace viewertest {
namespace {

using namespace viewer;

// Channel ch has voltage range 400 + ch, which shows as 400.00 V to 403.00 V. preTrigger -5 and
// postTrigger 10 appear in the text as 1.000000 s and 2.000000 s.
kd::MeasurementParameters parameters() {
    kd::MeasurementParameters p;
    for (int ch = 0; ch < 4; ++ch) {
        p.voltageRange[ch] = 400.0f + static_cast<float>(ch);
        p.voltageScale[ch] = 1.0f;
        p.currentRange[ch] = 5.0f;
        p.currentScale[ch] = 2.5f;
    }
    p.waveformChannels = 3;
    p.preTrigger = -5;
    p.postTrigger = 10;
    return p;
}

DescriptionInput input() {
    DescriptionInput in;
    in.projectTitle = "Substation";
    in.measurementPlace = "Feeder 3";
    in.descriptionLines = {"one", "two", "", "", "", "six"};
    in.storageInterval = 1;
    in.referenceVoltage = 230;
    in.signallingFrequency = 183.3f;
    in.signallingThreshold = 1.5f;
    in.samplingFrequency = 10000;
    in.flickerInterval = 600;
    in.firstDate = "04-03-2024";
    in.firstTime = "10:00:00";
    in.lastDate = "05-03-2024";
    in.lastTime = "09:59:59";
    return in;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DescriptionText, EnglishLinesInOrder) {
    // Language 0 gives the English text.
    const auto lines = descriptionText(parameters(), input(), 0);
    ASSERT_EQ(lines.size(), 46u);  // lines 45 to 47 need a trigger kind
    EXPECT_EQ(lines[0], "You have loaded the project named Substation.");
    EXPECT_EQ(lines[1], "Measurements were carried out at Feeder 3.");
    EXPECT_EQ(lines[3], "one");
    EXPECT_EQ(lines[8], "six");
    EXPECT_EQ(lines[9], "Measurement went on from 04-03-2024 10:00:00 till 05-03-2024 09:59:59.");
    // Name, range and scale sit in fixed-width columns: the range with two decimals, the scale
    // with six.
    EXPECT_EQ(lines[15], "Voltage 1          400.00 V               1.000000");
    EXPECT_EQ(lines[18], "Voltage 4          403.00 V               1.000000");
    EXPECT_EQ(lines[20], "Current 1            5.00 A               2.500000");
    // parameters() leaves flickerSystem unset, and that gives the 230 V / 50 Hz lamp line.
    // flickerSystem 3 gives the 120 V / 60 Hz line instead.
    EXPECT_EQ(lines[25], "The 230 V / 50 Hz lamp model was used for the flicker evaluation");
    EXPECT_TRUE(
        contains(lines, "- Signalling voltages (frequency=183.300003 Hz) with magnitudes exceeding 1.500000 V"));
    EXPECT_TRUE(contains(lines, "The following values were recorded with resolution of 1.000000 s:"));
    EXPECT_TRUE(contains(lines, "The following values were recorded with resolution of 600 s"));
    EXPECT_TRUE(contains(lines, "Reference voltage is 230.000000 V"));
    EXPECT_TRUE(contains(lines, "The sampling values of voltages and currents were recorded"));
    EXPECT_TRUE(
        contains(lines, "Pre-trigerring 1.000000 s, post-trigerring 2.000000 s, sampling frequency 10000.000000"));
    // Neither trigger kind: the pre-trigger line is followed by the blank and the rule.
    EXPECT_EQ(lines[lines.size() - 3].rfind("Pre-trigerring", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), std::string(57, '-'));
}

TEST(DescriptionText, GermanTextHasNoLampLineAndEndsWithThreeRules) {
    const auto en = descriptionText(parameters(), input(), 0);
    const auto de = descriptionText(parameters(), input(), 1);
    // The German text drops the lamp line and ends with two more rules and one more blank, so it
    // has 46 - 1 + 3 = 48 lines.
    EXPECT_EQ(de.size(), en.size() - 1 + 3);
    EXPECT_EQ(de[1], "Die Messung wurde im Feeder 3 durchgef\xFChrt.");
    EXPECT_EQ(de[15], "Spannung 1          400.00 V               1.000000");
    EXPECT_EQ(de[25], "Folgende Ereignisse wurden mit derAufl\xF6sung von 200 ms gemessen:");
    const std::string rule(57, '-');
    // The German text ends with a blank, a rule, a blank and two rules.
    EXPECT_EQ(std::vector<std::string>(de.end() - 5, de.end()), (std::vector<std::string>{"", rule, "", rule, rule}));
}

TEST(DescriptionText, OptionalLinesFollowTheParameters) {
    struct Case {
        int language, flickerSystem, waveformChannels, manual, inputs;
        std::vector<std::string> present, absent;
    };
    // waveformChannels 1 gives the voltages line, 2 the currents line, 3 both (in German), and 0
    // neither. A manual trigger or sampling inputs add the trigger heading with their own item;
    // the manual item stays in English even in German.
    const Case cases[] = {
        {0,
         3,
         1,
         0,
         0,
         {"The 120 V / 60 Hz lamp model was used for the flicker evaluation",
          "The sampling values of voltages were recorded"},
         {"The 230 V / 50 Hz lamp model was used for the flicker evaluation"}},
        {0,
         0,
         2,
         1,
         0,
         {"The sampling values of currents were recorded", "The waveforms of input signals were recorded according to",
          "- manual trigerring"},
         {"- external digital signals"}},
        {0,
         0,
         0,
         0,
         1,
         {"The waveforms of input signals were recorded according to", "- external digital signals"},
         {"The sampling values of voltages were recorded", "- manual trigerring"}},
        {1,
         3,
         3,
         1,
         1,
         {"Die Abtastwerte der Str\xF6me und Spannungen wurden gespeichert", "- manual trigerring",
          "- Externe Digitale Signale"},
         {"The 120 V / 60 Hz lamp model was used for the flicker evaluation"}},
    };
    for (const Case& c : cases) {
        kd::MeasurementParameters p = parameters();
        p.flickerSystem = c.flickerSystem;
        p.waveformChannels = c.waveformChannels;
        p.manualTrigger = c.manual;
        p.samplingInputsOn = c.inputs;
        const auto lines = descriptionText(p, input(), c.language);
        for (const auto& l : c.present) EXPECT_TRUE(contains(lines, l)) << l;
        for (const auto& l : c.absent) EXPECT_FALSE(contains(lines, l)) << l;
    }
    // Language 2 yields an empty text.
    EXPECT_TRUE(descriptionText(parameters(), input(), 2).empty());
}

// No start() here: only the analysis and description panels are loaded, so WriteDescription works
// on just those two.
struct WriteDescriptionTest : ViewerTest {
    int overviewFired = 0;
    WriteDescriptionTest() {
        registerViewerResources();
        panels().analysisPanel = ui::LoadPanel(0, kViewerResourceFile, kAnalysisPanelId);
        panels().descriptionPanel = ui::LoadPanel(0, kViewerResourceFile, kDescriptionPanelId);
        // Stands in for the launcher's read-out of the window.
        ui::registerCallback("cbValGraph", [this](int panel, int, int event, void*, int, int) {
            if (event != ui::EVENT_COMMIT) return 0;
            ++overviewFired;
            ui::SetCtrlVal(panel, analysispanel::kFirstDate, std::string("04-03-2024"));
            ui::SetCtrlVal(panel, analysispanel::kFirstTime, std::string("00:00:00"));
            ui::SetCtrlVal(panel, analysispanel::kLastDate, std::string("04-03-2024"));
            ui::SetCtrlVal(panel, analysispanel::kLastTime, std::string("01:00:00"));
            return 0;
        });
    }
};

TEST_F(WriteDescriptionTest, SpansTheOverviewOverTheProjectAndShowsItsPeriod) {
    state().project.recordsPerFile = {3600};
    // The overview's x axis is set to records 0 to 3599, matching the single part of 3600 records.
    ui::SetAxisScalingMode(panels().analysisPanel, analysispanel::kOverview, ui::VAL_XAXIS, ui::VAL_MANUAL, 0, 3599);
    WriteDescription(parameters(), 0);
    EXPECT_EQ(overviewFired, 1);
    double x = 0, y = 0;
    ui::GetGraphCursor(panels().analysisPanel, analysispanel::kOverview, 2, x, y);
    // After WriteDescription, cursor 2 sits at 3598, one below the axis maximum of 3599.
    EXPECT_EQ(x, 3598);
    const auto lines = textBox(panels().descriptionPanel, descriptionpanel::kText);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[9], "Measurement went on from 04-03-2024 00:00:00 till 04-03-2024 01:00:00.");

    // Another language leaves the text as it was.
    WriteDescription(parameters(), 2);
    EXPECT_EQ(textBox(panels().descriptionPanel, descriptionpanel::kText), lines);
}

// The old first date "01-01-2020" is put in place first to prove it does not leak into the new
// text.
TEST_F(WriteDescriptionTest, AProjectWithoutRecordsShowsNoPeriodOfAnEarlierOne) {
    ui::SetCtrlVal(panels().analysisPanel, analysispanel::kFirstDate, std::string("01-01-2020"));
    state().project.recordsPerFile = {0};
    WriteDescription(parameters(), 1);
    EXPECT_EQ(overviewFired, 0);
    EXPECT_EQ(textBox(panels().descriptionPanel, descriptionpanel::kText)[9], "Die Messung lief von   bis  .");
}

}  // namespace
}  // namespace viewertest
