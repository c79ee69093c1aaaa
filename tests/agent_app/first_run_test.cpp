// A first run of the agent, without "default.par": what the panels show is
// what `para` holds and what a recording started at once configures; what
// that start saves loads back on the next run and passes every OK.
#include <chrono>
#include <sstream>
#include <thread>

#include "agent/panels/setup_panels.h"
#include "agent/params/first_run_parameters.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

double doubleValue(int panel, int control) {
    double v = 0;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

bool shown(int panel) {
    int v = 0;
    ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, v);
    return v != 0;
}

std::vector<std::string> fileLines(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class FirstRunTest : public AgentAppTest {
protected:
    // Every setting a panel shows against the field of `para` it stands for.
    void expectPanelsShowPara() {
        const AgentPanels& p = agentPanels();
        const kd::MeasurementParameters& q = para;
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.setupMeas, measuring::kStorageInterval)), q.storageInterval);
        EXPECT_EQ(intValue(p.setupMeas, measuring::kFlickerInterval), q.flickerInterval);
        EXPECT_EQ(intValue(p.setupMeas, measuring::kFileSetLength), q.fileSetLength);
        EXPECT_EQ(intValue(p.setupMeas, measuring::kFlickerSystem), q.flickerSystem);
        for (int ch = 0; ch < 4; ++ch) {
            SCOPED_TRACE(ch);
            EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.setupRanges, ranges::kVoltageRange[ch])),
                            q.voltageRange[ch]);
            EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.setupRanges, ranges::kCurrentRange[ch])),
                            q.currentRange[ch]);
            EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.setupRanges, ranges::kVoltageScale[ch])),
                            q.voltageScale[ch]);
            EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.setupRanges, ranges::kCurrentScale[ch])),
                            q.currentScale[ch]);
        }
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.panelDips, dips::kReferenceVoltage)), q.referenceVoltage);
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.panelDips, dips::kThreshold)), q.dipThreshold);
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.panelEvRund, signalling::kFrequency)), q.signallingFrequency);
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.panelEvRund, signalling::kThreshold)), q.signallingThreshold);
        EXPECT_EQ(intValue(p.panelEvRund, signalling::kHoldSeconds), q.signallingHoldSeconds);
        EXPECT_EQ(intValue(p.panelEvRMS, rms::kEventFileSeconds), q.rmsEventFileSeconds);
        EXPECT_FLOAT_EQ(static_cast<float>(doubleValue(p.panelEvSample, sampling::kFrequency)), q.samplingFrequency);
        if (q.waveformChannels != 0) {
            EXPECT_EQ(intValue(p.panelEvSample, sampling::kPreTrigger), -q.preTrigger);
            EXPECT_EQ(intValue(p.panelEvSample, sampling::kPostTrigger), q.postTrigger);
        }
        EXPECT_EQ(intValue(p.panelMemory, memory::kHalfWaveSwitch), q.saveFlags & 1);
        EXPECT_EQ(intValue(p.panelMemory, memory::kFrequencySwitch), (q.saveFlags >> 1) & 1);
    }

    // Every OK of the setup panels, as the user presses them: each takes what
    // its panel shows and hides it, without a message.
    void pressEveryOk() {
        const AgentPanels& p = agentPanels();
        host.clear();
        chooseMenu(9);
        ui::userPressButton(p.setupMeas, measuringButtons::kOk);
        EXPECT_FALSE(shown(p.setupMeas));
        chooseMenu(10);
        ui::userPressButton(p.setupRanges, ranges::kOk);
        EXPECT_FALSE(shown(p.setupRanges));
        chooseMenu(13);
        ui::userPressButton(p.panelEv, eventGenerator::kOk);
        EXPECT_FALSE(shown(p.panelEv));
        for (const ui::PopupCall& c : host.calls()) ADD_FAILURE() << c.title << ": " << c.text;
    }
};

