// EN 50160 through Start over a generated project: the protocol panel with
// its lamps, bars and text, the working file and its reload, a cancelled
// preparation, a window too short.
#include <gtest/gtest.h>

#include "launcher_fixture.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/graph.h"
#include "platform/ui/textbox.h"
#include "platform/ui/view.h"
#include "viewer/en50160/en_record.h"

namespace launchertest {
namespace {

using namespace viewer;

constexpr int kUnbalanceLamp = 4;

class ENStart : public LauncherTest {
protected:
    std::string header;
    std::string base;

    void SetUp() override {
        tmp.write("unbalanced.txt", std::string("power_on = 2024-03-04 00:00:00\nunbalance = 3\n"));
        header = generate(8.5, 10.0f, tmp.file("unbalanced.txt"));
        base = fileio::headerBaseName(header);
        open(header);
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    }

    std::vector<int> lamps() {
        std::vector<int> states;
        for (int led = enprotocolpanel::kFirstLed; led <= enprotocolpanel::kLastLed; ++led) {
            int v = -1;
            ui::GetCtrlVal(panels().enProtocolPanel, led, v);
            states.push_back(v);
        }
        return states;
    }

    long long size(const std::string& path) {
        long long n = -1;
        return fileio::FileExists(path, &n) ? n : -1;
    }

    std::vector<std::string> progressTitles() {
        std::vector<std::string> titles;
        for (const ui::ProgressEvent& e : host.progressEvents())
            if (e.kind == ui::ProgressEvent::Create) titles.push_back(e.request.title);
        return titles;
    }

    // The files beside the project whose name holds the working file's.
    int workingFiles() {
        int n = 0;
        for (const std::string& f : fileio::ListFiles(tmp.path(), "*"))
            if (f.find("en.tmp") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ENStart, ProtocolShowsLampsBarsTextAndReport) {
    EXPECT_EQ(text(analysis(), analysispanel::kDuration).substr(0, 2), "08");
    EXPECT_EQ(start(AnalysisEN50160), 0);
    EXPECT_TRUE(messages().empty()) << messages().front();
    const int pp = panels().enProtocolPanel;
    ASSERT_GT(pp, 0);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{pp});  // the analysis panel went

    std::vector<int> expected(15, 0);
    expected[kUnbalanceLamp - enprotocolpanel::kFirstLed] = 1;
    EXPECT_EQ(lamps(), expected);
    // The 95 % line and its text, one bar per lamp; the failed unbalance's
    // column framed up to 100 %, and each criterion named under its bars.
    const ui::Graph bars = ui::snapshotControl(pp, enprotocolpanel::kBars)->graph;
    ASSERT_EQ(bars.plots.size(), 2u + 15u + 1u);
    std::vector<double> framed;
    for (const ui::Plot& p : bars.plots)
        if (p.kind == ui::PlotKind::Rectangle && p.transparentFill && p.y2 == 100) framed.push_back(p.x1);
    EXPECT_EQ(framed, std::vector<double>{5.95});
    EXPECT_TRUE(bars.x.useLabelStrings);
    std::vector<std::pair<std::string, double>> names;
    for (const ui::AxisLabel& l : bars.x.labels) names.emplace_back(l.text, l.value);
    const std::string plusMinus = "\xB1";
    const std::vector<std::pair<std::string, double>> expectedNames = {
        {"U", 1.05},    {"THD", 2.05}, {"Harm", 3.05}, {plusMinus + "0.5", 4.0},
        {"48-53", 5.0}, {"Unb.", 6.0}, {"Plt", 7.05}};
    ASSERT_EQ(names.size(), expectedNames.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].first, expectedNames[i].first);
        EXPECT_NEAR(names[i].second, expectedNames[i].second, 1e-9);
    }
    std::string title;
    ui::GetTextBoxLine(pp, enprotocolpanel::kText, 1, title);
    EXPECT_EQ(title, "POWER QUALITY ANALYSIS ACCORDING EN50160");

