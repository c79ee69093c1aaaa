#pragma once
// The part count of a project being opened, shown while it runs: its pauses
// serve the windows, and a modal progress dialog without Cancel shows how
// many of the parts the header announces are counted. A count of a few parts
// is over before a dialog could be read and waits plainly.
#include <cstddef>

#include "viewer/project/time_overview.h"

namespace viewer {

class PartCountProgress {
public:
    PartCountProgress(size_t announcedParts, int language);
    ~PartCountProgress();
    PartCountProgress(const PartCountProgress&) = delete;
    PartCountProgress& operator=(const PartCountProgress&) = delete;

    // The pause to hand to the count; valid while this object lives.
    ProbeWait wait();

private:
    size_t announced_;
    int dialog_ = 0;
};

}  // namespace viewer
