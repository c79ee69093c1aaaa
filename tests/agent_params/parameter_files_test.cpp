/*
 * Tests the agent's parameter files: saving the global para as a fixed-size block, loading a file
 * back into para, the status each outcome gets, the text the user is told, and how panel-state
 * paths are derived from a parameter file name. Every unusable file is checked to leave para as it
 * was. A failed saveParameterFile is checked to keep the previous file byte for byte. The fixture
 * resets para before and after each test. get64 and doubleBits let bytes at fixed offsets of a
 * saved file be compared with the values that were set.
 */
#include "agent/params/agent_params.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "agent/params/first_run_parameters.h"
#include "platform/fileio/fileio.h"
#include "shared/fixed_text.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reads eight bytes at off as a little-endian integer: the loop starts at the highest byte and
// shifts each lower one in, so bytes 01 00 00 00 00 00 00 00 give 1; b.at throws if the file ends
// before off + 8.
uint64_t get64(const Bytes& b, size_t off) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b.at(off + i);
    return v;
}
// Copies the bit pattern of d so a double in the file is compared bit for bit rather than as a
// value.
uint64_t doubleBits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// Each test starts from a known `para` and leaves none behind.
class ParameterFiles : public ::testing::Test {
protected:
    void SetUp() override { agent::para = kd::MeasurementParameters{}; }
    void TearDown() override { agent::para = kd::MeasurementParameters{}; }
    kdtest::TempFolder dir;
};

// A 3000-byte file is saved over. The 2696-byte block replaces its start and the last 304 bytes
// stay as they were, and a load reads only that first block back.
TEST_F(ParameterFiles, SaveOverALongerFileKeepsItsTailAndLoadReadsTheFirstBlock) {
    Bytes old(3000);
    // i * 7 + 1, wrapped to a byte, gives varying bytes, so a change to any tail byte would show
    // in the comparison below.
    for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<unsigned char>(i * 7 + 1);
    dir.write("grid.par", old);

    agent::para.baudRate = 115200;
    agent::para.rmsSheetValue = 6.75;
    kd::setText(agent::para.projectTitle, "Feeder");
    ASSERT_EQ(agent::save_parameters(dir.file("grid.par")), agent::ParameterFileStatus::Ok);

    const Bytes now = dir.read("grid.par");
    ASSERT_EQ(now.size(), 3000u);
    EXPECT_TRUE(std::equal(now.begin() + 2696, now.end(), old.begin() + 2696));  // the last 304 bytes
    // baudRate is stored little-endian at offset 12: 115200 is 0x0001C200, so bytes 12, 13 and 14
    // are 00, C2 and 01.
    EXPECT_EQ(now[12], 0x00);                                                    // 115200 = 0x0001C200
    EXPECT_EQ(now[13], 0xC2);
    EXPECT_EQ(now[14], 0x01);
    // rmsSheetValue is stored as a little-endian double at offset 1756.
    EXPECT_EQ(get64(now, 1756), doubleBits(6.75));

    agent::para = kd::MeasurementParameters{};
    ASSERT_EQ(agent::load_parameters(dir.file("grid.par")), agent::ParameterFileStatus::Ok);
    EXPECT_EQ(agent::para.baudRate, 115200);
    EXPECT_EQ(agent::para.rmsSheetValue, 6.75);
    EXPECT_EQ(kd::textOf(agent::para.projectTitle), "Feeder");
}

// A missing file is created at exactly the block size of 2696 bytes, and a path under folders that
// do not exist gives NotWritten.
TEST_F(ParameterFiles, SaveCreatesAMissingFile) {
    agent::para.fileSetLength = 18000;
    ASSERT_EQ(agent::save_parameters(dir.file("default.par")), agent::ParameterFileStatus::Ok);
    EXPECT_EQ(dir.read("default.par").size(), 2696u);
    EXPECT_EQ(agent::save_parameters(dir.file("no/such/folder/x.par")), agent::ParameterFileStatus::NotWritten);
}

