#pragma once
// One run of the viewer's road over the small valid project, as the road
// harnesses share it: the project made and evaluated once per process, then
// every run from its bytes, changed as the harness says.
#include <filesystem>
#include <functional>

#include "fuzz/road_project.h"
#include "fuzz/viewer_road.h"

namespace fuzz {

inline const RoadPaths& roadPaths() {
    static const RoadPaths paths{parentHeader(), folder() + "export.txt", subProjectFolder() + "sub.hdr"};
    return paths;
}

// The project's files after its first evaluation (working files and kept dips included).
inline const FileSet& pristineProject() {
    static const FileSet pristine = [] {
        generateProject();
        restoreFiles(snapshotFiles());
        ViewerRoad(roadPaths(), false).run();
        return snapshotFiles();
    }();
    return pristine;
}

// The road over files; planted runs after they are back on disk and may put
// what no file set holds in place of one (a FIFO, a link).
inline void runRoad(const FileSet& files, bool keep, const std::function<void()>& planted = {}) {
    static const std::filesystem::path started = std::filesystem::current_path();
    restoreFiles(files);
    if (planted) planted();
    ViewerRoad(roadPaths(), keep).run();
    // The viewer moves into the project's folder; libFuzzer's paths may be relative.
    std::filesystem::current_path(started);
}

}  // namespace fuzz
