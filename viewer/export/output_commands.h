#pragma once
// The context menu's commands, acting on the output target.
#include <string>

namespace viewer {

// The text export of a result: the description's lines, the checked rows of
// the statistics report, or a copy of the dips or protocol report. Graphs
// export nothing.
void exportTargetText(const std::string& path);

namespace output {

void cbCopy(int menuBar, int item, void* data, int panel);
void cbSaveasBMP(int menuBar, int item, void* data, int panel);
void cbPrintGraph(int menuBar, int item, void* data, int panel);
void cbObjExportASCII(int menuBar, int item, void* data, int panel);
void cbInsertObject(int menuBar, int item, void* data, int panel);

}  // namespace output

// Binds the names of the resource tables to the output target handlers and
// the context menu's commands.
void registerOutputCallbacks();

}  // namespace viewer