// The baud rate and RMS sheet value set here are checked after every failed load to prove para was
// left untouched.
TEST_F(ParameterFiles, UnusableFilesLeaveParaAsItWas) {
    agent::para.baudRate = 9600;
    agent::para.rmsSheetValue = 1.5;
    dir.write("short.par", Bytes(2695, 0xFF));
    dir.write("empty.par", Bytes{});
    // Whole blocks with a number no panel lets through: one that made the
    // writer's event-file length overflow, and a storage interval that is no number.
    auto damaged = [&](const char* name, auto change) {
        // Starts from defaults with a usable storage interval of 1 and applies the one change, so
        // that single field is the only thing that makes the whole block damaged.
        kd::MeasurementParameters p;
        p.storageInterval = 1.0f;
        change(p);
        Bytes block(kd::kMeasurementParametersSize);
        kd::encode(p, block.data());
        dir.write(name, block);
    };
    damaged("overflow.par", [](kd::MeasurementParameters& p) { p.rmsEventFileSeconds = 2046820352; });
    damaged("nan.par", [](kd::MeasurementParameters& p) { p.storageInterval = std::nanf(""); });
    struct Case {
        std::string path;
        agent::ParameterFileStatus want;
    };
    // A file shorter than a block, even an empty one, is Short; a missing name and a folder both
    // give Missing; a full block with a bad field gives Damaged.
    const Case cases[] = {
        {dir.file("overflow.par"), agent::ParameterFileStatus::Damaged},
        {dir.file("nan.par"), agent::ParameterFileStatus::Damaged},
        {dir.file("missing.par"), agent::ParameterFileStatus::Missing},
        {dir.file("short.par"), agent::ParameterFileStatus::Short},
        {dir.file("empty.par"), agent::ParameterFileStatus::Short},
        {dir.path(), agent::ParameterFileStatus::Missing},  // a folder is no parameter file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agent::load_parameters(c.path), c.want) << c.path;
        // Every status reached here has a non-empty message.
        EXPECT_STRNE(agent::parameterFileStatusText(c.want), "");
        EXPECT_EQ(agent::para.baudRate, 9600) << c.path;
        EXPECT_EQ(agent::para.rmsSheetValue, 1.5) << c.path;
    }
}

