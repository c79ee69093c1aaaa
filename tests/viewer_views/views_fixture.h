/*
 * Provides a test base that starts the viewer headless, plus builders for interval records and
 * waveform event files and a helper that writes their bytes to disk, so tests can place event
 * files next to a generated project. ViewsTest extends kdtest::HeadlessViewerTest with a start
 * without a project and readers for control labels and list item values.
 */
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
#include "tests/support/fresh_viewer.h"
#include "tests/support/list_labels.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewstest {

// Every record shares one fixed date and carries the given time, fsta 2, and the event id stored
// in the kFreq2 value slot.
inline kd::IntervalRecord intervalRecord(int hour, int minute, int second, float eventId = 0) {
    kd::IntervalRecord r;
    r.header.date = kd::makeDateWord(2024, 3, 4);
    r.header.time = kd::makeTimeWord(hour, minute, second);
    r.header.fsta = 2;
    r.values.v[kd::kFreq2] = eventId;
    return r;
}

// Concatenates the serialized records in order; no records give no bytes.
inline std::vector<uint8_t> recordBytes(const std::vector<kd::IntervalRecord>& records) {
    std::vector<uint8_t> out;
    for (const kd::IntervalRecord& r : records) {
        const std::vector<uint8_t> b = kd::toBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// ASSERT_TRUE in a void helper ends only this helper on failure, and the calling test goes on
// running.
inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fileio::WriteWholeFile(path, bytes.data(), bytes.size())) << path;
}

// A waveform file whose sample of channel c at j is 1000 c + j.
inline kd::WaveformEventFile waveformFile(int channels, int first, int last, int32_t eventNumber = 0) {
    // Samples are channel-major: all n samples of channel 0, then channel 1, and so on. j is the
    // offset from the first sample, not the sample number.
    kd::WaveformEventFile f;
    f.header.date = kd::makeDateWord(2024, 3, 4);
    f.header.time = kd::makeTimeWord(1, 2, 3);
    f.header.eventNumber = eventNumber;
    f.header.channelCount = channels;
    f.header.firstSample = first;
    f.header.lastSample = last;
    f.header.samplingFrequency = 10000;
    // For example, first −100 and last 399 give n = 500 samples per channel.
    const int n = last - first + 1;
    for (int c = 0; c < channels; ++c)
        for (int j = 0; j < n; ++j) f.samples.push_back(static_cast<float>(1000 * c + j));
    return f;
}

struct ViewsTest : kdtest::HeadlessViewerTest<> {
    int mainPanel() { return panels().mainPanel; }

    // Starts the viewer without a project.
    void startEmpty() {
        // The scripted host answers the start's question with cancel, so no project opens. It is
        // cleared afterwards, so its record does not reach the test's own checks.
        host.answerCancel();
        ASSERT_EQ(viewer::startViewer(), 0);
        host.clear();
    }

    std::string label(int panel, int control) {
        std::string value;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, value);
        return value;
    }

    std::vector<std::string> labels(int panel, int control) { return kdtest::listLabels(panel, control); }

    // Reads each list item's integer value by index. If the count query fails, n stays 0 and the
    // result is empty.
    std::vector<int> values(int panel, int control) {
        int n = 0;
        ui::GetNumListItems(panel, control, n);
        std::vector<int> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ui::GetValueFromIndex(panel, control, i, out[static_cast<size_t>(i)]);
        return out;
    }
};

}  // namespace viewstest
