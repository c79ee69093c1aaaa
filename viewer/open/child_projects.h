#pragma once
// Child projects of a parent header: "<base>counter.bin" beside "<base>.hdr"
// holds N, and the children "<base>_<n>.hdr" for n = 0 to N are projects of
// their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

inline constexpr int kChooserCancelled = -999;

// N from the counter beside the parent header; none when there is no counter,
// it holds fewer than 4 bytes or a negative number.
std::optional<int32_t> readChildProjectCounter(const std::string& parentHeader);

// The child numbers 0..N whose first interval file "<base>_<n>_0.kdr" exists,
// ascending. Found from the folder's listing, so a damaged N costs nothing.
std::vector<int32_t> childrenWithData(const std::string& parentHeader, int32_t count);

// The chooser row of one project: its header path, the date and time of its
// first interval record, of its last activity and its running state, in
// columns placed for a list control of the given width. None when the project
// has no first interval record.
std::optional<std::string> projectPropertiesLabel(const std::string& headerPath, int listWidth);

// Adds that row at index (-1: at the end) with the item value; 0, or -1 when
// the project has no "<base>_0.kdr" (no row is added).
int InsertProjectProperties(int panel, int control, int index, int value, const std::string& headerPath);

// Offers the parent and its children in the chooser panel: the child number
// chosen, -1 without a counter (or when the chooser cannot be loaded or has
// nothing to choose), kChooserCancelled when the user cancels.
int GetProjectFromParent(const std::string& headerPath);

}  // namespace viewer