    EXPECT_GT(size(base + "_2_2.tmp"), 0);
    const size_t records = lst::ListNumItems(state().analysis.recordList);
    EXPECT_GE(records, 48u);
    EXPECT_EQ(size(base + "en.tmp"), static_cast<long long>(records * kENRecordSize));
    EXPECT_NEAR(evaluationState().fundamentalMean[0], 230.0 * 1.03, 1.0);  // with its negative sequence
}

TEST_F(ENStart, SecondStartAsksToReloadTheWorkingFile) {
    ASSERT_EQ(start(AnalysisEN50160), 0);
    const std::vector<int> first = lamps();
    const long long written = size(base + "en.tmp");
    ASSERT_GT(written, 0);
    ui::CallCtrlCallback(panels().enProtocolPanel, enprotocolpanel::kClose, ui::EVENT_COMMIT, 0, 0, nullptr);

    host.clear();
    host.answer(2);  // "Load compiled data"
    EXPECT_EQ(start(AnalysisEN50160), 0);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls()[0].title, "Load measured data");
    EXPECT_EQ(progressTitles(), std::vector<std::string>{"Loading pre-compiled file"});
    EXPECT_EQ(lamps(), first);
    EXPECT_EQ(size(base + "en.tmp"), written);

    // Esc on the question: nothing is prepared or loaded, the analysis panel is back.
    ui::CallCtrlCallback(panels().enProtocolPanel, enprotocolpanel::kClose, ui::EVENT_COMMIT, 0, 0, nullptr);
    host.clear();
    host.answer(0);
    EXPECT_LT(start(AnalysisEN50160), 0);
    EXPECT_TRUE(progressTitles().empty());
    EXPECT_EQ(ui::popupStack(), std::vector<int>{analysis()});
    EXPECT_EQ(size(base + "en.tmp"), written);

    host.clear();
    host.answer(1);  // "Load and format measured data"
    EXPECT_EQ(start(AnalysisEN50160), 0);
    EXPECT_EQ(progressTitles(), (std::vector<std::string>{"Loading and formating the measured data",
                                                          "Loading and formating the frequency values"}));
    EXPECT_EQ(lamps(), first);

    // An empty working file is still offered; reloading it leaves nothing to evaluate.
    ASSERT_TRUE(fileio::WriteWholeFile(base + "en.tmp", "", 0));
    host.clear();
    host.answer(2);
    EXPECT_EQ(start(AnalysisEN50160), 0);
    EXPECT_EQ(host.calls()[0].title, "Load measured data");
    EXPECT_EQ(panels().enProtocolPanel, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"Not enough data: The window holds no complete ten-minute block."});
}

TEST_F(ENStart, CancelledPreparationLeavesNoWorkingFile) {
    // Cancelled in the first pass, then in the frequency pass.
    const struct { int firstPass, frequencyPass; } cases[] = {{3, 0}, {1000000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequencyPass);
        host.clear();
        host.cancelProgressAt(c.firstPass);
        if (c.frequencyPass) host.cancelProgressAt(c.frequencyPass);
        EXPECT_EQ(start(AnalysisEN50160), -1);
        EXPECT_EQ(messages(), std::vector<std::string>{"Cancel formating: The process is stopped"});
        EXPECT_EQ(workingFiles(), 0);
        EXPECT_EQ(panels().enProtocolPanel, 0);
        EXPECT_EQ(ui::popupStack(), std::vector<int>{analysis()});  // back for another choice
    }
    // Nothing to reload afterwards: the next start prepares without asking.
    host.clear();
    EXPECT_EQ(start(AnalysisEN50160), 0);
    for (const ui::PopupCall& call : host.calls()) EXPECT_NE(call.title, "Load measured data");
    EXPECT_GT(panels().enProtocolPanel, 0);
}

TEST_F(ENStart, WindowUnderEightHoursIsRefusedAndTheAnalysisPanelStays) {
    setWindow(0, 7 * 360);  // seven hours of 10-s records
    EXPECT_EQ(start(AnalysisEN50160), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Not enough data: The measurement duration didn't exceed 8 hours.It is impossible to "
                              "analyse data"});
    EXPECT_EQ(ui::popupStack(), std::vector<int>{analysis()});
    EXPECT_FALSE(state().analysis.recordList);
    EXPECT_EQ(workingFiles(), 0);
}

}  // namespace
}  // namespace launchertest
