// Parent projects with children beside a "counter.bin", the chooser's rows,
// and projects in the older header form.
#include <gtest/gtest.h>

#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"
#include "shared/byte_order.h"
#include "shared/datetime_words.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "tests/viewer_app/viewer_fixture.h"
#include "viewer/open/child_projects.h"
#include "viewer/open/legacy_project.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"

namespace viewertest {
namespace {

using namespace viewer;

// Four bytes holding v, written through kd::putI32 in the project files' byte order. They serve as
// counter.bin contents and as legacy header words.
std::vector<unsigned char> word(int32_t v) {
    std::vector<unsigned char> b(4);
    kd::putI32(b.data(), v);
    return b;
}

// A date word for the given day of March 2024, followed by a time word at hour:30:00. For example,
// stamp(5, 11) shows up in the chooser rows as 05-03-2024 and 11:30:00.
std::vector<unsigned char> stamp(int day, int hour) {
    std::vector<unsigned char> b(8);
    kd::putI32(b.data(), kd::makeDateWord(2024, 3, day));
    kd::putI32(b.data() + 4, kd::makeTimeWord(hour, 30, 0));
    return b;
}

// The viewer fixture is started before any test writes project files into its temporary folder.
struct ChildProjectTest : ViewerTest {
    ChildProjectTest() { start(); }
    // A child "site_<n>" with a header, its first interval record stamped on
    // the given day and hour, and an activity file when activityHour >= 0.
    void child(int n, int day, int hour, int activityHour = -1, int32_t running = 0) {
        const std::string name = "site_" + std::to_string(n);
        kd::MeasurementParameters p;
        kd::setText(p.projectTitle, name);
        kd::ProjectHeader h = kd::makeProjectHeader(p, {}, {}, {}, {});
        h.runningStatus = running;
        ASSERT_EQ(kd::createProjectHeader(tmp.file(name + ".hdr"), h), 0);
        std::vector<unsigned char> record = stamp(day, hour);
        // Padding to kd::kIntervalRecordSize makes site_<n>_0.kdr hold exactly one whole record,
        // with the stamp at its start.
        record.resize(kd::kIntervalRecordSize);
        tmp.write(name + "_0.kdr", record);
        // An empty .act file is still written when activityHour is negative, which is the case
        // where a row repeats the start time.
        tmp.write(name + ".act", activityHour >= 0 ? stamp(day, activityHour) : std::vector<unsigned char>{});
    }
    // The parent needs a header, an empty site.kdr, and sitecounter.bin. The counter's bytes are
    // passed raw, so tests can give short, empty or negative counters.
    void parent(std::vector<unsigned char> counter) {
        kd::MeasurementParameters p;
        kd::setText(p.projectTitle, "parent");
        ASSERT_EQ(kd::createProjectHeader(tmp.file("site.hdr"), kd::makeProjectHeader(p, {}, {}, {}, {})), 0);
        tmp.write("site.kdr", std::vector<unsigned char>{});
        tmp.write("sitecounter.bin", counter);
    }
    // The rows the chooser showed: remembered when the user's answer comes.
    std::vector<std::string> rows;
    // Queues a commit on the given chooser control. When the commit fires, the newest panel (the
    // chooser) has every row label copied into rows. If index is not negative, that row is
    // selected before the commit goes through.
    void answerChooser(int control, int index) {
        host.answerCommit(control, [this, index] {
            const int chooser = ui::panelHandles().back();
            int n = 0;
            ui::GetNumListItems(chooser, chooserpanel::kProjects, n);
            rows.clear();
            for (int i = 0; i < n; ++i) {
                std::string label;
                ui::GetLabelFromIndex(chooser, chooserpanel::kProjects, i, label);
                rows.push_back(label);
            }
            if (index >= 0) ui::SetCtrlIndex(chooser, chooserpanel::kProjects, index);
        });
    }
};

TEST_F(ChildProjectTest, RowsShowStartLastActivityAndState) {
    child(0, 4, 10);
    child(1, 5, 11, 17, 1);
    // With a width of 577 the columns sit at 100, 180, 300, 380 and 500. At 1154 (twice the width)
    // each position doubles to 200, 360, 600, 760 and 1000. Child 1 was given activity at hour 17
    // and running status 1.
    const auto label = projectPropertiesLabel(tmp.file("site_1.hdr"), 577);
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, tmp.file("site_1.hdr") +
                          "\033p100l05-03-2024\033p180l11:30:00\033p300l05-03-2024\033p380l17:30:00\033p500lrunning");
    // An empty activity file repeats the start; the columns follow the width.
    EXPECT_EQ(*projectPropertiesLabel(tmp.file("site_0.hdr"), 1154),
              tmp.file("site_0.hdr") +
                  "\033p200l04-03-2024\033p360l10:30:00\033p600l04-03-2024\033p760l10:30:00\033p1000lstopped");
    // A header that was never written yields no label at all, rather than an empty one.
    EXPECT_FALSE(projectPropertiesLabel(tmp.file("site_9.hdr"), 577).has_value());
}

TEST_F(ChildProjectTest, ChoosingAChildLoadsItsHeader) {
    child(0, 4, 10);
    child(1, 5, 11);
    child(2, 6, 12);
    // A counter word of 2 offers children 0 to 2, so the chooser lists three rows; index 1 then
    // picks site_1.
    parent(word(2));
    host.answerPath(tmp.file("site.hdr"));
    answerChooser(chooserpanel::kChoose, 1);
    // The panel count taken before the load lets the test check that the chooser panel is gone
    // afterwards.
    const int before = static_cast<int>(ui::panelHandles().size());
    loadProject();
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(state().project.projectPath, tmp.file("site_1.hdr"));
    EXPECT_EQ(text(panels().mainPanel, mainpanel::kProjectPath), tmp.file("site_1.hdr"));
    EXPECT_EQ(state().project.projectTitle, "site_1");
    EXPECT_EQ(static_cast<int>(ui::panelHandles().size()), before) << "the chooser is discarded";
}

// A counter of 0 still lists child 0 as one row. Cancel leaves the project path and title empty.
TEST_F(ChildProjectTest, CancelInTheChooserLoadsNothing) {
    child(0, 4, 10);
    parent(word(0));
    host.answerPath(tmp.file("site.hdr"));
    answerChooser(chooserpanel::kCancel, -1);
    loadProject();
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(state().project.projectPath.empty());
    EXPECT_TRUE(state().project.projectTitle.empty());
}

TEST_F(ChildProjectTest, ChildrenWithoutDataAndDamagedCountersOpenTheParentOrSkipRows) {
    child(0, 4, 10);
    child(3, 4, 13);                                        // beyond the counter: not offered
    tmp.write("site_1.hdr", std::vector<unsigned char>{});  // a child without its first interval file
    parent(word(2));
    // With a counter of 2, child 1 has a header but no _0.kdr file, and child 2 has no files at
    // all, so only child 0 is returned. Child 3 has data but lies beyond the counter.
    EXPECT_EQ(childrenWithData(tmp.file("site.hdr"), 2), (std::vector<int32_t>{0}));
    // A counter of millions costs no more than the folder's listing.
    EXPECT_EQ(childrenWithData(tmp.file("site.hdr"), 0x7FFFFFFF), (std::vector<int32_t>{0, 3}));

    // An empty file, a two-byte file and a negative word are each refused by GetProjectFromParent
    // with -1.
    const std::vector<unsigned char> counters[] = {{}, {2, 0}, word(-1)};
    for (const auto& counter : counters) {
        tmp.write("sitecounter.bin", counter);
        EXPECT_EQ(GetProjectFromParent(tmp.file("site.hdr")), -1);
    }
    // Without a counter the parent opens directly.
    tmp.write("sitecounter.bin", std::vector<unsigned char>{});
    // The title "parent" shows that the parent's own header was loaded, and that no chooser stood
    // in between.
    host.answerPath(tmp.file("site.hdr"));
    loadProject();
    EXPECT_EQ(state().project.projectTitle, "parent");
}

// A legacy header: four sections of a channel count and a text.
std::vector<unsigned char> legacyHeader(const std::vector<std::pair<int32_t, std::string>>& sections) {
    // Each section is the channel count word, then the text length word, then the text bytes with
    // no terminator. For example, {3, "volts"} takes 4 + 4 + 5 = 13 bytes.
    std::vector<unsigned char> b;
    for (const auto& [channels, text] : sections) {
        for (int32_t v : {channels, static_cast<int32_t>(text.size())}) {
            const auto w = word(v);
            b.insert(b.end(), w.begin(), w.end());
        }
        b.insert(b.end(), text.begin(), text.end());
    }
    return b;
}

// The first record of a legacy data file: a word, then the time word as a float.
std::vector<unsigned char> legacyRecord(int hour) {
    // The first word stays zero. The time word for hour:00:00 goes into bytes 4 to 7 as a float.
    std::vector<unsigned char> b(8);
    kd::putF32(b.data() + 4, static_cast<float>(kd::makeTimeWord(hour, 0, 0)));
    return b;
}

TEST_F(ChildProjectTest, ALegacyProjectShowsItsOverviewAndKeepsTheState) {
    // Four sections with channel counts 3, 6, 1 and 2 make a header that decodes; the texts may be
    // empty.
    tmp.write("old.hed", legacyHeader({{3, "volts"}, {6, ""}, {1, "x"}, {2, "yy"}}));
    // Twelve .kd1 files numbered 0 to 11 and three .ev0 files numbered 0 to 2; each file's time is
    // its own number as the hour.
    for (int i = 0; i < 12; ++i) tmp.write("old_" + std::to_string(i) + ".kd1", legacyRecord(i));
    for (int i = 0; i < 3; ++i) tmp.write("old_" + std::to_string(i) + ".ev0", legacyRecord(i));
    tmp.write("old_5.evn", legacyRecord(0));  // not consecutive from 0

    const LegacyOverview o = legacyOverview(tmp.file("old.hed"));
    // The twelve consecutive .kd1 files count for kinds 1 to 3, and the three .ev0 files for kind
    // 4. The lone .evn at number 5 adds nothing.
    EXPECT_EQ(o.counts, (std::array<int, 9>{0, 12, 12, 12, 3, 0, 0, 0, 0}));
    EXPECT_EQ(o.referenceKind, 1);
    EXPECT_EQ(o.maxCount, 12);

    state().project.projectTitle = "kept";
    // Loading the legacy header returns 0 and stores its four channel counts, while the title set
    // just before stays as it was.
    EXPECT_EQ(loadKDProject(tmp.file("old.hed"), LoadAsk), 0);
    EXPECT_EQ(state().project.legacyChannelCounts, (std::array<int32_t, 4>{3, 6, 1, 2}));
    EXPECT_EQ(state().project.projectTitle, "kept");
    const ui::Graph g = ui::snapshotPanel(panels().analysisPanel)->controls.at(analysispanel::kOverview).graph;
    // Labels every second file (12 / 5), at file number + 1.
    ASSERT_EQ(g.x.labels.size(), 6u);
    // Label 1 is file 2, placed at x = 2 + 1 = 3, with file 2's time of 02:00:00 as its text.
    EXPECT_EQ(g.x.labels[1].value, 3);
    EXPECT_EQ(g.x.labels[1].text, "02:00:00");
    // Kinds 1 to 3 as one line each; kind 4 per file; kind 8 has no consecutive files.
    int lines = 0;
    for (const ui::Plot& plot : g.plots) lines += plot.kind == ui::PlotKind::Line;
    EXPECT_EQ(lines, 3 + 3 + 1);
    // The analysis panel ends on top of the popup stack, so the overview of the legacy project is
    // what is shown.
    EXPECT_EQ(ui::popupStack().back(), panels().analysisPanel);
}

// A generated project draws one rectangle on the overview. Loading a legacy project afterwards
// must leave none of it behind.
TEST_F(ChildProjectTest, ALegacyOverviewReplacesTheWindowBarOfTheProjectBefore) {
    state().project.projectPath = generate(0.1, 1.0f);
    ASSERT_EQ(loadKDProject(state().project.projectPath, LoadAsk), 0);
    auto plots = [this](ui::PlotKind kind) {
        const ui::Graph g = ui::snapshotPanel(panels().analysisPanel)->controls.at(analysispanel::kOverview).graph;
        int n = 0;
        for (const ui::Plot& p : g.plots) n += p.kind == kind;
        return n;
    };
    ASSERT_EQ(plots(ui::PlotKind::Rectangle), 1);
    tmp.write("old.hed", legacyHeader({{3, ""}, {6, ""}, {1, ""}, {2, ""}}));
    // Four .kd0 files numbered 0 to 3, so the overview's line plots come from kind 0 onward.
    for (int i = 0; i < 4; ++i) tmp.write("old_" + std::to_string(i) + ".kd0", legacyRecord(i));
    EXPECT_EQ(loadKDProject(tmp.file("old.hed"), LoadAsk), 0);
    EXPECT_EQ(plots(ui::PlotKind::Rectangle), 0);
    EXPECT_EQ(plots(ui::PlotKind::Line), 4);  // kinds 0 to 3, one line each
}

TEST_F(ChildProjectTest, ADamagedLegacyHeaderIsRefused) {
    // Each damaged header makes loadKDProject return kLoadFailed and raise a popup titled "Error".
    const std::vector<unsigned char> cases[] = {
        legacyHeader({{3, "a"}, {6, "b"}, {1, "c"}}),                            // three sections
        legacyHeader({{3, std::string(4000, 'x')}, {6, ""}, {1, ""}, {2, ""}}),  // text too long
    };
    for (const auto& bytes : cases) {
        tmp.write("old.hed", bytes);
        host.clear();
        EXPECT_EQ(loadKDProject(tmp.file("old.hed"), LoadAsk), kLoadFailed);
        ASSERT_TRUE(host.lastCall().has_value());
        EXPECT_EQ(host.lastCall()->title, "Error");
    }
    // Dropping the last byte cuts the final text "tail" short. decodeLegacyHeader then fails and
    // leaves a message in error.
    std::vector<unsigned char> cut = legacyHeader({{3, "abc"}, {6, ""}, {1, ""}, {2, "tail"}});
    cut.pop_back();
    LegacyProjectHeader h;
    std::string error;
    EXPECT_FALSE(decodeLegacyHeader(cut, h, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace viewertest
