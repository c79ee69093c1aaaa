// Every window of both programs as a user meets it, the agent's with an
// instrument chosen, the viewer's in English and in German with a generated
// project loaded and its analyses shown: no control drawn over another, no
// text cut, nothing outside its window, also when a window with a graph is
// enlarged or maximised (its graph then takes the room). Each window's
// picture goes to the build folder (panel-pictures) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <memory>
#include <string>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "agent/search/instrument_search.h"
#include "agent/setup/saved_parameters.h"
#include "gui/qt_host.h"
#include "platform/clock/clock.h"
#include "platform/fileio/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/user_input.h"
#include "platform/visa/transport.h"
#include "sim/analyzer.h"
#include "sim/generator/project_generator.h"
#include "sim/inprocess_transport.h"
#include "tests/gui/panels/layout_check.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/generated_project.h"
#include "viewer/app/start_viewer.h"
#include "viewer/en50160/en_criteria.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace {

// The screen of a desktop (1600 x 1000) or of a laptop (1366 x 768) for the
// offscreen platform, set before the test environment makes the application.
[[maybe_unused]] const bool desktopScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + KD_PANEL_SCREEN);
    return true;
}();

// The Qt host with every question answered as a user would.
class AnsweringHost : public gui::QtHost {
public:
    std::string path;
    ui::Selection fileSelectPopup(const ui::FileSelectRequest&) override {
        return {ui::VAL_EXISTING_FILE_SELECTED, path};
    }
    std::vector<std::string> messages;
    int messagePopup(const std::string& title, const std::string& text) override {
        messages.push_back(title + ": " + text);
        return 1;
    }
    int confirmPopup(const std::string&, const std::string&) override { return 1; }
    int genericPopup(const ui::GenericPopupRequest&) override { return 1; }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// The panel on screen, whole; its picture saved as name (a sheet's is its
// tab control's window's).
void expectWhole(AnsweringHost& host, int panel, const std::string& name, bool picture = true) {
    ASSERT_GT(panel, 0) << name;
    for (int i = 0; i < 2; ++i) {
        host.sync();
        QApplication::processEvents();
    }
    gui::PanelWindow* window = host.window(panel);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(window->isVisible() || window->content()->isVisible()) << name;
    const std::vector<std::string> faults = guitest::layoutFaults(host, panel);
    EXPECT_TRUE(faults.empty()) << name << ":" << joined(faults);
    // A sheet is measured in its tab control's window.
    if (window->isVisible()) {
        const QSize screen = window->screen()->availableGeometry().size();
        EXPECT_LE(window->frameGeometry().width(), screen.width()) << name << " wider than the screen";
        EXPECT_LE(window->frameGeometry().height(), screen.height()) << name << " higher than the screen";
    }
    if (picture) {
        EXPECT_TRUE(guitest::savePicture(host, panel, name)) << name;
    }
}

// The panel whole in a larger and in a maximised window; their pictures go
// as name_grown and name_maximised.
void expectWholeWhenGrown(AnsweringHost& host, int panel, const std::string& name) {
    gui::PanelWindow* window = host.window(panel);
    ASSERT_NE(window, nullptr) << name;
    const QSize normal = window->size();
    const QSize frame = window->frameGeometry().size() - normal;
    window->resize((normal + QSize(300, 200)).boundedTo(window->screen()->availableGeometry().size() - frame));
    expectWhole(host, panel, name + "_grown");
    window->showMaximized();
    expectWhole(host, panel, name + "_maximised");
    EXPECT_GT(window->width(), normal.width()) << name << " maximised";
    window->showNormal();
    window->resize(normal);
    QApplication::processEvents();
}

// The window of a panel with one main graph, enlarged: the graph takes the
// room and what lies beyond it moves with the window's edges.
void expectGrowsWithWindow(AnsweringHost& host, int panel, int graph, const std::string& name) {
    gui::PanelWindow* window = host.window(panel);
    ASSERT_NE(window, nullptr) << name;
    const QSize normal = window->size();
    const std::vector<std::string> faults = guitest::growthFaults(host, panel, graph, QSize(300, 200));
    EXPECT_TRUE(faults.empty()) << name << " grown:" << joined(faults);
    window->resize(normal);
    QApplication::processEvents();
    expectWholeWhenGrown(host, panel, name);
}

// Every sheet of a tab control in turn, each checked in its page.
void expectSheetsWhole(AnsweringHost& host, int panel, int tab, const std::vector<int>& sheets,
                       const std::string& name) {
    for (size_t i = 0; i < sheets.size(); ++i) {
        ui::EasyTab_SetActiveSheet(panel, tab, static_cast<int>(i));
        expectWhole(host, sheets[i], name + " sheet " + std::to_string(i + 1), false);
        expectWhole(host, panel, name + "_" + std::to_string(i + 1));
    }
}

void close(AnsweringHost& host, int panel) {
    ui::HidePanel(panel);
    host.sync();
}

struct AgentAtEnd {
    ~AgentAtEnd() {
        visa::registerTransport("GPIB::7", {});
        agent::discardAgentPanels();
        ui::resetModel();
    }
};

TEST(AllPanels, TheAgentsWindowsShowEveryControlWhole) {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock useClock(clock);
    ui::resetModel();
    fileio::setProgramFolder(tmp.path());
    agent::para = kd::MeasurementParameters{};
    agent::viparam().clear();
    sim::registerInProcess("GPIB::7",
                           std::make_shared<sim::Analyzer>(*sim::builtinScenario("normal"), sim::Pace::asFastAsRead()));
    AnsweringHost host;
    host.path = tmp.file("grid.hdr");
    AgentAtEnd atEnd;
    ASSERT_EQ(agent::startAgent(), 0);

    const int start = agent::appPanels().panelStart;
    ui::userSetValue(start, agent::start::kDirect, 1);
    expectWhole(host, start, "agent_start");
    ASSERT_EQ(ui::userDoubleClickItem(start, agent::start::kInstruments, 0), 0);

    const agent::AgentPanels& p = agent::agentPanels();
    const int monitor = p.panelHandle;
    expectWhole(host, monitor, "agent_main");
    const struct {
        int item;
        int panel;
        const char* name;
    } setup[] = {{8, agent::appPanels().setupIf, "agent_interface"},
                 {9, p.setupMeas, "agent_measuring"},
                 {10, p.setupRanges, "agent_ranges"},
                 {11, agent::appPanels().panelScript, "agent_formula"},
                 {17, p.panelMemory, "agent_memory"}};
    for (const auto& s : setup) {
        ui::userChooseMenuItem(p.menuHandle, s.item, monitor);
        expectWhole(host, s.panel, s.name);
        close(host, s.panel);
    }
    // With a clamp table, each channel's ring holds the names as makers give them.
    tmp.write("CLAMPS.CFG", std::string("6500\tAmpFlex A193 6500 A 45 cm\n20\tMini clamp MN60 20 A\n"));
    agent::SetSavedParameters();
    ui::userChooseMenuItem(p.menuHandle, 10, monitor);
    expectWhole(host, p.setupRanges, "agent_ranges_clamps");
    close(host, p.setupRanges);
    ui::userChooseMenuItem(p.menuHandle, 13, monitor);
    expectSheetsWhole(host, p.panelEv, agent::appPanels().tabCtrl,
                      {p.panelEvSample, p.panelEvRMS, p.panelEvRund, p.panelDips}, "agent_event_generator");
    // Shown by the measuring dialog, the event sheets and the saving's file choice.
    for (const auto& [panel, name] : {std::pair{p.panelConditions.load(), "agent_conditions"},
                                      {p.panelEvents.load(), "agent_events"},
                                      {p.setupSave.load(), "agent_saving"}}) {
        ui::DisplayPanel(panel);
        expectWhole(host, panel, name);
        close(host, panel);
    }
}

int startAnalysis(int kind) {
    const int panel = viewer::viewerPanels().analysisPanel;
    ui::SetCtrlVal(panel, viewer::analysispanel::kAnalysisKind, kind);
    ui::fireCtrlEvent(panel, viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    return ui::fireCtrlEvent(panel, viewer::analysispanel::kStart, ui::EVENT_COMMIT);
}

// The viewer started in the language of its settings file, with the
// project chosen at its start, every window opened.
void expectViewerWhole(const std::string& header, int language) {
    SCOPED_TRACE(language ? "German" : "English");
    const std::string prefix = language ? "viewer_de_" : "viewer_en_";
    kdtest::TempFolder programFolder;
    kdtest::resetViewer();
    fileio::setProgramFolder(programFolder.path());
    viewer::ViewerSettingsRecord settings;
    settings.language = language;
    ASSERT_EQ(viewer::SaveIniFile(settings), 0);

    AnsweringHost host;
    host.path = header;
    ASSERT_EQ(viewer::startViewer(), 0);
    const viewer::ViewerPanels& p = viewer::viewerPanels();
    ASSERT_EQ(viewer::viewerState().project.projectPath, header);
    expectWhole(host, p.mainPanel, prefix + "main");
    expectGrowsWithWindow(host, p.mainPanel, viewer::mainpanel::kGraph, prefix + "main");
    for (const auto& [panel, name] : {std::pair{p.analysisPanel, "analysis"},
                                      {p.formatGraphPanel, "format_graph"},
                                      {p.descriptionPanel, "description"},
                                      {p.signalFeaturesPanel, "signal_features"},
                                      {p.statisticsPanel, "statistics"}}) {
        ui::DisplayPanel(panel);
        expectWhole(host, panel, prefix + name);
        if (panel == p.analysisPanel) expectWholeWhenGrown(host, panel, prefix + name);
        if (panel != p.analysisPanel) close(host, panel);
    }

    EXPECT_EQ(startAnalysis(viewer::AnalysisEN50160), 0) << joined(host.messages);
    expectWhole(host, p.enProtocolPanel, prefix + "en50160_protocol");
    expectWholeWhenGrown(host, p.enProtocolPanel, prefix + "en50160_protocol");
    ui::fireCtrlEvent(p.enProtocolPanel, viewer::enprotocolpanel::kFirstDetail, ui::EVENT_COMMIT);
    expectWhole(host, p.enDetailPanel, prefix + "en50160_detail");
    expectGrowsWithWindow(host, p.enDetailPanel, viewer::endetailpanel::kGraph, prefix + "en50160_detail");
    close(host, p.enDetailPanel);
    // Every other criterion's view with its lamps set to failed: its title,
    // Y name, count and verdict whole.
    for (const viewer::ENCriterion& row : viewer::enCriteria()) {
        if (row.detailButton == 0 || row.detailButton == viewer::enprotocolpanel::kFirstDetail) continue;
        for (int led : row.leds)
            if (led != 0) ui::SetCtrlVal(p.enProtocolPanel, led, 1);
        ui::fireCtrlEvent(p.enProtocolPanel, row.detailButton, ui::EVENT_COMMIT);
        expectWhole(host, p.enDetailPanel, prefix + "en50160_detail_" + std::to_string(row.detailButton));
        ui::fireCtrlEvent(p.enDetailPanel, viewer::endetailpanel::kClose, ui::EVENT_COMMIT);
    }
    close(host, p.enProtocolPanel);
    for (const auto& [kind, name] : {std::pair{viewer::AnalysisHarmonics, "harmonics"},
                                     {viewer::AnalysisUnbalance, "vector"},
                                     {viewer::AnalysisDips, "dips"}}) {
        EXPECT_EQ(startAnalysis(kind), 0) << name;
        const int shown = kind == viewer::AnalysisHarmonics   ? p.harmonicsPanel
                          : kind == viewer::AnalysisUnbalance ? p.vectorPanel
                                                              : p.dipsPanel;
        expectWhole(host, shown, prefix + name);
        if (kind == viewer::AnalysisHarmonics)
            expectGrowsWithWindow(host, shown, viewer::harmonicspanel::kGraph, prefix + name);
        else
            expectWholeWhenGrown(host, shown, prefix + name);
        close(host, shown);
    }
    // The main window after an analysis of events: its analysis choice
    // shown, its event list filled.
    expectWhole(host, p.mainPanel, prefix + "main_events");
    // The dialogs, localised as the program loads them.
    for (const auto& [id, name] : {std::pair{viewer::kSubProjectPanelId, "subproject"},
                                   {viewer::kCopyContentsPanelId, "copy_contents"},
                                   {viewer::kLanguagePanelId, "language"},
                                   {viewer::kSubProjectChooserPanelId, "subproject_chooser"}}) {
        const int panel = ui::LoadPanel(0, viewer::kViewerResourceFile, id);
        ui::LocalizePanel(panel, viewer::viewerState().languageState.labelFile());
        ui::DisplayPanel(panel);
        expectWhole(host, panel, prefix + name);
        ui::DiscardPanel(panel);
    }
    kdtest::resetViewer();
}

// One generated project of more than the eight hours EN 50160 asks for.
TEST(AllPanels, TheViewersWindowsShowEveryControlWholeInEnglishAndGerman) {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock useClock(clock);
    const std::string header = kdtest::generatedProject(tmp.path(), 8.2);
    kdtest::FreshViewer freshViewer(tmp.path());
    for (int language : {0, 1}) expectViewerWhole(header, language);
}

}  // namespace
