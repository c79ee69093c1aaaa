// One file of a small valid project replaced by the input (the first byte
// chooses which), then the viewer's whole evaluation road over the project.
#include <cstdint>
#include <iterator>

#include "fuzz/road_run.h"

namespace {

struct Replaced {
    const char* name;  // relative to the process's folder
    bool kept;         // a working or dips file: the road reloads it instead of preparing anew
};

// Part 0 holds the first events (a dip, a swell), part 3 the start of the
// ten-minute blocks.
constexpr Replaced kFiles[] = {
    {"project/gen_0.hdr", false},   {"project/gen_0_0.kdr", false}, {"project/gen_0_0.kdw", false},
    {"project/gen_0_0.kdf", false}, {"project/gen_0_3.kdr", false}, {"project/gen_0_3.kdw", false},
    {"project/gen_0_3.kdf", false}, {"project/gen_0_0.ev", false},  {"project/gen_0_0.evf", false},
    {"project/gen_0_0.evn", false}, {"project/gen_0en.tmp", true},  {"project/gen_0harm.tmp", true},
    {"project/gen_0unb.tmp", true}, {"project/gen_0flk.tmp", true}, {"project/gen_0sign.tmp", true},
    {"project/gen_0_0.dip", true},  {"project/gen_0_0.swl", true},  {"project/gencounter.bin", false},
    {"project/gen_0.act", false},   {"kd_ini.bin", false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::FileSet& pristine = fuzz::pristineProject();
    if (size == 0) return 0;
    const Replaced& replaced = kFiles[data[0] % std::size(kFiles)];
    fuzz::FileSet files = pristine;
    files[replaced.name].assign(data + 1, data + size);
    fuzz::runRoad(files, replaced.kept);
    return 0;
}
