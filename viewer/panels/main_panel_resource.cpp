// The main window: main graph, plot tools, cursor read-outs, project texts and
// the event list, with its menu bar.
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/panels/resource_builders.h"

namespace viewer {

using namespace res;
using ui::DataType;

std::vector<ui::ItemResource> analysisKindItems() {
    return {{"EN 50160", AnalysisEN50160},     {"Custom", AnalysisCustom},
            {"Harmonics", AnalysisHarmonics},  {"Unbalance", AnalysisUnbalance},
            {"Flicker", AnalysisFlicker},      {"Waveform events", AnalysisWaveformEvents},
            {"Dips and swells", AnalysisDips}, {"Signalling", AnalysisSignalling},
            {"Inputs", AnalysisInputs}};
}

ui::PanelResource mainPanelResource() {
    using namespace mainpanel;
    ui::PanelResource p;
    p.id = kMainPanelId;
    p.title = "KD Viewer";
    p.callback = "cbPanel";
    p.menuBar = kMainMenuBarId;
    p.controls = {
        graph(kGraph, "", "GrCallback", at(70, 10, 320, 700), 4),
        ring(kPlotKind, "Plot", "cbKindOfPlot", at(400, 10, 22, 150),
             {{"Time plot", 0}, {"Histogram", 1}, {"Cumulative histogram", 2}, {"Combined plot", 4}}),
        dimmed(command(kBlackMin, "Min", "cbBlackMin", at(460, 420, 22, 45))),
        dimmed(command(kBlackMax, "Max", "cdBlackMax", at(460, 470, 22, 45))),
        dimmed(command(kRedMin, "Min", "cbRedMin", at(430, 420, 22, 45))),
        dimmed(command(kRedMax, "Max", "cbRedMax", at(430, 470, 22, 45))),
        toggle(kDifference, "Difference", "cbDifference", at(490, 10, 22, 125)),
        toggle(kBlackCursor, "Black cursor", "cbBlackCursor", at(460, 10, 22, 125)),
        toggle(kRedCursor, "Red cursor", "cbRedCursor", at(430, 10, 22, 125)),
        toggle(kZoomXY, "Zoom XY", "cbZoomXY", at(400, 430, 22, 70)),
        hidden(ring(kAnalysisKind, "Analysis", "cbAnalysisMode", at(550, 416, 22, 206), analysisKindItems())),
        toggle(kZoomY, "Zoom Y", "cbZoomY", at(400, 510, 22, 70)),
        toggle(kZoomX, "Zoom X", "cbZoomX", at(400, 350, 22, 70)),
        hidden(command(kDipsCommand, "Dips", "", at(550, 560, 22, 60))),
        command(kZoom, "Zoom", "cbZoom", at(550, 10, 22, 70)),
        listBox(kCombineSecond, "Second item", "cbPlot2", at(560, 720, 60, 130)),
        ring(kCombineOperation, "Operation", "cbSign", at(630, 720, 22, 130),
             {{"a + b", 0}, {"a - b", 1}, {"a x b", 2}, {"a / b", 3}, {"X-Y", 4}}),
        listBox(kCombineFirst, "First item", "cbPlot1", at(490, 720, 60, 130)),
        listBox(kLegend, "Plotted", "cbPlotted", at(300, 720, 180, 130)),
        numeric(kPointFrequency, "Point frequency", "cbFreq", at(520, 450, 22, 70), DataType::Int, 1, 1, 10000),
        text(kBlackX, "X", at(460, 160, 20, 140)),
        text(kBlackY, "Y", at(460, 325, 20, 90)),
        text(kDeltaX, "dX", at(490, 160, 20, 140)),
        text(kDeltaY, "dY", at(490, 325, 20, 90)),
        dimmed(text(kCursorFrame, "Cursors", at(520, 10, 20, 125))),
        text(kRedX, "X", at(430, 160, 20, 140)),
        text(kRedY, "Y", at(430, 325, 20, 90)),
        checklist(kPlotItems, "Quantities", "cbListSignals", at(70, 860, 560, 180)),
        text(kPlace, "Place", at(10, 10, 20, 300)),
        text(kTitle, "Title", at(10, 320, 20, 300)),
        text(kProjectPath, "Project", at(40, 10, 20, 700)),
        textBox(kDescription, "Description", "", at(10, 720, 280, 130)),
        dimmed(toggle(kRatedPlot, "Rated plot", "cbRatedPlot", at(400, 190, 22, 150))),
        toggle(kRubberBand, "Zoom with the mouse", "cbZoomNew", at(550, 90, 22, 160)),
        command(kRestore, "Restore", "cbRestore", at(550, 260, 22, 70)),
        hidden(listBox(kRatedList, "Rated plot", "", at(70, 720, 220, 130))),
        timer(kTimer, "cbTimer", 1.0),
        dimmed(command(kFirstEvent, "|<", "cbFirstEvent", at(596, 10, 22, 35))),
        dimmed(command(kBackEvent, "<", "cbBackEvent", at(596, 50, 22, 35))),
        dimmed(command(kForwardEvent, ">", "cbForwardEvent", at(596, 90, 22, 35))),
        dimmed(command(kLastEvent, ">|", "cbLastEvent", at(596, 130, 22, 35))),
        // The events' lines are long (kind, date, time, depth, duration): the
        // list runs under the graph, beside its buttons.
        listBox(kEventList, "Events", "cbEventChange", at(596, 170, 60, 540)),
    };
    return p;
}

ui::MenuBarResource mainMenuBarResource() {
    using namespace mainmenu;
    ui::MenuBarResource bar;
    bar.id = kMainMenuBarId;
    ui::MenuItemResource resultView = item(kResultView, "", "cbHarmView");
    resultView.dimmed = true;
    ui::MenuItemResource comma = item(kDecimalComma, "Decimal comma", "cbComa");
    ui::MenuItemResource withDate = item(kDateWithTime, "Date with time", "cbGraphOptions");
    bar.menus = {
        menu(kProjectMenu, "Project",
             {item(kOpen, "Open project...", "cbOpenProject"), item(kRefresh, "Refresh", "cbRefresh"),
              item(kOnlineView, "Online view", "cbMenuOnlineView"),
              item(kCopyToDisk, "Copy to hard disk...", "cbCopyHDD"), item(kQuit, "Quit", "cbQuit")}),
        menu(kResultsMenu, "Results",
             {item(kAnalysis, "Analysis", "cbView"), item(kDescription, "Project description", "cbViewPrDesr"),
              resultView, item(kResultsTable, "Results table", "cbViewResultsTable")}),
        menu(kExportMenu, "Export",
             {item(kExportAll, "Export all values...", "cbExport"),
              item(kExportPlotted, "Export plotted values...", "cbExportScreen"), comma}),
        menu(kOptionsMenu, "Options",
             {withDate, item(kLanguage, "Language...", "cbSwitchLanguage"), item(kYAxis, "Y axis", "cbYAxis")}),
        menu(kReportMenu, "Report",
             {item(kCreateTemplate, "Create template", "cbCreateTemplate"),
              item(kLoadReport, "Load report", "cbLoadReport"),
              item(kReportOptions, "Report options", "cbReportOptions")}),
    };
    return bar;
}

ui::MenuBarResource popupMenuBarResource() {
    using namespace popupmenu;
    ui::MenuBarResource bar;
    bar.id = kPopupMenuBarId;
    bar.menus = {
        menu(kMenu, "Output",
             {item(kCopy, "Copy", "cbCopy"), item(kSaveBitmap, "Save as bitmap...", "cbSaveasBMP"),
              item(kPrint, "Print", "cbPrintGraph"), item(kExportText, "Export as text...", "cbObjExportASCII"),
              item(kInsertObject, "Insert as object", "cbInsertObject")})};
    return bar;
}

}  // namespace viewer
