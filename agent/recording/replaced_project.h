#pragma once
// Removing what a replaced recording left behind under its base name.
#include <string>

namespace agent {

// Deletes every numbered part and event file of <base> (any number, holes
// included), its activity and stop files, the viewer's working files and
// the temporary files left by a program ended while writing any of them.
// The header itself is left to be rewritten.
void removeReplacedRecording(const std::string& base);

}  // namespace agent
