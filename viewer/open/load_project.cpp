/*
 * Opens a project into the viewer. loadProject takes a file from the selection popup, lets
 * GetProjectFromParent pick a child, records the choice in the state and calls loadKDProject,
 * putting back the chosenProject snapshot when the load does not return 0. loadKDProject sends
 * paths without ".hdr" to the legacy reader. For the others it reads and checks the header, lets a
 * logger project be copied instead, then takes the header over into the project state and fills
 * the main, description and analysis panels. Each refusal comes before the first panel or state
 * change.
 */
#include "viewer/open/load_project.h"

#include <algorithm>

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/textbox.h"
#include "shared/non_plain_project_file.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "viewer/copy/copy_logger_project.h"
#include "viewer/description/write_description.h"
#include "viewer/graph/main_window_reset.h"
#include "viewer/open/child_projects.h"
#include "viewer/open/chosen_project.h"
#include "viewer/open/legacy_project.h"
#include "viewer/open/overview_graph.h"
#include "viewer/open/part_count_progress.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/project/time_overview.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/project_takeover.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// More part sets than any recording makes: a header announcing more is damaged.
constexpr int32_t kMaxPartSets = 1 << 20;

// Only installs the localized popup on the analysis panel; the loads call it after the panels are
// filled.
void showAnalysisPanel() {
    const int panel = viewerPanels().analysisPanel;
    installLocalizedPopup(panel);
}

// Returns kLoadFailed so the caller can pass the result straight on.
int refuse(const std::string& headerPath, const std::string& why) {
    ui::MessagePopup("Error", fmt::Fmt("Unable to load the project %s:\n%s", headerPath, why));
    return kLoadFailed;
}

// The event list and the project texts of the project shown before.
void clearProjectTexts() {
    const ViewerPanels& panels = viewerPanels();
    ui::ClearListCtrl(panels.analysisPanel, analysispanel::kEventFiles);
    ui::ResetTextBox(panels.mainPanel, mainpanel::kDescription, "");
}

int loadLegacyProject(const std::string& headerPath) {
    std::vector<unsigned char> bytes;
    if (!fileio::ReadFileAtMost(headerPath, kMaxLegacyHeaderSize, bytes))
        return refuse(headerPath, "the header can not be read: " + fileio::LastErrorReason());
    LegacyProjectHeader legacy;
    std::string error;
    if (!decodeLegacyHeader(bytes, legacy, error)) return refuse(headerPath, error);
    // The texts of the project shown before are cleared only once the header has decoded, so a
    // refusal leaves them in place.
    clearProjectTexts();
    viewerState().project.legacyChannelCounts = legacy.channelCounts;
    showAnalysisPanel();
    return SetTimeValuesInPlot(headerPath);
}

// A project without records has no analysis window: no times, no counters.
void clearWindowReadout() {
    const int panel = viewerPanels().analysisPanel;
    for (int control : {analysispanel::kFirstTime, analysispanel::kFirstDate, analysispanel::kLastTime,
                        analysispanel::kLastDate, analysispanel::kDuration})
        ui::SetCtrlVal(panel, control, std::string());
    AnalysisState& analysis = viewerState().analysis;
    analysis.rangeStartCounter = analysis.rangeEndCounter = analysis.rangeSeconds = 0;
}

// The choice for a project on the logger's drive: 1 copy, 2 view in place.
int loggerChoice(bool writable, int mode) {
    // A read-only drive never offers the copy; in the ask mode the two-button popup's answer is
    // taken as 1 or 2, otherwise LoadCopy gives 1 and any other mode 2.
    if (!writable) return 2;
    if (mode == LoadAsk)
        return ui::GenericMessagePopup("Analysis of data at the hard-disk drive of MRL5",
                                       "You can copy the measured data to your computer or view the data from MRL5",
                                       "Copy measured data", "View data or create a sub-project");
    return mode == LoadCopy ? 1 : 2;
}

void showConditionTexts(const std::vector<kd::ConditionText>& texts) {
    const int panel = viewerPanels().descriptionPanel;
    ui::ClearListCtrl(panel, descriptionpanel::kConditions);
    for (size_t i = 0; i < texts.size(); ++i)
        ui::InsertListItem(panel, descriptionpanel::kConditions, -1, texts[i], static_cast<int>(i));
    ui::SetCtrlAttribute(panel, descriptionpanel::kConditions, ui::ATTR_VISIBLE, texts.empty() ? 0 : 1);
}

