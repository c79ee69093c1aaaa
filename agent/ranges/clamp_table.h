#pragma once
// The clamp table "CLAMPS.CFG" in the program folder: one clamp per line, its
// nominal current in amperes as a decimal integer, a tab and its name.
// Reading stops at the end of the file or at the first empty line; a line
// without a tab gives the number at its start and the whole line as name.
#include <string>
#include <vector>

namespace agent {

inline constexpr const char* kClampTableName = "CLAMPS.CFG";

struct ClampEntry {
    std::string name;
    float nominal = 0;  // A
};

struct ClampTable {
    enum Status { Ok, Missing, Malformed } status = Missing;
    std::vector<ClampEntry> clamps;  // empty unless Ok
    std::string error;               // what is wrong, for Malformed
};

// One line (without its line end); false with a reason for a line that does
// not start with a nominal current from 1 to 100000 A, holds other text
// before its tab, or names the clamp with control characters.
bool parseClampLine(const std::string& line, ClampEntry& entry, std::string& reason);

// The clamps of the given lines. A malformed line refuses the whole table,
// so a clamp index stored with the parameters never points at another clamp.
ClampTable parseClampTable(const std::vector<std::string>& lines);

// Reads the table at path.
ClampTable readClampTable(const std::string& path);
// Its path in the program folder.
std::string clampTablePath();

}  // namespace agent
