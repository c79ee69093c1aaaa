/*
 * Carries out the context menu's commands on whichever control outputTarget() names: copying or
 * saving its picture, printing it, and exporting it as text. The text export reads the description
 * from its text box, filters the statistics report by the table's check marks, and copies the dips
 * and protocol reports whole. Every file it writes goes through TextFileWriter, so a failed export
 * leaves no partial file.
 */
#include "viewer/export/output_commands.h"

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/ui/attributes.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/output.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/status.h"
#include "platform/ui/textbox.h"
#include "viewer/export/output_target.h"
#include "viewer/export/print_notice.h"
#include "viewer/export/print_text_box.h"
#include "viewer/export/target_handlers.h"
#include "viewer/export/text_file_writer.h"
#include "viewer/prepare/report_file.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

// The report name is built from the target's panel and control, which is why text and table
// targets carry resource ids rather than panel handles.
std::string reportOf(OutputTarget target) {
    return ReportFileName(viewerState().project.projectPath, target.panel, target.control);
}

// A missing report and a zero-byte one are treated alike, as not yet computed.
bool hasContents(const std::string& path) {
    long long size = 0;
    return fileio::FileExists(path, &size) && size > 0;
}

void exportDescription(const std::string& path) {
    const int panel = viewerPanels().descriptionPanel;
    int lines = 0;
    ui::GetNumTextBoxLines(panel, descriptionpanel::kText, lines);
    // Lines come from the description panel itself; a box with zero lines still commits an empty
    // file.
    TextFileWriter file(path);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        ui::GetTextBoxLine(panel, descriptionpanel::kText, i, line);
        file.writeLine(line);
    }
    file.commit();
}

// The column header, then the report's rows whose table row is checked.
void exportCheckedStatistics(const std::string& report, const std::string& path) {
    // An unreadable report returns before the writer exists, so no output file is created; a
    // report whose first line cannot be read still commits an empty file.
    const int h = fileio::OpenPlainFile(report, fileio::VAL_ASCII);
    if (h < 0) return;
    TextFileWriter file(path);
    std::string line;
    if (fileio::ReadLine(h, line) >= 0) {
        file.writeLine(line);
        const int panel = viewerPanels().statisticsPanel;
        // Report line row+2 pairs with table row row, because the header is not a table row: table
        // row 1 checked keeps the third report line.
        for (int row = 0; fileio::ReadLine(h, line) >= 0; ++row) {
            int checked = 0;
            ui::IsListItemChecked(panel, statisticspanel::kTable, row, checked);
            if (checked) file.writeLine(line);
        }
    }
    fileio::ReleaseFile(h);
    file.commit();
}

}  // namespace

void exportTargetText(const std::string& path) {
    const OutputTarget target = outputTarget();
    if (target == kDescriptionText) {
        exportDescription(path);
    } else if (target == kStatisticsTable) {
        const std::string report = reportOf(target);
        // Only the statistics export tells the user of a missing report.
        if (!hasContents(report)) {
            ui::MessagePopup("Error", "File not found. Start calculation again");
            return;
        }
        exportCheckedStatistics(report, path);
    } else if (target == kDipsTable || target == kProtocolText) {
        const std::string report = reportOf(target);
        // An absent or empty report writes nothing and says nothing; only a failed copy is
        // reported, with the destination path. Graph targets match no branch and export nothing.
        if (hasContents(report) && fileio::CopyFile(report, path) != 0) reportWriteFailure(path);
    }
}

namespace output {

void cbCopy(int, int, void*, int) {
    const OutputTarget target = outputTarget();
    int bitmap = 0;
    // If the bitmap cannot be taken, the clipboard is left untouched; a bitmap that was taken is
    // discarded once the clipboard has it.
    if (ui::GetCtrlDisplayBitmap(target.panel, target.control, 1, bitmap) < 0) return;
    ui::ClipboardPutBitmap(bitmap);
    ui::DiscardBitmap(bitmap);
}

void cbSaveasBMP(int, int, void*, int) {
    std::string path;
    if (ui::FileSelectPopup("", "*.*", "*.bmp", "picture.bmp", ui::FileButton::Save, false, false, true, true, path) ==
            ui::VAL_NO_FILE_SELECTED ||
        path.empty())
        return;
    const OutputTarget target = outputTarget();
    // Zero height and width: the control's own size.
    ui::SaveCtrlDisplayToFile(target.panel, target.control, 1, 0, 0, path);
}

void cbPrintGraph(int, int, void*, int panel) {
    const OutputTarget target = outputTarget();
    if (target == kProtocolText || target == kDescriptionText) {
        // The panel given by the menu is used when positive, else the active panel.
        PrintTextBox(panel > 0 ? panel : ui::GetActivePanel(), target.control);
        return;
    }
    ui::SetPrintAttribute(ui::ATTR_PRINT_AREA_HEIGHT, 0);
    ui::SetPrintAttribute(ui::ATTR_PRINT_AREA_WIDTH, -1);
    // Printed as every other print is, without the toolkit's dialog, which
    // would speak its own language rather than the viewer's.
    reportPrintStatus(ui::PrintCtrl(target.panel, target.control, "", 1, 0));
}

void cbObjExportASCII(int, int, void*, int) {
    std::string path;
    if (ui::FileSelectPopup("", "*.txt", "*.txt", "Select KD project name to load data or cancel for no saving!",
                            ui::FileButton::Save, false, false, true, true, path) == ui::VAL_NO_FILE_SELECTED ||
        path.empty())
        return;
    exportTargetText(path);
}

void cbInsertObject(int, int, void*, int) { ui::MessagePopup("Warning", "This option is under reconstruction"); }

}  // namespace output

void registerOutputCallbacks() {
    // Installed before any print, so a print written to a file is noted by the time
    // reportPrintStatus reads it.
    installPrintNotice();
    using namespace output;
    const struct {
        const char* name;
        ui::CtrlCallback fn;
    } targets[] = {
        {"cbVector_U", cbVector_U},   {"cbVectorI", cbVectorI},         {"cbHarmGraph", cbHarmGraph},
        {"cbENPicture", cbENPicture}, {"cbDetGraph", cbDetGraph},       {"cbENDescription", cbENDescription},
        {"cbPrDescr", cbPrDescr},     {"cbStatResults", cbStatResults},
    };
    for (const auto& t : targets) ui::registerCallback(t.name, t.fn);
    const struct {
        const char* name;
        ui::MenuCallback fn;
    } commands[] = {
        {"cbCopy", cbCopy},
        {"cbSaveasBMP", cbSaveasBMP},
        {"cbPrintGraph", cbPrintGraph},
        {"cbObjExportASCII", cbObjExportASCII},
        {"cbInsertObject", cbInsertObject},
    };
    for (const auto& c : commands) ui::registerMenuCallback(c.name, c.fn);
}

}  // namespace viewer