void showProjectTexts(const ProjectState& project) {
    const int panel = viewerPanels().mainPanel;
    ui::SetCtrlVal(panel, mainpanel::kPlace, project.measurementPlace);
    ui::SetCtrlVal(panel, mainpanel::kTitle, project.projectTitle);
    ui::ResetTextBox(panel, mainpanel::kDescription, "");
    for (const std::string& line : project.descriptionLines)
        ui::InsertTextBoxLine(panel, mainpanel::kDescription, -1, line);
}

// Offers the resolutions not finer than the storage interval and selects the
// finest of them. The list starts from all resolutions of the resource on
// every load, so a coarse project does not take resolutions from later ones.
void offerResolutions(float storageInterval) {
    const int panel = viewerPanels().analysisPanel;
    const int list = analysispanel::kResolution;
    ui::ClearListCtrl(panel, list);
    for (const ui::ItemResource& item : resolutionItems()) {
        const double seconds = std::get<double>(item.value);
        // Compared as the float the project stores, so 0.2 s stays for a 0.2-s project.
        if (static_cast<float>(seconds) < storageInterval) continue;
        ui::InsertListItem(panel, list, -1, item.label, seconds);
    }
    ui::SetCtrlIndex(panel, list, 0);
}

}  // namespace

void loadProject() {
    ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    std::string chosen;
    const int status = ui::FileSelectPopup(projectsFolder(), "*.hdr", "*.hdr",
                                           "Select KD project name to load data or cancel for no loading!",
                                           ui::FileButton::Load, false, true, true, false, chosen);
    // A cancelled selection dims the online view and copy commands and returns before any path of
    // the open project is changed.
    if (status == ui::VAL_NO_FILE_SELECTED || chosen.empty()) {
        ui::SetMenuBarAttribute(panels.mainMenuBar, mainmenu::kOnlineView, ui::ATTR_MENU_DIMMED, 1);
        ui::SetMenuBarAttribute(panels.mainMenuBar, mainmenu::kCopyToDisk, ui::ATTR_MENU_DIMMED, 1);
        return;
    }
    // Taken before any path is written, so each refusal below can put back the open project's
    // paths.
    const ChosenProject before = chosenProject();
    s.project.selectedPath = chosen;
    std::string folder, name;
    fileio::SplitPath(chosen, s.languageState.driveName, folder, name);
    s.languageState.directoryPath = s.languageState.driveName + folder;

    // -1 opens the file as selected, a child number opens "<base>_<n>.hdr" instead, and a cancel
    // restores the snapshot.
    const int child = GetProjectFromParent(s.project.selectedPath);
    if (child == kChooserCancelled) {
        restoreChosenProject(before);
        return;
    }
    if (child >= 0)
        s.project.selectedPath = fmt::Fmt("%s_%i.hdr", fileio::headerBaseName(s.project.selectedPath), child);

    ui::SetCtrlVal(panels.mainPanel, mainpanel::kProjectPath, s.project.selectedPath);
    s.project.projectPath = s.project.selectedPath;
    int result = loadKDProject(s.project.selectedPath, LoadAsk);
    // After the copy branch projectPath names the copy once there is one, so the second load opens
    // that instead of the logger's header.
    if (result == kLoadCopied) {
        s.project.selectedPath = s.project.projectPath;
        result = loadKDProject(s.project.selectedPath, LoadAsk);
    }
    // Refused, or a copy that was not loaded: the project shown before stays the open one.
    if (result != 0)
        restoreChosenProject(before);
    else
        graph::forgetShownProject();
    ui::SetWaitCursor(0);
}