TEST_F(FirstRunTest, RecordsWhatThePanelsShowAndWhatItSavesLoadsBack) {
    auto analyzer = analyzerOn("GPIB::7", *sim::builtinScenario("normal"));
    start();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_FLOAT_EQ(para.storageInterval, 1.0f);
    EXPECT_EQ(para.flickerInterval, 600);
    EXPECT_FLOAT_EQ(para.voltageScale[0], 1.0f);
    expectPanelsShowPara();

    // Search, double click, Start at once.
    search();
    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 0), 0);
    expectPanelsShowPara();
    chooseMenu(menu::kStart);
    ASSERT_EQ(runState().RVTstatus.load(), 1) << (host.lastCall() ? host.lastCall()->text : "");
    chooseMenu(menu::kStop);
    ASSERT_EQ(runState().RVTstatus.load(), 0);

    const std::vector<std::string> config = fileLines(folder.file("logconf.cfg"));
    ASSERT_GT(config.size(), 4u);
    EXPECT_EQ(config[3], "1.000000");
    for (const char* line :
         {"SENS:VOLT:RANG1 600.000000;*OPC?", "SENS:VOLT:SCAL1 1.000000;*OPC?", "SENS:CURR:RANG4 16.000000;*OPC?",
          "SENS:CURR:SCAL4 1.000000;*OPC?", "FTIM 600;HNRZ 35;*OPC?", "GMUL 41;*OPC?"})
        EXPECT_TRUE(contains(config, line)) << line;
    EXPECT_FALSE(contains(config, "FLPS 0;*OPC?"));
    const std::vector<std::string> received = analyzer->receivedLines();
    EXPECT_TRUE(contains(received, "GMUL 41;*OPC?"));

    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(folder.file("grid_0.hdr"), header, error)) << error;
    EXPECT_FLOAT_EQ(header.parameters.storageInterval, 1.0f);
    EXPECT_EQ(header.parameters.fileSetLength, 18000);
    EXPECT_GT(header.parameters.durationIntervals, 0);

    // The next run loads what the start saved.
    const kd::MeasurementParameters saved = para;
    discardAgentPanels();
    ui::resetModel();
    para = kd::MeasurementParameters{};
    host.clear();
    start();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_FLOAT_EQ(para.storageInterval, saved.storageInterval);
    EXPECT_EQ(para.fileSetLength, saved.fileSetLength);
    EXPECT_FLOAT_EQ(para.currentScale[2], 1.0f);
    expectPanelsShowPara();
    pressEveryOk();
    EXPECT_FLOAT_EQ(para.storageInterval, saved.storageInterval);
    EXPECT_FLOAT_EQ(para.voltageRange[0], saved.voltageRange[0]);
    EXPECT_FLOAT_EQ(para.samplingFrequency, saved.samplingFrequency);
}

