#pragma once
// The state the viewer's routines share, in its groups. One thread (the user
// interface's) reads and writes it, so nothing is locked.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list/list.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/settings/viewer_settings.h"

namespace viewer {

struct LanguageState {
    int language = 0;                   // 0 English, 1 German
    ViewerSettingsRecord viewerSettings;
};

// The open project (copies of its header's parameters).
struct ProjectState {
    std::string projectPath;             // the open project's header
    std::vector<int32_t> recordsPerFile; // whole records of each ".kdr" part
    float storageInterval = 0;           // s
    int32_t flickerInterval = 0;         // s
};

// The current analysis.
struct AnalysisState {
    int analysisKind = 0;
    float analysisResolution = 0;        // s between prepared records
    int32_t rangeStartRecord = 0, rangeEndRecord = 0;
    lst::ListType recordList;            // absent until an analysis creates it
};

struct ViewerState {
    LanguageState languageState;
    ProjectState project;
    AnalysisState analysis;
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
