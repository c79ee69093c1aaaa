// The analysis launcher: the time overview with the window cursors, the
// window read-outs, the kind, the resolution and the options of each kind.
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/panels/resource_builders.h"

namespace viewer {

using namespace res;
using ui::DataType;

std::vector<ui::ItemResource> resolutionItems() {
    return {{"0.2 s", 0.2},  {"1 s", 1.0},      {"3 s", 3.0},      {"10 s", 10.0},
            {"1 min", 60.0}, {"10 min", 600.0}, {"15 min", 900.0}, {"1 h", 3600.0}};
}

ui::PanelResource analysisPanelResource() {
    using namespace analysispanel;
    ui::PanelResource p;
    p.id = kAnalysisPanelId;
    p.title = "Analysis";
    p.callback = "cbKDData";
    p.controls = {
        binarySwitch(kSingleEvent, "Single event", "cbEvents", at(300, 10, 22, 120)),
        command(kStart, "Start", "cbStartAnalysis", at(420, 560, 30, 100)),
        graph(kOverview, "Time overview", "cbValGraph", at(10, 10, 200, 650), 2),
        text(kLastTime, "Last time", at(220, 500, 20, 80)),
        text(kLastDate, "Last date", at(220, 590, 20, 80)),
        text(kDuration, "Duration", at(250, 280, 20, 100)),
        text(kFirstTime, "First time", at(220, 10, 20, 80)),
        text(kFirstDate, "First date", at(220, 100, 20, 80)),
        hidden(listBox(kEventFiles, "Event files", "cbStartTime", at(330, 10, 120, 300))),
        ring(kAnalysisKind, "Kind of analysis", "cbTask", at(300, 330, 22, 160), analysisKindItems()),
        listBox(kResolution, "Resolution", "", at(330, 330, 120, 160), resolutionItems()),
        hidden(decimals(
            numeric(kReferenceVoltage, "Un / V", "", at(330, 500, 22, 100), DataType::Double, 230.0, 0, 1000000), 1)),
        hidden(decimals(
            numeric(kDipThreshold, "Threshold / %", "", at(360, 500, 22, 100), DataType::Double, 90.0, 0, 100), 1)),
        command(kTimeZoom, "Zoom", "cbTimeZoom", at(250, 10, 22, 70)),
        command(kTimeRestore, "Whole project", "cbTimeRestore", at(250, 90, 22, 110)),
        command(kOnlineView, "Online view", "cbOnlineView", at(460, 330, 30, 110)),
        command(kSubProject, "Sub-project...", "cbToSubPrj", at(460, 450, 30, 100)),
        hidden(binarySwitch(kFullPeriod, "Full-period r.m.s.", "", at(390, 500, 22, 140))),
    };
    return p;
}

}  // namespace viewer
