#include "viewer/copy/copy_logger_project.h"

#include <array>

#include "platform/fileio/file_lock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/controls.h"
#include "platform/ui/popup.h"
#include "platform/ui/status.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "viewer/copy/copy_contents.h"
#include "viewer/copy/copy_files.h"
#include "viewer/copy/copy_plan.h"
#include "viewer/copy/delete_project.h"
#include "viewer/copy/header_block.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/state/project_takeover.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

constexpr int kCopied = -1;

enum class Target { New, Add, Refused };

// An existing target: refused on the logger's drive, else the user's choice.
Target existingTarget(const std::string& target) {
    kd::MeasurementParameters existing;
    if (!readParameterBlock(target, existing)) {
        ui::MessagePopup("Error", "Can not open the source file");
        return Target::Refused;
    }
    if (existing.interfaceType == kd::kInterfaceLogger) {
        ui::MessagePopup("Error", "Select the target directory at your hard-disk drive");
        return Target::Refused;
    }
    switch (ui::GenericMessagePopup("The target project is already exists",
                                    "Would you like add files or create a new project", "Create a new project",
                                    "Add files to project", "Cancel")) {
    case 1:
        return Target::New;
    case 2:
        return Target::Add;
    default:
        return Target::Refused;
    }
}

}  // namespace

int CopyLoggerProject(const std::string& headerPath, const kd::ProjectHeader& header) {
    kd::MeasurementParameters block = header.parameters;
    if (kd::textOf(block.projectBaseName).find("/operator/") != std::string::npos) {
        dropLoggerPrefix(block);
        // The source keeps its interface type; only its name loses the logger's folder.
        writeParameterBlock(headerPath, block);
    }

    std::string folder;
    if (ui::DirSelectPopup("", "Select the target directory at your hard-disk drive", true, true, folder) !=
            ui::VAL_DIRECTORY_SELECTED ||
        folder.empty())
        return kCopied;

    // The name comes from the header: it may name no folder of its own.
    const std::string name = fileio::confinedName(kd::textOf(block.projectBaseName));
    if (name.empty()) {
        ui::MessagePopup("Error", "The project has no name to copy it under");
        return kCopied;
    }
    kd::setText(block.projectBaseName, name);
    const std::string target = fileio::joinPath(folder, name + ".hdr");
    block.interfaceType = kd::kInterfaceCopy;
    // A project that a recording writes is neither replaced nor added to
    // while it records; the copy holds it as a recording does.
    const fileio::FileLock held(kd::lockFile(fileio::headerBaseName(target)));
    if (held.heldElsewhere()) {
        ui::MessagePopup("Error", fmt::Fmt("The project %s is being recorded by another program.", target));
        return kCopied;
    }
    const bool exists = fileio::FileExists(target);
    ui::SetCtrlVal(viewerPanels().mainPanel, mainpanel::kProjectPath, target);

    bool newProject = false;
    if (exists) {
        const Target choice = existingTarget(target);
        if (choice == Target::Refused) return kCopied;
        if (choice == Target::New) {
            DeleteProject(target);
            newProject = true;
        }
    }

    if (!copyHeaderWithBlock(headerPath, target, block)) {
        reportWriteFailure(target);
        return kCopied;
    }
    viewerState().project.projectPath = target;

    std::array<bool, 5> checked{};
    if (!chooseCopyContents(checked)) return kCopied;
    UiProgress progress;
    CopyOutcome outcome;
    if (copyProjectFiles(fileio::headerBaseName(headerPath), fileio::headerBaseName(target),
                         withinFilesPresent(copyPlan(header), fileio::headerBaseName(headerPath)), checked, newProject,
                         progress, outcome))
        return kCopied;
    // A copy cut short, by a failure or the user, would name parts it lacks;
    // one made here goes, to be made again whole. Added files are whole and
    // stay beside the earlier ones.
    if (!exists || newProject) {
        removeWritten(outcome);
        fileio::RemoveIfExists(target);
    }
    if (outcome.failure) {
        reportWriteFailure(*outcome.failure);
        return kCopied;
    }
    ui::MessagePopup("Cancel loading", "The loading process is stopped");
    progress.close();
    return kCopied;
}

}  // namespace viewer
