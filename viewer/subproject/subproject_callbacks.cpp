#include "viewer/subproject/subproject_callbacks.h"

#include <cmath>
#include <filesystem>

#include "platform/fileio/file_lock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/status.h"
#include "shared/fixed_text.h"
#include "shared/non_plain_project_file.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "viewer/copy/copy_contents.h"
#include "viewer/copy/delete_project.h"
#include "viewer/copy/header_block.h"
#include "viewer/events/event_list_panel.h"
#include "viewer/export/popup_menu_items.h"
#include "viewer/graph/main_window_reset.h"
#include "viewer/open/chosen_project.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/project/record_locator.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/subproject/extract_files.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

constexpr int kStopped = -1;

int refuse(const std::string& title, const std::string& text) {
    ui::MessagePopup(title, text);
    return kStopped;
}

// The window [a, b) from the overview's two cursors, each inside the project.
void windowOfCursors(int64_t& a, int64_t& b) {
    const ViewerState& s = viewerState();
    const int panel = viewerPanels().analysisPanel;
    double x1 = 0, x2 = 0, y = 0;
    ui::GetGraphCursor(panel, analysispanel::kOverview, 1, x1, y);
    ui::GetGraphCursor(panel, analysispanel::kOverview, 2, x2, y);
    const int64_t last = std::max<int64_t>(totalRecords(s.project.recordsPerFile) - 1, 0);
    auto record = [last](double x) {
        if (!std::isfinite(x)) return int64_t{0};
        return std::clamp<int64_t>(static_cast<int64_t>(std::trunc(std::clamp(x, -1e15, 1e15))), 0, last);
    };
    a = record(x1);
    b = record(x2);
    if (a > b) std::swap(a, b);
}

// The base of a header with links and "." or ".." resolved, as far as it exists.
std::filesystem::path resolvedBase(const std::string& header) {
    const std::filesystem::path base = fileio::headerBaseName(header);
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(base, ec);
    return ec ? base : resolved;
}

bool sameProject(const std::string& headerA, const std::string& headerB) {
    return resolvedBase(headerA) == resolvedBase(headerB);
}

// An existing target may be replaced only on the PC and only with the user's consent.
bool mayReplace(const std::string& target) {
    if (!fileio::FileExists(target)) return true;
    kd::MeasurementParameters existing;
    if (readParameterBlock(target, existing) && existing.interfaceType == kd::kInterfaceLogger) {
        ui::MessagePopup("Target is MRL5", "You can copy the project to hard-disc-drive only");
        return false;
    }
    if (ui::ConfirmPopup("Project exists",
                         fmt::Fmt("The project %s already exists.\nWould you like to overwrite it?", target)) != 1)
        return false;
    DeleteProject(target);
    return true;
}

// Opens the written sub-project in place of the source; false when its load
// is refused, which leaves the source the open project, shown as before.
bool openSubProject(const std::string& target) {
    ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    const ChosenProject before = chosenProject();
    const int onlineView = s.analysis.onlineView;
    s.project.projectPath = target;
    ui::HidePanel(panels.analysisPanel);
    std::string folder, name;
    fileio::SplitPath(target, s.languageState.driveName, folder, name);
    s.languageState.directoryPath = s.languageState.driveName + folder;
    ui::SetCtrlVal(panels.mainPanel, mainpanel::kProjectPath, target);
    s.analysis.onlineView = 0;
    const bool loaded = loadKDProject(target, LoadAsk) == 0 || loadKDProject(target, LoadAsk) == 0;
    if (!loaded) {
        restoreChosenProject(before);
        s.analysis.onlineView = onlineView;
        ui::InstallPopup(panels.analysisPanel);
    }
    ui::SetCtrlVal(panels.analysisPanel, analysispanel::kAnalysisKind, 0);
    int result = 0;
    ui::CallCtrlCallback(panels.analysisPanel, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED, 0, 0, &result);
    return loaded;
}

