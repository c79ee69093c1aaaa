// kdview on the Qt host over generated projects: what the user picks on the
// screen is what the analysis uses, in both languages, and the EN 50160
// lamps show pass and fail in their colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <map>

#include "gui/panel_window.h"
#include "gui/qt_host.h"
#include "pixels.h"
#include "platform/clock/clock.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "shared/datetime_words.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/generated_project.h"
#include "viewer/app/start_viewer.h"
#include "viewer/language/switch_language.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/unbalance_record.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace {

using namespace viewer;

// The Qt host with the popups answered as a user would: the project chosen,
// messages dismissed, a fresh preparation rather than a reload, German in
// the language panel.
class AnsweringHost : public gui::QtHost {
public:
    std::string choice;
    std::vector<std::string> messages;
    ui::Selection fileSelectPopup(const ui::FileSelectRequest&) override {
        return {ui::VAL_EXISTING_FILE_SELECTED, choice};
    }
    int messagePopup(const std::string& title, const std::string& text) override {
        messages.push_back(title + ": " + text);
        return 1;
    }
    int genericPopup(const ui::GenericPopupRequest&) override { return 1; }
    int waitForCommit(int panel, const std::vector<int>&) override {
        ui::SetCtrlVal(panel, languagepanel::kLanguage, 1);
        return languagepanel::kOk;
    }
};

struct ViewerOnScreen : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock useClock{clock};
    kdtest::FreshViewer freshViewer{tmp.path()};
    std::unique_ptr<AnsweringHost> host;

    // The windows close before the model they show is emptied.
    ~ViewerOnScreen() override {
        host.reset();
        kdtest::resetViewer();
    }

    void open(const std::string& scenarioText, double hours, float interval) {
        tmp.write("scenario.txt", scenarioText);
        sim::GeneratorOptions options;
        options.storageInterval = interval;
        const std::string header = kdtest::generatedProject(tmp.path(), hours, tmp.file("scenario.txt"), options);
        host = std::make_unique<AnsweringHost>();
        host->choice = header;
        ASSERT_EQ(viewer::startViewer(), 0);
        ASSERT_EQ(viewerState().project.projectPath, header);
        fire(analysis(), analysispanel::kTimeRestore);
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        host->sync();
    }
    static int analysis() { return viewerPanels().analysisPanel; }
    static void fire(int panel, int control, int event = ui::EVENT_COMMIT) { ui::fireCtrlEvent(panel, control, event); }
    // The analysis panel back on the screen, as after an analysis.
    void showAnalysisPanel() {
        ui::InstallPopup(analysis());
        ui::LocalizePanel(analysis(), viewerState().languageState.labelFile());
        settle();
    }
    void startAnalysis(int kind) {
        ui::SetCtrlVal(analysis(), analysispanel::kAnalysisKind, kind);
        fire(analysis(), analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
        fire(analysis(), analysispanel::kStart);
        settle();
    }
};

// Seconds a resolution's label stands for.
double secondsOf(const QString& label) {
    static const std::map<QString, double> seconds = {{"0.2 s", 0.2}, {"1 s", 1},      {"3 s", 3},      {"10 s", 10},
                                                      {"1 min", 60},  {"10 min", 600}, {"15 min", 900}, {"1 h", 3600}};
    auto it = seconds.find(label);
    return it == seconds.end() ? -1 : it->second;
}

long long secondsOfRecord(const UnbalanceRecord& r) {
    const kd::DateFields d = kd::dateFields(r.date);
    const kd::TimeFields t = kd::timeFields(r.time);
    return d.day * 86400LL + t.hours * 3600LL + t.minutes * 60LL + t.seconds;
}

