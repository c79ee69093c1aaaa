// Event files as the viewer's event list reads them: the input is event file 0
// of a project (r.m.s., signalling or waveform event; the first byte chooses).
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "viewer/events/event_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string header = [] {
        const std::string h = fuzz::folder() + "e.hdr";
        kd::createProjectHeader(h, kd::makeProjectHeader({}, {}, {}, {}, {}));
        return h;
    }();
    viewer::EventListInput in;
    in.headerPath = header;
    const int kind = data[0] % 3;
    in.mode = kind == 2 ? -1 : 1;
    in.eventFileKind = kind == 2 ? 0 : 1;
    in.signallingEvents = kind == 1 ? 1 : 0;
    const std::string name = viewer::eventFileName(in, 0);
    const std::string path = fuzz::writeInput(name.substr(name.find_last_of('/') + 1), data + 1, size - 1);
    viewer::listEventRows(in);
    fileio::DeleteFile(path);
    return 0;
}