int extractSubProject(int subProjectPanel) {
    ViewerState& s = viewerState();
    int64_t a = 0, b = 0;
    windowOfCursors(a, b);
    if (a == b) return refuse("Error", "The limits must be different");

    std::string target;
    if (ui::FileSelectPopup("", "*.hdr", "*.hdr", "Select target name to save data or cancel for no saving!",
                            ui::FileButton::Save, false, true, true, true, target) == ui::VAL_NO_FILE_SELECTED ||
        target.empty())
        return kStopped;
    const std::string& source = s.project.projectPath;
    if (fileio::findPatternNoCase(target, ".hdr") < 0 || fileio::confinedName(fileio::headerBaseName(target)).empty())
        return refuse("Error", "The target must be a project header (.hdr)");
    if (sameProject(target, source)) return refuse("Error", "The target must not be the open project");

    // A file planted under one of the source's names would be copied into the
    // sub-project: a link to a file elsewhere would carry that file along.
    if (const std::string damaged = kd::specialProjectFile(fileio::headerBaseName(source)); !damaged.empty())
        return refuse("Error", kd::damagedProjectText(damaged));
    kd::ProjectHeader header;
    std::string error;
    if (!kd::readProjectHeader(source, header, error)) return refuse("Error", "Can not open the source file");
    int listed = 0;
    ui::GetNumListItems(subProjectPanel, subprojectpanel::kRmsEvents, listed);
    SubProjectSource files{fileio::headerBaseName(source),
                           fileio::headerBaseName(target),
                           s.project.recordsPerFile,
                           s.project.storageInterval,
                           header.parameters.fileSetLength,
                           a,
                           b,
                           CounterRange{s.analysis.rangeStartCounter, s.analysis.rangeEndCounter},
                           {},
                           listed};
    if (const std::string problem = subProjectProblem(files); !problem.empty()) return refuse("Error", problem);
    // A project that a recording writes is neither replaced nor added to
    // while it records: its files would go from under the recording. The
    // sub-project holds it as a recording does until it is written.
    const fileio::FileLock held(kd::lockFile(files.targetBase));
    if (held.heldElsewhere())
        return refuse("Error", fmt::Fmt("The project %s is being recorded by another program.\nChoose another name "
                                        "or stop that recording first.",
                                        target));
    if (!mayReplace(target)) return kStopped;

    std::string drive, folder, name;
    fileio::SplitPath(target, drive, folder, name);
    // The block names the sub-project's own folder (with its drive) and its
    // base name without ".hdr", as the header of every recording does.
    kd::MeasurementParameters block = header.parameters;
    kd::setText(block.projectFolder, drive + folder);
    kd::setText(block.projectBaseName, fileio::headerBaseName(name));
    block.interfaceType = kd::kInterfaceCopy;
    if (!copyHeaderWithBlock(source, target, block)) {
        reportWriteFailure(target);
        return kStopped;
    }

    s.analysis.rangeStartRecord = static_cast<int32_t>(a);
    s.analysis.rangeEndRecord = static_cast<int32_t>(b);
    // The graph is emptied as when another project is opened: the
    // sub-project takes the source's place.
    graph::forgetShownProject();
    if (!chooseCopyContents(files.contents)) return kStopped;

    UiProgress progress;
    SubProjectWritten written = writeSubProjectFiles(files, progress);
    // The header keeps the source's counters unless the new parts go beyond them.
    if (!written.files.failure && written.lastIntervalPart > header.lastPartIndex &&
        kd::updateHeaderCounter(target, kd::HeaderCounter::LastPartIndex, written.lastIntervalPart) != 0)
        written.files.failure = writer::lastFailureOf(target);
    if (written.files.failure) {
        // A sub-project cut short by a failure would open as a whole one with
        // fewer records: none of it stays.
        progress.close();
        removeWritten(written.files);
        fileio::RemoveIfExists(target);
        reportWriteFailure(*written.files.failure);
        return kStopped;
    }
    if (!written.completed) return kStopped;

    progress.close();
    const bool opened = openSubProject(target);
    ui::SetWaitCursor(0);
    ui::ProcessDrawEvents();
    return opened ? 0 : kStopped;
}

}  // namespace

namespace subproject {

int cbToSubPrj(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ViewerState& s = viewerState();
    ViewerPanels& panels = viewerPanels();
    const int sub = ui::LoadPanel(0, kViewerResourceFile, kSubProjectPanelId);
    if (sub < 0) return -1;
    ui::LocalizePanel(sub, s.languageState.labelFile());
    panels.subProjectPanel = sub;

    AnalysisState& a = s.analysis;
    const int eventFileKind = a.eventFileKind, dataKind = a.dataKind;
    a.eventFileKind = 1;
    SetTimeValues(sub, subprojectpanel::kRmsEvents, s.project.projectPath, 1);
    SetTimeValues(sub, subprojectpanel::kWaveformEvents, s.project.projectPath, -1);
    a.eventFileKind = eventFileKind;
    a.dataKind = dataKind;

    int result = 0;
    ui::CallCtrlCallback(sub, subprojectpanel::kExtract, ui::EVENT_COMMIT, 0, 0, &result);
    ui::SetWaitCursor(0);
    // The panel only served the extraction.
    ui::DiscardPanel(sub);
    if (panels.subProjectPanel == sub) panels.subProjectPanel = 0;
    return 0;
}

int cbAddToSPrj(int panel, int control, int event, void*, int top, int left) {
    if (event == ui::EVENT_RIGHT_CLICK) {
        viewerState().outputTarget.outputTargetControl = control;
        SetPopupMenuDimmed(1, 1, 1, 0, 1);
        ui::RunPopupMenu(viewerPanels().popupMenuBar, popupmenu::kMenu, panel, top, left);
        return 0;
    }
    if (event != ui::EVENT_COMMIT) return 0;
    return extractSubProject(panel);
}

}  // namespace subproject

void registerSubProjectCallbacks() {
    ui::registerCallback("cbToSubPrj", subproject::cbToSubPrj);
    ui::registerCallback("cbAddToSPrj", subproject::cbAddToSPrj);
}

}  // namespace viewer
