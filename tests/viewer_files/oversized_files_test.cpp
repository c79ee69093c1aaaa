// Project files whose format bounds their size, planted huge (sparse, so they
// cost no disk): each reader refuses them before reading the rest, and memory
// stays small. The sound file of each kind still reads.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "tests/support/temp_folder.h"
#include "viewer/copy/header_block.h"
#include "viewer/dips/dip_swell_file.h"
#include "viewer/events/waveform_records.h"

namespace {

// One mebibyte, 1,048,576 bytes.
constexpr long long kMB = 1LL << 20;

long long peakMemoryKB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is the peak resident size in kilobytes; it never falls, so a difference
    // of two readings is the peak's growth.
    return usage.ru_maxrss;
}

std::vector<unsigned char> soundHeader() {
    kd::MeasurementParameters para;
    para.storageInterval = 1.0f;
    para.fileSetLength = 3000;
    return kd::encodeHeader(kd::makeProjectHeader(para, {"U1 > 250"}, {}, {kd::TriggerCondition{}}, {}));
}

// Samples -4 through 5 are 10 per channel, so three channels hold the 30 samples below.
std::vector<unsigned char> soundWaveformEvent() {
    kd::WaveformEventFile f;
    f.header.channelCount = 3;
    f.header.firstSample = -4;
    f.header.lastSample = 5;
    f.header.samplingFrequency = 6400.0f;
    f.samples.assign(30, 1.5f);
    return kd::encode(f);
}

std::vector<unsigned char> soundDip() {
    // Room for the events offset plus four triplets, the size the head's duration tells.
    std::vector<unsigned char> bytes(viewer::kDipSwellEventsOffset + 4 * viewer::kTripletSize);
    viewer::DipSwellHead head;
    head.referenceVoltage = 230.0f;
    head.dipThreshold = 90.0f;
    head.duration = 30.0f;  // three event triplets and the one that ended it
    viewer::encode(head, bytes.data());
    return bytes;
}

struct Reader {
    const char* name;
    const char* file;
    std::vector<unsigned char> (*sound)();
    // Returns true only when the file was read and accepted.
    bool (*read)(const std::string& path);
};

const Reader kReaders[] = {
    {"project header", "p.hdr", soundHeader,
     [](const std::string& p) {
         kd::ProjectHeader h;
         std::string error;
         return kd::readProjectHeader(p, h, error);
     }},
    {"header copied with a block of its own", "p.hdr", soundHeader,
     [](const std::string& p) { return viewer::copyHeaderWithBlock(p, p + ".copy", kd::MeasurementParameters{}); }},
    {"waveform event", "p_0.evn", soundWaveformEvent,
     [](const std::string& p) { return viewer::readWaveformEvent(p).status == viewer::WaveformStatus::Loaded; }},
    {"kept dip", "p_0.dip", soundDip,
     [](const std::string& p) {
         viewer::DipSwellEvent event;
         return viewer::readDipSwellFile(p, event);
     }},
};

TEST(OversizedProjectFiles, SoundFilesReadAndHugeOnesAreRefusedUnread) {
    for (const Reader& reader : kReaders) {
        // 200 MB and 64 GB (64 * 1024 MB), both far past any size these formats allow.
        for (const long long size : {200 * kMB, 64 * 1024 * kMB}) {
            SCOPED_TRACE(testing::Message() << reader.name << ", " << size / kMB << " MB");
            kdtest::TempFolder tmp;
            const std::string path = tmp.file(reader.file);
            tmp.write(reader.file, reader.sound());
            // The sound bytes must read first, so the later refusal comes from the size alone.
            ASSERT_TRUE(reader.read(path));
            const long long before = peakMemoryKB();
            // truncate extends the file with a hole, so the huge size costs no disk.
            ASSERT_EQ(::truncate(path.c_str(), size), 0);
            EXPECT_FALSE(reader.read(path));
            // The peak may grow by under 32 MB (32 * 1024 KB), far less than either file, so the
            // reader cannot have read the file in.
            EXPECT_LT(peakMemoryKB() - before, 32 * 1024) << "KB more at the peak";
        }
    }
}

TEST(OversizedProjectFiles, AHeaderTooLargeIsNamedWithItsReason) {
    kdtest::TempFolder tmp;
    tmp.write("p.hdr", soundHeader());
    ASSERT_EQ(::truncate(tmp.file("p.hdr").c_str(), 200 * kMB), 0);
    kd::ProjectHeader h;
    std::string error;
    EXPECT_FALSE(kd::readProjectHeader(tmp.file("p.hdr"), h, error));
    // The error text must contain both the file's path and the reason.
    EXPECT_NE(error.find(tmp.file("p.hdr")), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
}

TEST(OversizedProjectFiles, AFileOneByteLongerThanItsHeadTellsIsRefused) {
    kdtest::TempFolder tmp;
    std::vector<unsigned char> evn = soundWaveformEvent();
    // A single byte past the size the head tells is enough to refuse the file.
    evn.push_back(0);
    tmp.write("p_0.evn", evn);
    EXPECT_EQ(viewer::readWaveformEvent(tmp.file("p_0.evn")).status, viewer::WaveformStatus::Damaged);
    std::vector<unsigned char> dip = soundDip();
    dip.push_back(0);
    tmp.write("p_0.dip", dip);
    viewer::DipSwellEvent event;
    EXPECT_FALSE(viewer::readDipSwellFile(tmp.file("p_0.dip"), event));
}

}  // namespace
