// The names of a recording's projects: a restart never asks and never
// replaces a project; a start refuses what the parameter fields cannot hold.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "e2e_fixture.h"
#include "platform/clock/clock.h"
#include "platform/fileio/paths.h"
#include "platform/ui/lists.h"
#include "shared/project_files.h"
#include "tests/support/small_disk.h"

namespace e2etest {
namespace {

bool anyQuestion(const ui::ScriptedHost& host) {
    for (const ui::PopupCall& c : host.calls())
        if (c.kind == ui::PopupKind::Confirm || c.kind == ui::PopupKind::Generic) return true;
    return false;
}

std::string fileText(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!fileio::ReadWholeFile(path, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

// A second recording under a name something else holds: an earlier
// project, a folder or a link stays as it was, the restart records as grid_2
// and says so in the connection log.
TEST_F(InProcessRecording, ARestartSkipsANameThatSomethingElseHoldsWithoutAsking) {
    const struct {
        const char* what;
        std::function<void(kdtest::TempFolder&)> hold;
    } cases[] = {
        {"an earlier project",
         [](kdtest::TempFolder& f) {
             f.write("grid_1.hdr", std::string("earlier header"));
             f.write("grid_1_0.kdw", std::string("earlier cycles"));
         }},
        {"a folder", [](kdtest::TempFolder& f) { std::filesystem::create_directory(f.file("grid_1.hdr")); }},
        {"a link to nowhere",
         [](kdtest::TempFolder& f) { std::filesystem::create_symlink(f.file("gone.hdr"), f.file("grid_1.hdr")); }},
    };
    for (const auto& c : cases) {
        kdtest::TempFolder own;
        agent::para = recordingParameters(own.path() + "/");
        rectest::resetRunState();
        agent::runState().global_name = "grid";
        host.clear();
        ui::ClearListCtrl(agent::agentPanels().panelHandle, agent::monitor::kConnectionLog);
        c.hold(own);
        const auto held = std::filesystem::symlink_status(own.file("grid_1.hdr")).type();
        const auto records = [&](int restart) {
            const long long size = fileSize(own.file("grid_" + std::to_string(restart) + "_0.kdw"));
            return size < 0 ? 0 : size / static_cast<long long>(kd::kHalfWaveRecordSize);
        };
        useAnalyzer();
        agent::start_measurement(0);
        ASSERT_EQ(agent::runState().RVTstatus, 1) << c.what;
        ASSERT_TRUE(eventually([&] { return records(0) >= 10; })) << c.what;
        analyzer->vanish(4.0);
        ASSERT_TRUE(eventually([&] { return records(2) >= 10; })) << c.what;
        EXPECT_EQ(agent::runState().global_counter, 2) << c.what;
        EXPECT_FALSE(anyQuestion(host)) << c.what;
        EXPECT_EQ(agent::runState().recordedHeaders,
                  (std::vector<std::string>{own.file("grid_0.hdr"), own.file("grid_2.hdr")}))
            << c.what;
        const auto log = connectionLog();
        ASSERT_EQ(log.size(), 2u) << c.what;
        EXPECT_NE(log[0].find(" RVT320 disconnected"), std::string::npos) << log[0];
        EXPECT_NE(log[1].find(" grid_1 exists: restart number 1 skipped"), std::string::npos) << log[1];
        stopFromMenu();
        EXPECT_FALSE(anyQuestion(host)) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(own.file("grid_1.hdr")).type(), held) << c.what;
        if (held == std::filesystem::file_type::regular) {
            EXPECT_EQ(fileText(own.file("grid_1.hdr")), "earlier header");
            EXPECT_EQ(fileText(own.file("grid_1_0.kdw")), "earlier cycles");
        } else {
            EXPECT_FALSE(std::filesystem::exists(own.file("grid_1_0.kdw"))) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(own.file("gone.hdr"))) << c.what;
    }
}

// Virtual time that stands still for a restart while the test holds it: on
// the virtual clock a restart reaches its next header at once, before the
// test thread could have done anything to the disk.
class HeldRestartClock final : public clk::Clock {
public:
    ~HeldRestartClock() override { held_ = false; }
    double monotonic() override { return time_.monotonic(); }
    clk::DateTime now() override { return time_.now(); }
    bool isVirtual() const override { return true; }
    void sleep(double seconds) override {
        while (held_ && agent::runState().restarting > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        time_.sleep(seconds);
    }
    void hold(bool held) { held_ = held; }

private:
    clk::VirtualClock time_{{2024, 3, 1, 12, 0, 0}};
    std::atomic<bool> held_{false};
};

// The disk fills while the analyzer is away: the restart's header cannot be
// written, and that ends the recording as any write failure does, told once
// with the file and the system's reason.
TEST_F(InProcessRecording, ARestartWhoseHeaderCannotBeWrittenEndsTheRecordingWithTheReason) {
    const std::string disk = folder.file("disk");
    kdtest::SmallDisk small(disk, "1m");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted on " << disk << ": " << small.why();
    HeldRestartClock heldClock;
    clk::ScopedClock held(heldClock);
    agent::para = recordingParameters(disk + "/");
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    ASSERT_TRUE(eventually([&] { return fileSize(disk + "/grid_0_0.kdw") >= 10 * 320; }));
    // The restart waits before it starts the next recording; it waits here
    // until the disk is full.
    heldClock.hold(true);
    analyzer->vanish(4.0);
    ASSERT_TRUE(eventually([&] { return agent::runState().restarting > 0; }));
    // The first project's files are closed, its last gathered records written,
    // once the recording lets go of its lock.
    ASSERT_TRUE(eventually([&] { return !fileio::FileExists(kd::lockFile(disk + "/grid_0")); }));
    {
        // Everything the disk has left goes to another file.
        const int f =
            fileio::OpenFile(disk + "/filler", fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
        ASSERT_GE(f, 0);
        const std::vector<char> block(4096, 'x');
        while (fileio::WriteFile(f, block.data(), static_cast<long>(block.size())) > 0) {
        }
        fileio::ReleaseFile(f);
    }
    heldClock.hold(false);
    ASSERT_TRUE(eventually([&] { return !agent::runState().RVTstatus && !agent::runState().restarting; }));
    const std::string header = disk + "/grid_1.hdr";
    EXPECT_FALSE(fileio::FileExists(header));
    const std::optional<writer::WriteFailure> failure = agent::runState().projectWriter.failure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, header);
    EXPECT_EQ(failure->reason, "No space left on device");
    std::vector<std::string> told;
    for (const ui::PopupCall& c : host.calls())
        if (c.text.find("could not be written") != std::string::npos) told.push_back(c.text);
    EXPECT_EQ(told, (std::vector<std::string>{"The recording has stopped: " + header +
                                              " could not be written: No space left on device."}));
    EXPECT_EQ(agent::runState().recordedHeaders, (std::vector<std::string>{disk + "/grid_0.hdr"}));
}

struct RefusedStart {
    const char* what;
    std::string name;    // global_name
    std::string folder;  // the chosen folder, "" for the test's own
    bool starts;
    const char* message;  // part of the refusal
};

TEST_F(InProcessRecording, AStartRefusesANameOrFolderTheParametersCannotHoldWhole) {
    std::string deep = folder.path() + "/";
    for (char c : {'a', 'b', 'c', 'd', 'e'}) deep += std::string(250, c) + "/";
    const RefusedStart cases[] = {
        {"a name too long for the largest restart number", std::string(89, 'n'), "", false, "is too long"},
        {"a folder longer than its field", "grid", deep, false, "longer than 1023 bytes"},
        // The field holds bytes: 45 letters of two bytes each do not fit.
        {"45 letters of two bytes each",
         [] {
             std::string name;
             for (int i = 0; i < 45; ++i) name += "\xc3\xbc";
             return name;
         }(),
         "", false, "a name takes at most 88 bytes"},
        {"a name that takes the largest restart number", std::string(88, 'n'), "", true, ""},
    };
    useAnalyzer();
    for (const RefusedStart& c : cases) {
        host.clear();
        agent::runState().global_name = c.name;
        const std::string chosen = c.folder.empty() ? folder.path() + "/" : c.folder;
        kd::setText(agent::para.projectFolder, chosen);
        ui::SetCtrlVal(agent::agentPanels().panelHandle, agent::monitor::kHeaderPath,
                       c.folder.empty() ? std::string() : chosen + c.name + ".hdr");
        agent::start_measurement(0);
        EXPECT_EQ(agent::runState().RVTstatus != 0, c.starts) << c.what;
        if (c.starts) {
            EXPECT_TRUE(fileio::FileExists(folder.file(c.name + "_0.hdr"))) << c.what;
            stopFromMenu();
            continue;
        }
        const auto last = host.lastCall();
        ASSERT_TRUE(last) << c.what;
        EXPECT_EQ(last->title, "Error") << c.what;
        EXPECT_NE(last->text.find(c.message), std::string::npos) << c.what << ": " << last->text;
        // Nothing written, neither under a cut name nor into a parent folder.
        for (const std::string& file : fileio::ListFiles(folder.path(), "*"))
            EXPECT_EQ(file.find(".hdr"), std::string::npos) << c.what << ": " << file;
    }
}

}  // namespace
}  // namespace e2etest
