// What the agent's panels let through comes back whole: each setting at the
// edge of its control's limits, typed and confirmed, is saved in
// "default.par", loaded by the next start without a word, shown and confirmed
// again, and a header with it is opened by the viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent/panels/setup_panels.h"
#include "shared/parameter_limits.h"
#include "shared/project_header.h"
#include "sim/generator/project_generator.h"
#include "sim/scenario.h"
#include "tests/agent_app/app_fixture.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/generated_project.h"
#include "viewer/app/start_viewer.h"
#include "viewer/state/viewer_state.h"

namespace launchertest {
namespace {

using namespace agent;

// Encodes the parameters into a buffer of the fixed encoded size, so two parameter sets are
// compared byte for byte through the shared encoder rather than field by field.
std::vector<uint8_t> bytesOf(const kd::MeasurementParameters& p) {
    std::vector<uint8_t> bytes(kd::kMeasurementParametersSize);
    kd::encode(p, bytes.data());
    return bytes;
}

// The enumerator order indexes kMenu in type(): Measuring, Ranges and Events pick the first,
// second and third entry.
enum class Dialog { Measuring, Ranges, Events };

// One row per numeric control: a label for the failure trace, the dialog that stores it, a pointer
// to the AgentPanels member holding the panel handle, and the control's id on that panel.
struct Setting {
    const char* what;
    Dialog dialog;
    // A pointer to member, not a handle, so panelOf reads the handle from the panels that exist at
    // the moment of use, after each start().
    std::atomic<int> AgentPanels::*panel;
    int control;
};

// The numeric controls whose values the dialogs' OKs store.
const Setting kSettings[] = {
    {"storage interval", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kStorageInterval},
    {"flicker interval", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kFlickerInterval},
    {"lamp system", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kFlickerSystem},
    {"filter 1", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kFilter1},
    {"filter 2", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kFilter2},
    {"part length", Dialog::Measuring, &AgentPanels::setupMeas, measuring::kFileSetLength},
    {"U1 scale", Dialog::Ranges, &AgentPanels::setupRanges, ranges::kVoltageScale[0]},
    {"U4 scale", Dialog::Ranges, &AgentPanels::setupRanges, ranges::kVoltageScale[3]},
    {"I1 scale", Dialog::Ranges, &AgentPanels::setupRanges, ranges::kCurrentScale[0]},
    {"I3 scale", Dialog::Ranges, &AgentPanels::setupRanges, ranges::kCurrentScale[2]},
    {"sampling sheet value", Dialog::Events, &AgentPanels::panelEvSample, sampling::kSheetValue},
    {"r.m.s. sheet value", Dialog::Events, &AgentPanels::panelEvRMS, rms::kSheetValue},
    {"r.m.s. event file length", Dialog::Events, &AgentPanels::panelEvRMS, rms::kEventFileSeconds},
    {"signalling threshold", Dialog::Events, &AgentPanels::panelEvRund, signalling::kThreshold},
    {"signalling frequency", Dialog::Events, &AgentPanels::panelEvRund, signalling::kFrequency},
    {"signalling sheet value", Dialog::Events, &AgentPanels::panelEvRund, signalling::kSheetValue},
    {"signalling hold time", Dialog::Events, &AgentPanels::panelEvRund, signalling::kHoldSeconds},
    {"dip threshold", Dialog::Events, &AgentPanels::panelDips, dips::kThreshold},
    {"reference voltage", Dialog::Events, &AgentPanels::panelDips, dips::kReferenceVoltage},
};

class SavedSettingsTest : public apptest::AgentAppTest {
protected:
    // Applies the member pointer to the live panels and loads the atomic handle.
    static int panelOf(const Setting& s) { return (agentPanels().*s.panel).load(); }

    // The setting typed into its dialog, opened from its menu, and the dialog
    // confirmed, as a user does.
    void type(const Setting& s, double value) {
        // Menu entries 9, 10 and 13 open the measuring, ranges and events dialogs, chosen by the
        // Dialog value as an index.
        static constexpr int kMenu[] = {9, 10, 13};
        chooseMenu(kMenu[static_cast<int>(s.dialog)]);
        // The value is written straight into the control; only the OK pressed below stores it into
        // the parameters.
        ui::SetCtrlVal(panelOf(s), s.control, value);
        const AgentPanels& p = agentPanels();
        switch (s.dialog) {
        case Dialog::Measuring:
            ui::userPressButton(p.setupMeas, measuringButtons::kOk);
            break;
        case Dialog::Ranges:
            ui::userPressButton(p.setupRanges, ranges::kOk);
            break;
        case Dialog::Events:
            // Event settings sit on several sub-panels (panelEvSample, panelEvRMS, panelEvRund,
            // panelDips), but the OK that stores them all is on panelEv.
            ui::userPressButton(p.panelEv, eventGenerator::kOk);
            break;
        }
    }

