/*
 * Fills the statistics panel's table and its report file from the prepared records of the current
 * analysis. PresentsResults computes per-column figures with tableStatistics under a progress
 * scope, then adds one row and one report line per value column, labelled by the main panel's plot
 * item at the same position. ReportWriter writes its lines when it goes out of scope, so the
 * header and any rows done reach the file even after a stop.
 */
#include "viewer/statistics/present_results.h"
#include "viewer/prepare/stop_messages.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "viewer/analysis/column_statistics.h"
#include "viewer/analysis/statistics_lines.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/report_file.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/statistics/record_columns.h"

namespace viewer {
namespace {

// Gathers the report's lines and writes the file on every way out, a cancel
// too (with the lines done so far); a failure is told by WriteReportFile.
class ReportWriter {
public:
    explicit ReportWriter(std::string path) : path_(std::move(path)) {}
    ~ReportWriter() { WriteReportFile(path_, lines_); }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;
    void line(const std::string& text) { lines_.push_back(text); }

private:
    std::string path_;
    std::vector<std::string> lines_;
};

void reinstallAnalysisPanel() {
    const int panel = viewerPanels().analysisPanel;
    installLocalizedPopup(panel);
}

std::string plotItemLabel(int index) {
    std::string label;
    // A negative status from the lookup gives an empty label rather than partial text.
    if (ui::GetLabelFromIndex(viewerPanels().mainPanel, mainpanel::kPlotItems, index, label) < 0) label.clear();
    return label;
}

}  // namespace

void PresentsResults(int kind, Progress& progress) {
    if (kind == AnalysisEN50160 || kind == AnalysisWaveformEvents || kind == AnalysisDips) return;
    const ViewerState& s = viewerState();
    const int panel = viewerPanels().statisticsPanel;

    // Declared before the progress scope, so the scope ends first and the report is written after
    // the dialog is gone.
    ReportWriter report(ReportFileName(s.project.projectPath, kStatisticsPanelId, statisticspanel::kTable));
    report.line(statisticsReportHeader());
    ui::DisplayPanel(panel);
    ui::ClearListCtrl(panel, statisticspanel::kTable);

    const lst::ListType& records = s.analysis.recordList;
    const size_t words = recordWordCount(records);
    ProgressScope dialog(progress, "Calculating statistical data", "Percent formated", "Cancel");
    const auto table =
        tableStatistics(lst::ListItemBytes(records), lst::ListGetItemSize(records), kFirstValueWord, progress);
    // An absent table is taken as a stop; the report then holds only its header.
    if (!table) {
        reportStopped();
        reinstallAnalysisPanel();
        return;
    }
    // The passes over the rows took the time and moved the progress to
    // 100 %; the rows of the table only ask for a cancel.
    for (size_t w = kFirstValueWord; w < words; ++w) {
        if (progress.cancelled()) {
            reportStopped();
            reinstallAnalysisPanel();
            return;
        }
        // Column w is entry w - 2 of the table and plot item w - 2 of the main list; e.g. word 5
        // is the fourth plot item.
        const ColumnStatistics& figures = (*table)[w - kFirstValueWord];
        const std::string label = plotItemLabel(static_cast<int>(w - kFirstValueWord));
        // Appended at the end, with the word index as the row's value.
        ui::InsertListItem(panel, statisticspanel::kTable, -1, statisticsTableRow(label, figures), static_cast<int>(w));
        report.line(statisticsReportLine(label, figures));
    }
}

void PresentsResults(int kind) {
    UiProgress progress;
    PresentsResults(kind, progress);
}

}  // namespace viewer