// What the user is told of a load: a damaged file names its path, the field
// and the value; a file of an earlier first run's zeros loads with the
// first-run values in place of its zeros and names them; a usable one says nothing.
TEST_F(ParameterFiles, ALoadTellsTheFieldOfADamagedFileAndTheZerosItReplaced) {
    // Builds a full block from the first-run parameters with one field changed and returns its
    // path, so each case is judged by that one field alone.
    auto write = [&](const char* name, auto change) {
        kd::MeasurementParameters p = agent::firstRunParameters();
        change(p);
        Bytes block(kd::kMeasurementParametersSize);
        kd::encode(p, block.data());
        dir.write(name, block);
        return dir.file(name);
    };
    const std::string zeros = dir.file("default.par");
    // An all-zero block of full size is written under the name default.par, which the zeros
    // message quotes.
    dir.write("default.par", Bytes(kd::kMeasurementParametersSize, 0));
    struct Case {
        std::string path;
        agent::ParameterFileStatus status;
        std::string told;  // "" for nothing
    };
    // A damaged text gives path, field, value and allowed range; an array index prints counted
    // from 1, so currentScale[1] = -2 reads "currentScale 2 -2". The zero file loads Ok and lists
    // the fields it replaced, and a port of 311 loads without a word.
    const Case cases[] = {
        {write("type.par", [](kd::MeasurementParameters& p) { p.interfaceType = 2147483647; }),
         agent::ParameterFileStatus::Damaged,
         "The parameter file is damaged.\n" + dir.file("type.par") + ":\ninterfaceType 2147483647 outside 0 to 3"},
        {write("scale.par", [](kd::MeasurementParameters& p) { p.currentScale[1] = -2; }),
         agent::ParameterFileStatus::Damaged,
         "The parameter file is damaged.\n" + dir.file("scale.par") + ":\ncurrentScale 2 -2 outside 1e-06 to 1e+06"},
        {zeros, agent::ParameterFileStatus::Ok,
         "\"default.par\" held unusable values: portNumber, voltageRange, currentRange, flickerInterval, "
         "voltageScale, currentScale, storageInterval, rmsEventFileSeconds, samplingFrequency, fileSetLength, "
         "durationIntervals were 0 and take their first-run settings."},
        {write("asrl311.par", [](kd::MeasurementParameters& p) { p.portNumber = 311; }), agent::ParameterFileStatus::Ok,
         ""},
        {dir.file("missing.par"), agent::ParameterFileStatus::Missing, "The parameter file does not exist."},
    };
    for (const Case& c : cases) {
        const agent::ParameterFileLoad load = agent::loadParameterFile(c.path);
        EXPECT_EQ(load.status, c.status) << c.path;
        EXPECT_EQ(agent::parameterFileLoadText(c.path, load), c.told) << c.path;
    }

    // Loading the zeros fills para with first-run values, and voltageScale[3] becomes 1.
    // referenceVoltage keeps 0 because 0 lies within its limits, and rangesFromFirstRun is set.
    ASSERT_EQ(agent::load_parameters(zeros), agent::ParameterFileStatus::Ok);
    const kd::MeasurementParameters first = agent::firstRunParameters();
    EXPECT_EQ(agent::para.storageInterval, first.storageInterval);
    EXPECT_EQ(agent::para.flickerInterval, first.flickerInterval);
    EXPECT_EQ(agent::para.fileSetLength, first.fileSetLength);
    EXPECT_EQ(agent::para.voltageScale[3], 1.0f);
    EXPECT_EQ(agent::para.voltageRange[0], first.voltageRange[0]);
    EXPECT_EQ(agent::para.referenceVoltage, 0.0f) << "0 V lies within the dip panel's limits and stays";
    EXPECT_TRUE(agent::rangesFromFirstRun);
}