int loadKDProject(const std::string& headerPath, int mode) {
    ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    // The ".hdr" test searches the whole path in any case; a path without it is read as a legacy
    // header.
    if (fileio::findPatternNoCase(headerPath, ".hdr") < 0) return loadLegacyProject(headerPath);

    kd::ProjectHeader header;
    std::string error;
    if (!kd::readProjectHeader(headerPath, header, error)) return refuse(headerPath, error);
    if (header.lastPartIndex < 0 || header.lastPartIndex >= kMaxPartSets)
        return refuse(headerPath, fmt::Fmt("the header names %i as its last part set", header.lastPartIndex));
    // A non-empty name from specialProjectFile refuses the load with the text that
    // damagedProjectText gives for it.
    if (const std::string special = kd::specialProjectFile(fileio::headerBaseName(headerPath)); !special.empty())
        return refuse(headerPath, kd::damagedProjectText(special));
    const bool writable = fileio::IsWritable(headerPath);
    clearProjectTexts();

    // Types below 2 are viewed in place; 2 is the logger's drive, decided below; any other type is
    // not viewed in place and opens no activity file.
    int viewedInPlace = header.parameters.interfaceType < 2 ? 1 : 0;
    if (header.parameters.interfaceType == 2) {
        const int choice = loggerChoice(writable, mode);
        const bool view = choice == 2;
        // When viewing, the online view is enabled only for a running recording and the copy
        // command is enabled; after a copy both stay dimmed.
        ui::SetMenuBarAttribute(panels.mainMenuBar, mainmenu::kOnlineView, ui::ATTR_MENU_DIMMED,
                                view ? (header.runningStatus == 0 ? 1 : 0) : 1);
        ui::SetMenuBarAttribute(panels.mainMenuBar, mainmenu::kCopyToDisk, ui::ATTR_MENU_DIMMED, view ? 0 : 1);
        // The copy loads its own header afterwards; this one's state is not taken over.
        if (choice == 1) return CopyLoggerProject(headerPath, header);
        viewedInPlace = 1;
    }

    showConditionTexts(header.conditionTexts);
    // dropLoggerPrefix changes the header's parameters before they are taken over, and
    // WriteDescription later reads the same changed parameters.
    if (header.parameters.interfaceType == 2) dropLoggerPrefix(header.parameters);
    ProjectState& project = s.project;
    takeOverProject(header, project);
    // Set after takeOverProject so the value decided here is the one kept.
    project.viewedInPlace = viewedInPlace;
    showProjectTexts(project);

    const std::string base = fileio::headerBaseName(headerPath);
    // The activity file of the project shown before is closed first, so a project not viewed in
    // place has none open.
    project.activityFile.close();
    if (project.viewedInPlace) project.activityFile.open(kd::activityFile(base));

    // The window bar belongs to the project shown before; the overview's callback draws the new one.
    ui::DeleteGraphPlot(panels.analysisPanel, analysispanel::kOverview, -1);
    {
        // The block ends the progress dialog, if one was shown, as soon as the time axis has been
        // computed.
        PartCountProgress counting(project.recordsPerFile.size(), s.languageState.language);
        showTimeAxis(panels.analysisPanel, analysispanel::kOverview,
                     CalculateTimeAxis(headerPath, 1, project.recordsPerFile, 0, 0, counting.wait()));
    }
    WriteDescription(header.parameters, s.languageState.language);
    // Appended at the end of the description panel's text.
    for (const std::string& line : conditionLines(project, s.languageState.language))
        ui::InsertTextBoxLine(panels.descriptionPanel, descriptionpanel::kText, -1, line);

    ui::SetCtrlVal(panels.analysisPanel, analysispanel::kReferenceVoltage,
                   static_cast<double>(project.referenceVoltage));
    ui::SetCtrlVal(panels.analysisPanel, analysispanel::kDipThreshold,
                   static_cast<double>(header.parameters.dipThreshold));
    showAnalysisPanel();
    offerResolutions(project.storageInterval);
    // Only a non-zero first entry of recordsPerFile runs the overview's commit callback, which
    // draws the new window bar.
    if (project.recordsPerFile[0] != 0) {
        int result = 0;
        ui::CallCtrlCallback(panels.analysisPanel, analysispanel::kOverview, ui::EVENT_COMMIT, 0, 0, &result);
    }
    // Opened all the same: a recording that has not finished its first
    // interval yet shows its records on a later refresh.
    if (std::all_of(project.recordsPerFile.begin(), project.recordsPerFile.end(), [](int32_t n) { return n == 0; })) {
        clearWindowReadout();
        ui::MessagePopup("No measured data", kNoMeasuredData);
    }
    return 0;
}

}  // namespace viewer