// An earlier version saved a first run's zeros as "default.par": every field
// that a panel holds above 0 takes its first-run value, the user is told once,
// and nothing 0 is shown, configured or refused by an OK.
TEST_F(FirstRunTest, AnAllZeroDefaultParTakesTheFirstRunValuesAndSaysSoOnce) {
    folder.write("default.par", std::string(kd::kMeasurementParametersSize, '\0'));
    auto analyzer = analyzerOn("GPIB::7", *sim::builtinScenario("normal"));
    start();
    const std::vector<ui::PopupCall> told = popupsTitled("default.par");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text.rfind("\"default.par\" held unusable values: ", 0), 0u) << told[0].text;
    EXPECT_EQ(host.calls().size(), 1u);
    const kd::MeasurementParameters first = firstRunParameters();
    EXPECT_FLOAT_EQ(para.storageInterval, first.storageInterval);
    EXPECT_EQ(para.flickerInterval, first.flickerInterval);
    EXPECT_EQ(para.fileSetLength, first.fileSetLength);
    EXPECT_FLOAT_EQ(para.voltageScale[0], 1.0f);
    EXPECT_FLOAT_EQ(para.currentRange[2], first.currentRange[2]);
    // The signalling sheet shows neither its threshold nor its hold time
    // from the file; its OK takes what it shows.
    pressEveryOk();
    expectPanelsShowPara();

    search();
    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 0), 0);
    host.clear();
    chooseMenu(menu::kStart);
    ASSERT_EQ(runState().RVTstatus.load(), 1) << (host.lastCall() ? host.lastCall()->text : "");
    chooseMenu(menu::kStop);
    EXPECT_TRUE(popupsTitled("default.par").empty()) << "told once only";
    const std::vector<std::string> config = fileLines(folder.file("logconf.cfg"));
    ASSERT_GT(config.size(), 4u);
    EXPECT_EQ(config[3], "1.000000");
    for (const char* line : {"SENS:VOLT:RANG1 600.000000;*OPC?", "SENS:VOLT:SCAL1 1.000000;*OPC?",
                             "SENS:CURR:RANG4 16.000000;*OPC?", "SENS:CURR:SCAL4 1.000000;*OPC?"})
        EXPECT_TRUE(contains(config, line)) << line;
    for (const std::string& line : analyzer->receivedLines()) {
        EXPECT_EQ(line.find(" 0.000000;"), std::string::npos) << line;
        EXPECT_NE(line, "FTIM 0;*OPC?");
        EXPECT_NE(line, "FLPS 0;*OPC?");
    }

    // What that start saved loads on the next run without a word.
    discardAgentPanels();
    ui::resetModel();
    para = kd::MeasurementParameters{};
    host.clear();
    start();
    EXPECT_TRUE(host.calls().empty()) << host.calls().front().text;
}

// The RVT340 has neither a 16-A range nor the standard model's frequencies.
// A first run's ranges, which nobody chose, become the model's largest; ranges
// a user saved give way only to the smallest of the model's that holds them.
TEST_F(FirstRunTest, ATaskStartOnTheRvt340TakesItsLargestRangesUnlessOthersWereChosen) {
    struct Case {
        const char* what;
        float savedVoltage;  // 0: no "default.par"
        float savedCurrent;
        float voltage;
        float current;
    };
    const Case cases[] = {
        {"a first run", 0, 0, 1000, 32},
        {"600 V and 16 A saved", 600, 16, 600, 20},
        {"130 V and 5 A saved", 130, 5, 130, 5},
    };
    analyzerOn("GPIB::7", scenario("RVT340"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.savedVoltage > 0) {
            para = firstRunParameters();
            for (int ch = 0; ch < 4; ++ch) {
                para.voltageRange[ch] = c.savedVoltage;
                para.currentRange[ch] = c.savedCurrent;
            }
            ASSERT_EQ(save_parameters(folder.file("default.par")), ParameterFileStatus::Ok);
        }
        start();
        search();
        host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
        ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 0), 0);
        ASSERT_EQ(para.analyzerModel, 2);
        EXPECT_FLOAT_EQ(para.voltageRange[0], c.voltage);
        EXPECT_FLOAT_EQ(para.currentRange[3], c.current);
        expectPanelsShowPara();
        pressEveryOk();
        EXPECT_FLOAT_EQ(para.voltageRange[2], c.voltage);
        EXPECT_FLOAT_EQ(para.currentRange[1], c.current);
        // A cancelled ranges panel shows the stored ranges again.
        chooseMenu(10);
        ui::userPressButton(agentPanels().setupRanges, ranges::kCancel);
        expectPanelsShowPara();
        pressEveryOk();
        EXPECT_FLOAT_EQ(para.currentRange[0], c.current);

        discardAgentPanels();
        ui::resetModel();
        para = kd::MeasurementParameters{};
        ASSERT_GE(fileio::RemoveIfExists(folder.file("default.par")), 0);
        host.clear();
    }
}

}  // namespace
}  // namespace apptest
