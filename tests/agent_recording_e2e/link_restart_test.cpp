// The restart after a lost analyzer over real links, where the stop's writes
// still succeed with nobody listening: rvtsim on a pseudo-terminal (serial)
// and on TCP (GPIB). Each way of losing the analyzer ends the project and the
// recording goes on under the next restart number.
#include <gtest/gtest.h>

#include <regex>

#include "agent/resources/kdagent_resources.h"
#include "e2e_fixture.h"
#include "platform/fmt/fmt.h"
#include "platform/process/child_program.h"
#include "platform/visa/serial_transport.h"
#include "platform/visa/tcp_transport.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace e2etest {
namespace {

// Cycles of the first project before the analyzer is lost.
constexpr int kCyclesBeforeLoss = 60;

struct LostAnalyzer {
    const char* name;
    bool gpib;        // rvtsim on TCP as GPIB::7; else on a pseudo-terminal as ASRL5
    const char* how;  // rvtsim's fault, after kCyclesBeforeLoss cycles ...
    int seconds;      // ... for so many seconds
};

void PrintTo(const LostAnalyzer& loss, std::ostream* out) { *out << loss.name; }

// Back at once: it hears the stop's return to text format after power-on
// and answers in text. Still away: the stop (its flush waits 10 s) hears
// nothing. Stalled: it sends what it had queued once the link moves again.
const LostAnalyzer kLosses[] = {
    {"SerialBackFromPowerOn", false, "vanish", 1},
    {"SerialStillAway", false, "vanish", 15},
    {"SerialStalled", false, "stall", 25},
    {"GpibStalled", true, "stall", 25},
};

class LinkRestart : public ::testing::TestWithParam<LostAnalyzer> {
protected:
    kdtest::TempFolder folder;
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};
    const char* resource = GetParam().gpib ? "GPIB::7" : "ASRL5::INSTR";

    void SetUp() override {
        rectest::resetRunState();
        ui::resetModel();
        agent::registerAgentResources();
        ASSERT_EQ(agent::loadRecordingPanels(), 0);
    }
    void TearDown() override {
        if (agent::runState().RVTstatus || agent::runState().restarting) stopFromMenu();
        visa::registerTransport(resource, {});
        agent::discardRecordingPanels();
        rectest::resetRunState();
    }
    void stopFromMenu() {
        agent::runState().notstop = 0;
        agent::stop_measurement(1);
    }
    void useLink(const std::string& address) {
        if (GetParam().gpib) {
            const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
            visa::registerTransport(resource, [port] {
                visa::ViStatus status = 0;
                return visa::openTcpTransport(port, &status);
            });
        } else {
            visa::registerTransport(resource, [address] {
                visa::ViStatus status = 0;
                return visa::openSerialTransport(address, &status);
            });
        }
    }
    std::string base(int restart) const { return folder.file("grid_" + std::to_string(restart)); }
    long long halfWaveRecords(int restart) const {
        const long long size = fileSize(base(restart) + "_0.kdw");
        return size < 0 ? 0 : size / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    std::vector<std::string> connectionLog() const {
        return rectest::listLabels(agent::agentPanels().panelHandle, agent::monitor::kConnectionLog);
    }
};

TEST_P(LinkRestart, LostAnalyzerEndsTheProjectAndTheNextOneRecords) {
    const LostAnalyzer& loss = GetParam();
    std::vector<std::string> args{"--speed", "max", "--fault",
                                  fmt::Fmt("%s=%i,%i", loss.how, kCyclesBeforeLoss, loss.seconds)};
    if (loss.gpib) {
        args.insert(args.begin(), {"--tcp", "0"});
    } else {
        args.insert(args.begin(), "--pty");
    }
    process::ChildProgram rvtsim(RVTSIM_PATH, args);
    const std::string address = rvtsim.firstLine();
    ASSERT_FALSE(address.empty());
    useLink(address);

    kd::MeasurementParameters p = recordingParameters(folder.path() + "/");
    p.interfaceType = loss.gpib ? 1 : 0;
    p.gpibAddress = 7;
    p.portNumber = 5;
    p.baudRate = 115200;
    agent::para = p;
    agent::runState().global_name = "grid";
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1) << (host.calls().empty() ? "" : host.calls().back().text);

    ASSERT_TRUE(eventually([&] { return halfWaveRecords(1) >= 20; }, 150)) << "no restart";
    EXPECT_EQ(agent::runState().global_counter, 1);
    const auto log = connectionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(std::regex_match(log[0], std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d RVT320 disconnected)")))
        << log[0];
    stopFromMenu();
    EXPECT_EQ(agent::runState().global_counter, 0);
    EXPECT_EQ(agent::runState().id, 0u);

    for (int restart = 0; restart <= 1; ++restart) {
        kd::ProjectHeader header;
        std::string error;
        ASSERT_TRUE(kd::readProjectHeader(base(restart) + ".hdr", header, error)) << restart << error;
        EXPECT_EQ(kd::textOf(header.parameters.projectBaseName), "grid_" + std::to_string(restart));
        const auto cycles = readRecords<kd::HalfWaveRecord>(base(restart) + "_0.kdw");
        EXPECT_GE(cycles.size(), restart == 0 ? kCyclesBeforeLoss - 2u : 20u) << restart;
        EXPECT_EQ(readRecords<kd::FrequencyRecord>(base(restart) + "_0.kdf").size(), cycles.size()) << restart;
        EXPECT_FALSE(readRecords<kd::IntervalRecord>(base(restart) + "_0.kdr").empty()) << restart;
    }
    EXPECT_FALSE(fileio::FileExists(base(2) + ".hdr"));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkRestart, ::testing::ValuesIn(kLosses),
                         [](const ::testing::TestParamInfo<LostAnalyzer>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2etest
