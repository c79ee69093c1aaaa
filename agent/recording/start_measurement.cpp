// The start of a recording on the PC or on the stand-alone logger.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agent/conditions/trigger_tables.h"
#include "agent/logger/logger_projects.h"
#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/acquisition_worker.h"
#include "agent/recording/collect_values.h"
#include "agent/recording/logger_config_file.h"
#include "agent/recording/recording_control.h"
#include "agent/recording/recording_state_line.h"
#include "agent/recording/replaced_project.h"
#include "agent/state/run_state.h"
#include "agent/storage/memory_panel.h"
#include "driver/rvtx.h"
#include "platform/clock/clock.h"
#include "platform/fileio/create_file.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/threads/thread_pool.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/popup.h"
#include "shared/byte_order.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "writer/project_writer.h"

namespace agent {
namespace {

std::optional<TriggerTables>& givenTables() {
    static std::optional<TriggerTables> tables;
    return tables;
}

enum class Attempt { Running, Ended, Rerun };

// Headers this start has written itself; a rerun replaces them without asking.
using OwnHeaders = std::set<std::string>;

std::vector<kd::ConditionText> conditionLabels(int panel) {
    std::vector<kd::ConditionText> labels;
    for (ConditionItem& item : conditionItems(panel, kConditionList)) labels.push_back(std::move(item.label));
    return labels;
}

// Tables given as plain values take the place of those of the condition lists.
void installGivenTriggerTables() {
    if (givenTables()) installTriggerTables(givenTables()->sampling, givenTables()->rms);
}

// Projects still marked running on the logger's disk are stopped first,
// after one confirmation. False when the user declines.
bool stopRunningLoggerProjects() {
    const std::string folder = kd::textOf(para.projectFolder);
    bool confirmed = false;
    int stopped = 0;
    for (const std::string& name : fileio::ListFiles(folder, "*.hdr")) {
        const std::string path = fileio::joinPath(folder, name);
        if (kd::readHeaderCounter(path, kd::HeaderCounter::RunningStatus) != 1) continue;
        if (!confirmed) {
            if (!ui::ConfirmPopup("Already running",
                                  "The projects with running status were found at the hard-disk of MRL5. "
                                  "Would youlike to start measurement despite of it?"))
                return false;
            confirmed = true;
        }
        requestProjectStop(path);
        WaitForStop(path, 0);
        ++stopped;
    }
    if (stopped > 0) clk::Delay(5.0);
    return true;
}

// The largest restart number's "_N" must fit the name field with the name.
constexpr size_t kLargestSuffix = 11;  // "_2147483647"
constexpr size_t kNameField = sizeof(kd::MeasurementParameters::projectBaseName) - 1;
constexpr size_t kFolderField = sizeof(kd::MeasurementParameters::projectFolder) - 1;

// A path whose folder or name the parameter fields cannot hold whole would
// put the project into a parent folder or under a cut name: refused.
bool projectPathFits(const std::string& path) {
    std::string drive, folder, name;
    fileio::SplitPath(path, drive, folder, name);
    if (drive.size() + folder.size() > kFolderField) {
        ui::MessagePopup("Error", fmt::Fmt("The project folder is longer than %i bytes:\n%s",
                                           static_cast<int>(kFolderField), drive + folder));
        return false;
    }
    if (fileio::headerBaseName(name).size() > kNameField) {
        ui::MessagePopup("Error",
                         fmt::Fmt("The project name is longer than %i bytes:\n%s", static_cast<int>(kNameField), name));
        return false;
    }
    return true;
}

std::string chosenBase() { return kd::projectBase(kd::textOf(para.projectFolder), kd::textOf(para.projectBaseName)); }

// False (with a message) when the chosen name cannot take every restart number.
bool nameProjectForRestartNumber() {
    RunState& run = runState();
    const int panel = agentPanels().panelHandle;
    std::string name = run.global_name;
    if (fileio::findPatternNoCase(name, ".hdr") > 0) name = fileio::headerBaseName(name);
    if (name.size() + kLargestSuffix > kNameField) {
        ui::MessagePopup("Error", fmt::Fmt("The project name %s is too long: a name takes at most %i bytes (an "
                                           "accented letter takes two), so that every restart number fits after it.",
                                           name, static_cast<int>(kNameField - kLargestSuffix)));
        return false;
    }
    run.global_name = name;
    kd::setText(para.projectBaseName, kd::recordingBaseName(name, run.global_counter));
    ui::SetCtrlVal(panel, monitor::kHeaderPath, kd::headerFile(chosenBase()));
    return true;
}

// The header path from the main window, or asked for; false when cancelled
// or when the path does not fit the parameter fields.
bool takeHeaderPath() {
    const int panel = agentPanels().panelHandle;
    std::string path;
    ui::GetCtrlVal(panel, monitor::kHeaderPath, path);
    if (path.empty() && ui::FileSelectPopup("", "*.hdr", "*.hdr", "Select KD project", ui::FileButton::Save, false,
                                            false, true, true, path) == ui::VAL_NO_FILE_SELECTED)
        return false;
    if (!projectPathFits(path)) return false;
    std::string drive, folder, name;
    fileio::SplitPath(path, drive, folder, name);
    kd::setText(para.projectBaseName, fileio::headerBaseName(name));
    kd::setText(para.projectFolder, drive + folder);
    ui::SetCtrlVal(panel, monitor::kHeaderPath, path);
    return true;
}

// An existing project is only replaced with the user's consent.
bool mayWriteHeader(const std::string& headerPath, const OwnHeaders& own) {
    if (own.count(headerPath) || !fileio::FileExists(headerPath)) return true;
    if (kd::readHeaderCounter(headerPath, kd::HeaderCounter::RunningStatus) == 1)
        return ui::GenericMessagePopup("The system is running", "The measurement is already running",
                                       "Stop running and start a new measurement", "Cancel") == 1;
    return ui::ConfirmPopup("Project exists",
                            fmt::Fmt("The project %s already exists.\nWould you like to overwrite it?", headerPath)) ==
           1;
}

// Anything under the name, a file, a folder or a link, is not the restart's
// to replace.
bool nameTaken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// The restart after a lost analyzer asks nobody: a project that exists under
// its restart number (of an earlier recording under this name) keeps its
// files, and the restart takes the next free number.
bool nameRestartedProject(const OwnHeaders& own) {
    RunState& run = runState();
    for (;;) {
        if (!nameProjectForRestartNumber() || !takeHeaderPath()) return false;
        const std::string headerPath = kd::headerFile(chosenBase());
        if (own.count(headerPath) || !nameTaken(headerPath)) return true;
        const int taken = run.global_counter;
        addConnectionLogLine(fmt::Fmt("%s exists: restart number %i skipped", kd::textOf(para.projectBaseName), taken));
        ++run.global_counter;
    }
}

// A project that another recording writes (another agent, a demo, a
// generator) is neither replaced nor written: the start ends with why.
bool holdChosenProject() {
    if (runState().projectWriter.holdProject(chosenBase())) return true;
    const auto failure = runState().projectWriter.failure();
    const std::string reason = failure ? failure->reason : std::string();
    if (reason == writer::kBeingRecordedElsewhere)
        ui::MessagePopup("Error", fmt::Fmt("The project %s is being recorded by another program.\nChoose another "
                                           "name or stop that recording first.",
                                           kd::headerFile(chosenBase())));
    else
        ui::MessagePopup("Error", fmt::Fmt("The project %s cannot be held for the recording: %s",
                                           kd::headerFile(chosenBase()), reason));
    return false;
}

// Names the project and decides whether its header may be written; the
// replaced recording's files go first. Runs on the UI thread, which owns the
// names in para and the main window.
bool chooseProject(bool logger, bool restart, const OwnHeaders& own) {
    if (!logger) {
        if (restart) return nameRestartedProject(own) && holdChosenProject();
        // The path the user chose, before the fields that hold it are used.
        std::string shown;
        ui::GetCtrlVal(agentPanels().panelHandle, monitor::kHeaderPath, shown);
        if (!shown.empty() && !projectPathFits(shown)) return false;
        if (!nameProjectForRestartNumber()) return false;
    }
    if (!takeHeaderPath()) return false;
    const std::string headerPath = kd::headerFile(chosenBase());
    if (!holdChosenProject()) return false;
    const bool replacing = !own.count(headerPath) && fileio::FileExists(headerPath);
    if (!mayWriteHeader(headerPath, own)) return false;
    // The replaced recording's part sets, event files and the viewer's working
    // files go with it: readers probe for numbered files, and a longer old
    // recording's tail would otherwise be read as part of the new one.
    if (replacing) removeReplacedRecording(chosenBase());
    return true;
}

bool writeHeader(const std::string& headerPath, bool restart) {
    const RunState& run = runState();
    const AgentPanels& panels = agentPanels();
    const kd::ProjectHeader header =
        kd::makeProjectHeader(para, conditionLabels(panels.panelEvSample), conditionLabels(panels.panelEvRMS),
                              run.tr_signals, run.tr_signals_eff);
    return CreateRecordingHeader(headerPath, header, restart);
}

// Opens the analyzer session; during a restart it retries every second
// until the analyzer answers or the user's Stop ends the restart.
bool openSession() {
    RunState& run = runState();
    visa::ViSession leftover = run.id;
    if (leftover != visa::VI_NULL) {
        visa::ViSession rm = visa::VI_NULL;
        visa::viGetAttribute(leftover, visa::VI_ATTR_RM_SESSION, &rm);
        CloseAll(rm, &leftover, 0);
        run.id = visa::VI_NULL;
    }
    for (;;) {
        if (run.restartCancel) return false;
        visa::ViSession vi = visa::VI_NULL;
        const visa::ViStatus status = rvtx::RVTX_init(
            static_cast<visa::ViInt16>(para.interfaceType), static_cast<visa::ViInt16>(para.gpibAddress),
            static_cast<visa::ViInt16>(para.portNumber), para.baudRate, 1, 1, &vi, 1);
        if (status >= 0) {
            run.id = vi;
            break;
        }
        if (run.restartCancel) return false;
        if (!run.notstop) {
            ui::MessagePopup("Error", "Unable to init device ");
            return false;
        }
        clk::Delay(1.0);
    }
    char identity[256] = {};
    visa::viQueryf(run.id, "%s", "%t", ";*IDN?\n", identity, sizeof identity);
    return true;
}

Attempt sendFailed(const char*& failed, const char* message) {
    failed = message;
    return runState().notstop ? Attempt::Rerun : Attempt::Ended;
}

Attempt startAttempt(const char*& failed, OwnHeaders& own) {
    RunState& run = runState();
    const AgentPanels& panels = agentPanels();
    ui::SetCtrlAttribute(panels.panelHandle, monitor::kBusyIndicator, ui::ATTR_VISIBLE, 0);
    SetFreeMemory();
    ui::CallCtrlCallback(panels.panelMemory, kMemoryRefresh, ui::EVENT_COMMIT, 0, 0, nullptr);
    PrepareInternalTrig();
    installGivenTriggerTables();

    const bool logger = para.interfaceType == kd::kInterfaceLogger;
    if (logger && !stopRunningLoggerProjects()) return Attempt::Ended;
    bool chosen = false;
    const bool restart = onWorkerThread();
    threads::runOnUiThread([&] { chosen = chooseProject(logger, restart, own); });
    if (!chosen) return Attempt::Ended;
    const std::string base = chosenBase();
    const std::string headerPath = kd::headerFile(base);
    if (!writeHeader(headerPath, restart)) return Attempt::Ended;
    if (own.insert(headerPath).second) threads::runOnUiThread([&] { run.recordedHeaders.push_back(headerPath); });

    if (!logger && !openSession()) return Attempt::Ended;
    if (!writeLoggerConfiguration(logger)) return Attempt::Ended;
    if (logger) {
        ui::MessagePopup("MRL5 is running", "Data logging begun.\nYou can leave KDAgent.\nUse KDView to analyse data");
        return Attempt::Ended;
    }

    if (rvtx::RVTX_writeInstrData(run.id, "START\n") < 0) return sendFailed(failed, "Unable to set start signal ");
    if (rvtx::RVTX_writeInstrData(run.id, kd::outputListCommand()) < 0)
        return sendFailed(failed, "Unable to send the data to be measured ");
    SetMenuAttribute(1);
    run.events = 0;
    run.waveform = 0;
    run.user = 0;
    run.rms_ev = 0;
    run.RVTstatus = 1;
    if (rvtx::RVTX_writeInstrData(run.id, "CONT ON\n") < 0) return sendFailed(failed, "Unable to set CONT ON ");

    run.notstop = 0;
    run.f_id_act = fileio::CreateNewFile(kd::activityFile(base), fileio::VAL_BINARY);
    nextWorkerSetup() = WorkerSetup{para, run.tr_signals, run.tr_signals_eff};
    int id = 0;
    threads::CmtScheduleThreadPoolFunction(DataAquisition1, nullptr, &id);
    run.functionID = id;
    showRecordingState(RecordingShown::Running);
    return Attempt::Running;
}

}  // namespace

void setGivenTriggerTables(std::optional<TriggerTables> tables) { givenTables() = std::move(tables); }

void start_measurement(int) {
    RunState& run = runState();
    // A user's start: a lost analyzer restarts this recording again.
    if (!onWorkerThread()) {
        allowRestarts();
        run.recordedHeaders.clear();
    }
    OwnHeaders own;
    // During a restart a failed start signal starts the whole start again;
    // the messages of the failed attempts follow once it has got going.
    std::vector<const char*> deferred;
    for (;;) {
        const char* failed = nullptr;
        const Attempt attempt = startAttempt(failed, own);
        if (attempt == Attempt::Rerun && !run.restartCancel) {
            deferred.push_back(failed);
            continue;
        }
        if (failed) ui::MessagePopup("Error", failed);
        // A start that records nothing on the PC (it ended, or the logger
        // records) holds its project no longer.
        if (attempt != Attempt::Running) run.projectWriter.releaseProject();
        break;
    }
    for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) ui::MessagePopup("Error", *it);
}

}  // namespace agent