// A 1-s project offers every resolution from 1 s on; each one clicked in the
// list gives unbalance records that far apart, also after the switch to German
// (the list was rebuilt for the project, so the switch must not relabel it).
TEST_F(ViewerOnScreen, EachResolutionClickedGivesRecordsThatFarApartInBothLanguages) {
    open("power_on = 2024-03-04 00:00:00\nunbalance = 2\n", 3.0, 1.0f);
    const std::vector<QString> offered = {"1 s", "3 s", "10 s", "1 min", "10 min", "15 min", "1 h"};
    for (bool german : {false, true}) {
        if (german) {
            SwitchLanguage();
            ASSERT_EQ(viewerState().languageState.language, 1);
        }
        showAnalysisPanel();
        auto* list = qobject_cast<QListWidget*>(host->controlWidget(analysis(), analysispanel::kResolution));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        std::vector<QString> shown;
        for (int row = 0; row < list->count(); ++row) shown.push_back(list->item(row)->text());
        EXPECT_EQ(shown, offered) << "german " << german;

        for (int row = 0; row < list->count(); ++row) {
            const QString label = list->item(row)->text();
            const double want = secondsOf(label);
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            double chosen = 0;
            ui::GetCtrlVal(analysis(), analysispanel::kResolution, chosen);
            EXPECT_EQ(chosen, want) << label.toStdString();

            startAnalysis(AnalysisUnbalance);
            const lst::ListType& records = viewerState().analysis.recordList;
            const size_t n = lst::ListNumItems(records);
            ASSERT_GE(n, 2u) << label.toStdString();
            std::vector<long long> steps;
            UnbalanceRecord previous, r;
            lst::ListGet(records, previous, 1);
            for (size_t k = 2; k <= n; ++k) {
                lst::ListGet(records, r, static_cast<int>(k));
                steps.push_back(secondsOfRecord(r) - secondsOfRecord(previous));
                previous = r;
            }
            EXPECT_EQ(std::count(steps.begin(), steps.end(), static_cast<long long>(want)),
                      static_cast<long>(steps.size()))
                << label.toStdString() << ": first step " << steps.front() << (german ? " (German)" : "");
            showAnalysisPanel();
        }
    }
}

// Eight and a half hours with a 3 % unbalance: every criterion passes except
// the unbalance. Passed lamps are green, the failed one red.
TEST_F(ViewerOnScreen, TheProtocolsLampsShowPassGreenAndFailRed) {
    open("power_on = 2024-03-04 00:00:00\nunbalance = 3\n", 8.5, 10.0f);
    startAnalysis(AnalysisEN50160);
    ASSERT_TRUE(host->messages.empty()) << host->messages.front();
    const int protocol = viewerPanels().enProtocolPanel;
    ASSERT_GT(protocol, 0);
    settle();
    gui::PanelWindow* window = host->window(protocol);
    ASSERT_TRUE(window && window->isVisible());

    QImage image = host->renderImage({protocol, 0, true, 0, 0}).convertToFormat(QImage::Format_RGB32);
    // A picture of the panel for a look, beside the test program.
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath("en_protocol_panel.png"), "PNG");
    auto green = [](QRgb p) { return qGreen(p) > 180 && qRed(p) < 80 && qBlue(p) < 80; };
    auto red = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; };
    for (int led = enprotocolpanel::kFirstLed; led <= enprotocolpanel::kLastLed; ++led) {
        int failed = -1;
        ui::GetCtrlVal(protocol, led, failed);
        EXPECT_EQ(failed, led == 4 ? 1 : 0) << "lamp " << led;
        QWidget* lamp = host->controlWidget(protocol, led);
        ASSERT_NE(lamp, nullptr);
        const QRect area(lamp->mapTo(window->content(), QPoint(0, 0)), lamp->size());
        const int lit = std::min(area.width(), area.height());
        EXPECT_GT(guitest::count(image, area, failed ? red : green), lit * lit / 4) << "lamp " << led;
        EXPECT_EQ(guitest::count(image, area, failed ? green : red), 0) << "lamp " << led;
    }
}

}  // namespace
