#pragma once
// The viewer started headless over a generated project, with helpers that
// write event files by hand beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "tests/support/temp_folder.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/analysis_kind.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewstest {

inline kd::IntervalRecord intervalRecord(int hour, int minute, int second, float eventId = 0) {
    kd::IntervalRecord r;
    r.header.date = kd::makeDateWord(2024, 3, 4);
    r.header.time = kd::makeTimeWord(hour, minute, second);
    r.header.fsta = 2;
    r.values.v[kd::kFreq2] = eventId;
    return r;
}

inline std::vector<uint8_t> recordBytes(const std::vector<kd::IntervalRecord>& records) {
    std::vector<uint8_t> out;
    for (const kd::IntervalRecord& r : records) {
        const std::vector<uint8_t> b = kd::toBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fileio::WriteWholeFile(path, bytes.data(), bytes.size())) << path;
}

// A waveform file whose sample of channel c at j is 1000 c + j.
inline kd::WaveformEventFile waveformFile(int channels, int first, int last, int32_t eventNumber = 0) {
    kd::WaveformEventFile f;
    f.header.date = kd::makeDateWord(2024, 3, 4);
    f.header.time = kd::makeTimeWord(1, 2, 3);
    f.header.eventNumber = eventNumber;
    f.header.channelCount = channels;
    f.header.firstSample = first;
    f.header.lastSample = last;
    f.header.samplingFrequency = 10000;
    const int n = last - first + 1;
    for (int c = 0; c < channels; ++c)
        for (int j = 0; j < n; ++j) f.samples.push_back(static_cast<float>(1000 * c + j));
    return f;
}

struct ViewsTest : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};

    ViewsTest() {
        ui::resetModel();
        ui::unregisterResourceFiles();
        ui::unregisterCallbacks();
        ui::unregisterLabelFiles();
        viewer::viewerState() = viewer::ViewerState{};
        viewer::viewerPanels() = viewer::ViewerPanels{};
        viewer::evaluationState() = viewer::EvaluationState{};
        viewer::setProjectsFolder(tmp.path());
    }
    ~ViewsTest() override { viewer::setProjectsFolder(""); }

    viewer::ViewerPanels& panels() { return viewer::viewerPanels(); }
    viewer::ViewerState& state() { return viewer::viewerState(); }
    int analysis() { return panels().analysisPanel; }
    int mainPanel() { return panels().mainPanel; }

    std::string generate(double hours, float interval, const std::string& scenario = "normal") {
        sim::GeneratorOptions options;
        options.folder = tmp.path();
        options.hours = hours;
        options.storageInterval = interval;
        sim::Scenario sc;
        EXPECT_EQ(sim::loadScenario(scenario, sc), "");
        sim::GeneratedProject project;
        EXPECT_EQ(sim::generateProject(sc, options, project), "");
        return project.header;
    }

    // Starts the viewer with this project chosen in the first selection.
    void open(const std::string& header) {
        host.answerPath(header);
        ASSERT_EQ(viewer::startViewer(), 0);
        ASSERT_EQ(state().project.projectPath, header);
        host.clear();
    }

    // Starts the viewer without a project.
    void startEmpty() {
        host.answerCancel();
        ASSERT_EQ(viewer::startViewer(), 0);
        host.clear();
    }

    int fire(int panel, int control, int event) {
        int result = 0;
        ui::CallCtrlCallback(panel, control, event, 0, 0, &result);
        return result;
    }

    void chooseKind(int kind) {
        ui::SetCtrlVal(analysis(), viewer::analysispanel::kAnalysisKind, kind);
        fire(analysis(), viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    }

    int start(int kind) {
        chooseKind(kind);
        return fire(analysis(), viewer::analysispanel::kStart, ui::EVENT_COMMIT);
    }

    std::string text(int panel, int control) {
        std::string value;
        ui::GetCtrlVal(panel, control, value);
        return value;
    }

    std::string label(int panel, int control) {
        std::string value;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, value);
        return value;
    }

    std::vector<std::string> labels(int panel, int control) {
        int n = 0;
        ui::GetNumListItems(panel, control, n);
        std::vector<std::string> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ui::GetLabelFromIndex(panel, control, i, out[static_cast<size_t>(i)]);
        return out;
    }

    std::vector<int> values(int panel, int control) {
        int n = 0;
        ui::GetNumListItems(panel, control, n);
        std::vector<int> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ui::GetValueFromIndex(panel, control, i, out[static_cast<size_t>(i)]);
        return out;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : host.calls())
            if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
        return out;
    }
};

}  // namespace viewstest
