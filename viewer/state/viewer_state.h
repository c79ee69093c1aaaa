#pragma once
// The state the viewer's routines share, in its groups. One thread (the user
// interface's) reads and writes it, so nothing is locked.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list/list.h"
#include "shared/records.h"
#include "shared/trigger_condition.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/state/activity_file.h"

namespace viewer {

struct LanguageState {
    int language = 0;  // 0 English, 1 German
    ViewerSettingsRecord viewerSettings;
    std::array<std::string, 2> languageFiles;  // label files, index = language
    std::string directoryPath, driveName;      // program folder, or folder and drive of the last project chosen

    // The label file of the language in use; English for any other index.
    const std::string& labelFile() const { return languageFiles[language == 1 ? 1 : 0]; }
};

// The open project (copies of its header's parameters).
struct ProjectState {
    std::string projectPath;              // the open project's header
    std::vector<int32_t> recordsPerFile;  // whole records of each ".kdr" part
    float storageInterval = 0;            // s; a header's 0 is taken over as 0.2
    int32_t flickerInterval = 0;          // s
    std::string selectedPath;             // result of the last file selection
    int projectSource = 0;                // interfaceType: 0, 1 PC, 2 logger drive, 3 copy or sub-project
    int viewedInPlace = 0;                // 1: opened where it is recorded; activityFile is then open
    ActivityFile activityFile;
    std::string projectTitle, measurementPlace;
    std::array<std::string, 6> descriptionLines;
    float referenceVoltage = 0;     // Un, V
    float samplingFrequency = 0;    // Hz, of waveform events
    float signallingFrequency = 0;  // Hz
    float signallingThreshold = 0;  // V
    int32_t samplingInputMask = 0;
    int32_t waveformChannels = 0;                                     // 1 voltages, 2 currents, 3 both
    std::vector<kd::TriggerCondition> samplingTriggers, rmsTriggers;  // the header's two tables
    kd::IntervalRecord currentRecord;                                 // one record read from a project file
    std::array<int32_t, 4> legacyChannelCounts{};                     // of a project in the older header form
};

// The current analysis.
struct AnalysisState {
    int analysisKind = 0;
    float analysisResolution = 0;  // s between prepared records
    int32_t rangeStartRecord = 0, rangeEndRecord = 0;
    lst::ListType recordList;                            // absent until an analysis creates it
    int32_t rangeStartCounter = 0, rangeEndCounter = 0;  // FLTR of the window's first and last record
    int32_t rangeSeconds = 0;                            // their difference
    int eventFileKind = 0;                               // 1 r.m.s. event files, 0 waveform events
    int signallingEvents = 0;                            // 1 while the signalling analysis is chosen
    int dataKind = 0;                                    // recordList items: 1 periodic records, -1 waveform records
    int onlineView = 0;                                  // 1 while the online view runs
};

inline constexpr int kDefaultPlotColors[15] = {0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF,
                                               0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080,
                                               0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x000000};

// The plot items of the current analysis (arrays of plotItemCount entries).
struct PlotItemState {
    int plotItemCount = 0;
    std::vector<int> plotItemSelected, plotItemPlot;  // checked in list 29; graph plot handle, 0 = none
    std::vector<int> plotItemColor, plotItemStyle, plotItemLineStyle, plotItemPointStyle;
    int pointFrequency = 0;  // every n-th point carries a marker
    int preTriggerPlot = 0;  // the rectangle marking a waveform's pre-trigger part
};

// The main graph's axis and zoom.
struct GraphAxisState {
    int xAxisTime = 0;  // 1: X labelled with record times
    int graphZoomed = 0;
    double savedXMin = 0, savedXMax = 0, savedYMin = 0, savedYMax = 0;
    int rubberBandStarted = 0;
    double rubberBandStartX = 0, rubberBandStartY = 0, rubberBandEndX = 0, rubberBandEndY = 0;
    int rubberBandPlot = 0;
    // The four graph cursors and the active one as the rubber band was
    // armed: the band is drawn by dragging the active cursor, which goes
    // back where it was once the band is let go.
    struct CursorPlace {
        double x = 0, y = 0;
        int plot = 0, pointIndex = -1;  // the point a snapping cursor sits on
    };
    std::array<CursorPlace, 4> bandCursors{};
    int bandActiveCursor = 0;
};

// The control the context menu's commands act on: a panel handle and control,
// or for the text and table results their resource id and control.
struct OutputTargetState {
    int outputTargetPanel = 0, outputTargetControl = 0;
};

struct ViewerState {
    LanguageState languageState;
    ProjectState project;
    AnalysisState analysis;
    PlotItemState plotItems;
    GraphAxisState graphAxis;
    OutputTargetState outputTarget;
};

// The viewer's one instance.
inline ViewerState& viewerState() {
    static ViewerState state;
    return state;
}

// What a preparation of the current window (eventNo -1) or of one r.m.s. event
// file needs from the state.
inline PrepareInput prepareInputOf(const ViewerState& s, int32_t eventNo = -1) {
    PrepareInput in;
    in.projectPath = s.project.projectPath;
    in.recordsPerFile = s.project.recordsPerFile;
    in.storageInterval = s.project.storageInterval;
    in.flickerInterval = s.project.flickerInterval;
    in.analysisResolution = s.analysis.analysisResolution;
    in.rangeStart = s.analysis.rangeStartRecord;
    in.rangeEnd = s.analysis.rangeEndRecord;
    in.eventNo = eventNo;
    return in;
}

}  // namespace viewer
