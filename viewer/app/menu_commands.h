#pragma once
// The main menu bar's commands that open, reload, show, export or toggle.
namespace viewer {

void cbOpenProject(int menuBar, int item, void* data, int panel);
void cbRefresh(int menuBar, int item, void* data, int panel);
void cbCopyHDD(int menuBar, int item, void* data, int panel);
void cbQuit(int menuBar, int item, void* data, int panel);
void cbView(int menuBar, int item, void* data, int panel);
void cbViewPrDesr(int menuBar, int item, void* data, int panel);
void cbHarmView(int menuBar, int item, void* data, int panel);
void cbViewResultsTable(int menuBar, int item, void* data, int panel);
void cbExport(int menuBar, int item, void* data, int panel);
void cbExportScreen(int menuBar, int item, void* data, int panel);
void cbComa(int menuBar, int item, void* data, int panel);
// The online view of a running logger project, through the analysis panel's command.
void cbMenuOnlineView(int menuBar, int item, void* data, int panel);
// cbCreateTemplate, cbLoadReport, cbReportOptions, cbYAxis: commands without an action.
void cbNoAction(int menuBar, int item, void* data, int panel);

}  // namespace viewer
