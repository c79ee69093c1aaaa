#pragma once
// The question whether to reload a kind's working file or to prepare the
// window anew.
#include <string>

namespace viewer {

// The kind's working file is there to offer: for EN 50160 existing is
// enough, for the other kinds it must hold bytes.
bool workingFileOffered(int kind, const std::string& projectPath);

enum class DataSource { Prepare, Reload, Cancel };  // Cancel: the question closed with Esc

// Asks when the working file is offered; Prepare without it.
DataSource chooseDataSource(int kind, const std::string& projectPath);

inline constexpr const char* kReloadTitle = "Load measured data";
inline constexpr const char* kReloadText = "You can load measured data or pre-compiled file to save time";
inline constexpr const char* kReloadPrepare = "Load and format measured data";
inline constexpr const char* kReloadCompiled = "Load compiled data";

}  // namespace viewer