    double shown(const Setting& s) {
        double v = 0;
        ui::GetCtrlVal(panelOf(s), s.control, v);
        return v;
    }

    // Panels dropped, UI model reset and para cleared, so whatever start() then shows can only
    // come from the saved file.
    void restartAgent() {
        discardAgentPanels();
        ui::resetModel();
        para = kd::MeasurementParameters{};
        start();
    }

    // Only message popups count, each as "title: text"; other popup kinds the host records are
    // left out.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : host.calls())
            if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
        return out;
    }
};

// For each row and each of its two limits the agent starts fresh, takes the limit, saves,
// restarts, reloads and re-confirms, then the viewer opens a header carrying those parameters;
// each pass removes its file and resets state so passes do not carry over.
TEST_F(SavedSettingsTest, EveryEdgeOfThePanelsIsSavedLoadedConfirmedAndOpenedAgain) {
    // A short recording whose header then carries each setting.
    const std::string header = kdtest::generatedProject(folder.path(), 0.05);
    kd::ProjectHeader recorded;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(header, recorded, error)) << error;

    for (const Setting& s : kSettings) {
        for (int edge : {ui::ATTR_MIN_VALUE, ui::ATTR_MAX_VALUE}) {
            SCOPED_TRACE(std::string(s.what) + (edge == ui::ATTR_MIN_VALUE ? " at its minimum" : " at its maximum"));
            start();
            double value = 0;
            // The limit is read from the control itself, so the test follows whatever limits the
            // panel carries.
            ASSERT_GE(ui::GetCtrlAttribute(panelOf(s), s.control, edge, value), 0);
            type(s, value);
            // The serial interfaces the search finds go up to ASRL65535.
            para.portNumber = edge == ui::ATTR_MIN_VALUE ? 311 : kd::kLargestPortNumber;
            // para.portNumber, set just above straight into the parameters and not through any
            // panel, is saved with the rest and checked again after the re-confirm.
            ASSERT_EQ(save_parameters(defaultParameterPath()), ParameterFileStatus::Ok);
            // A copy taken before restartAgent clears para.
            const kd::MeasurementParameters saved = para;
            EXPECT_EQ(messages(), std::vector<std::string>{});

            restartAgent();
            EXPECT_EQ(messages(), std::vector<std::string>{}) << "the next start refused what was saved";
            EXPECT_EQ(bytesOf(para), bytesOf(saved)) << "the next start holds other settings than were saved";
            const double reloaded = shown(s);
            // Compared at float precision, so differences below that precision do not fail the
            // check.
            EXPECT_FLOAT_EQ(static_cast<float>(reloaded), static_cast<float>(value));
            // Confirming the reloaded value proves the dialog accepts what it shows, and the port
            // number must pass through this OK unchanged.
            type(s, reloaded);
            EXPECT_EQ(messages(), std::vector<std::string>{}) << "the panel refused what it shows";
            EXPECT_EQ(para.portNumber, saved.portNumber);

            // The recorded header with only its parameters replaced is written over the same file,
            // so the viewer opens the generated project with the edge settings.
            kd::ProjectHeader withEdge = recorded;
            withEdge.parameters = para;
            ASSERT_EQ(kd::createProjectHeader(header, withEdge), 0);
            // Agent panels dropped before the viewer starts; the host is cleared so messages()
            // holds only the viewer's popups, and answerPath supplies the header as the file
            // chosen.
            discardAgentPanels();
            kdtest::FreshViewer viewer(folder.path());
            host.clear();
            host.answerPath(header);
            ASSERT_EQ(viewer::startViewer(), 0);
            EXPECT_EQ(viewer::viewerState().project.projectPath, header);
            // A non-empty recordsPerFile shows the viewer loaded the project's record counts, not
            // just its path.
            EXPECT_FALSE(viewer::viewerState().project.recordsPerFile.empty());
            EXPECT_EQ(messages(), std::vector<std::string>{}) << "the viewer refused the header";

            // Cleanup for the next pass: viewer reset, parameters cleared and default.par removed,
            // so the next start() finds no saved file.
            kdtest::resetViewer();
            para = kd::MeasurementParameters{};
            ASSERT_GE(fileio::RemoveIfExists(defaultParameterPath()), 0);
            host.clear();
        }
    }
}

}  // namespace
}  // namespace launchertest
