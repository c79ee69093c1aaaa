#pragma once
// Opening a project: the project selection, the choice among child projects,
// and the load of a header into the viewer state and panels.
#include <string>

namespace viewer {

// How loadKDProject treats a project on the logger's drive.
enum LoadMode { LoadCopy = 0, LoadAsk = 1, LoadInPlace = 2 };

inline constexpr int kLoadCopied = -1;  // the copy branch ran; load projectPath once more
inline constexpr int kLoadFailed = -2;  // the header could not be read; nothing changed

// Shown when a project opens without a single interval record.
inline constexpr const char* kNoMeasuredData = "The project holds no measured data";

// The open-project command: file selection, child choice, load.
void loadProject();

// 0 after a load (also of a legacy header), kLoadCopied after the copy
// branch, kLoadFailed when the header is missing or damaged (a message says
// why and the project loaded before stays as it was).
int loadKDProject(const std::string& headerPath, int mode);

}  // namespace viewer