// Only a plain file is read as settings: a link at the name (to a file that
// is no parameter file) or a FIFO is refused with its reason, without waiting.
TEST_F(ParameterFiles, ALinkOrAFifoAtTheNameIsNotRead) {
    // Set first so each refused load can be shown to leave para unchanged.
    agent::para.baudRate = 9600;
    dir.write("other.bin", Bytes(kd::kMeasurementParametersSize, 0x11));
    // The link's target is a full-size block of 0x11 bytes, so only the kind of file at the name,
    // not its size, can refuse it.
    ASSERT_EQ(::symlink(dir.file("other.bin").c_str(), dir.file("link.par").c_str()), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a load that opened it would
    // hang this test.
    ASSERT_EQ(::mkfifo(dir.file("fifo.par").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"link.par", "a link, not a plain file"}, {"fifo.par", "not a plain file"}};
    for (const auto& c : cases) {
        const agent::ParameterFileLoad load = agent::loadParameterFile(dir.file(c.name));
        EXPECT_EQ(load.status, agent::ParameterFileStatus::Unreadable) << c.name;
        EXPECT_EQ(agent::parameterFileLoadText(dir.file(c.name), load),
                  "The parameter file cannot be read.\n" + dir.file(c.name) + ": " + c.reason);
        EXPECT_EQ(agent::para.baudRate, 9600) << c.name;
    }
}

// A save goes under a temporary name renamed over the file: a link at the
// name is replaced and its target left alone; a save that fails leaves the
// file as it was and tells the file and the reason.
TEST_F(ParameterFiles, ASaveReplacesALinkAndTellsWhyItFailed) {
    // default.par starts as a link to "victim". After the save, the victim still holds its six
    // bytes and default.par is a plain file of block size.
    dir.write("victim", std::string("victim"));
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("default.par").c_str()), 0);
    agent::para.baudRate = 115200;
    const agent::ParameterFileSave saved = agent::saveParameterFile(dir.file("default.par"));
    EXPECT_EQ(saved.status, agent::ParameterFileStatus::Ok) << saved.reason;
    EXPECT_EQ(agent::parameterFileSaveText(saved), "");
    EXPECT_EQ(dir.read("victim"), (Bytes{'v', 'i', 'c', 't', 'i', 'm'}));
    struct stat st {};
    // lstat looks at the name itself rather than following a link, so S_ISREG shows the link was
    // replaced.
    ASSERT_EQ(::lstat(dir.file("default.par").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.read("default.par").size(), kd::kMeasurementParametersSize);

    // Kept so each failed save can be shown to leave the file byte for byte.
    const Bytes before = dir.read("default.par");
    agent::para.baudRate = 9600;
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    } failures[] = {
        {"full disk", [] { fileio::LimitWrites(100); }, "No space left on device"},
        {"folder at the temporary name", [&] { ASSERT_EQ(::mkdir(dir.file("default.par.part").c_str(), 0700), 0); },
         "File exists"},
    };
    // Each failure is set up, the save is tried, and LimitWrites(-1) resets the write limit right
    // after the save, before any check reads a file. A folder at "default.par.part" takes the
    // temporary name and gives "File exists".
    for (const auto& f : failures) {
        f.spoil();
        const agent::ParameterFileSave save = agent::saveParameterFile(dir.file("default.par"));
        fileio::LimitWrites(-1);
        EXPECT_EQ(save.status, agent::ParameterFileStatus::NotWritten) << f.name;
        EXPECT_EQ(agent::parameterFileSaveText(save),
                  "The parameter file cannot be written.\n" + dir.file("default.par") + ": " + f.reason)
            << f.name;
        EXPECT_EQ(dir.read("default.par"), before) << f.name;
    }
}

// The first ".par" of the file name, in any case, becomes s, r or sf plus ".pnl" for the sampling,
// RMS and signalling sheets. A ".par" in a folder name, with either slash, is left alone. A name
// without ".par" just gets the suffix appended.
TEST(PanelStatePaths, FirstParOfTheNameReplacedWithoutRegardToCase) {
    struct Case {
        std::string par;
        agent::EventSheet sheet;
        const char* want;
    };
    const Case cases[] = {
        {"/set/grid.par", agent::EventSheet::Sampling, "/set/grids.pnl"},
        {"/set/grid.par", agent::EventSheet::Rms, "/set/gridr.pnl"},
        {"/set/grid.par", agent::EventSheet::Signalling, "/set/gridsf.pnl"},
        {"x.PAR", agent::EventSheet::Sampling, "xs.pnl"},
        {"x.PAR", agent::EventSheet::Rms, "xr.pnl"},
        {"x.PAR", agent::EventSheet::Signalling, "xsf.pnl"},
        {"/old.parts/a.par", agent::EventSheet::Rms, "/old.parts/ar.pnl"},
        {"C:\\old.par\\a.Par", agent::EventSheet::Sampling, "C:\\old.par\\as.pnl"},
        {"/set/nopar", agent::EventSheet::Signalling, "/set/noparsf.pnl"},
    };
    for (const Case& c : cases) EXPECT_EQ(agent::panelStatePath(c.par, c.sheet), c.want) << c.par;
    // sheetStatePaths gives all three paths in the order sampling, RMS, signalling.
    const auto all = agent::sheetStatePaths("d/default.par");
    EXPECT_EQ(all[0], "d/defaults.pnl");
    EXPECT_EQ(all[1], "d/defaultr.pnl");
    EXPECT_EQ(all[2], "d/defaultsf.pnl");
}

}  // namespace
