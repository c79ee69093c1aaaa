#pragma once
// An analyzer on the virtual clock with the host's side of the dialogue: send a
// line, take the reply, split packed replies into their blocks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "shared/records.h"
#include "sim/analyzer.h"
#include "sim/scenario.h"

namespace simtest {

// The data bytes of one packed reply, or nullopt when the framing is wrong.
inline std::optional<std::string> blockData(const std::string& reply) {
    std::string data;
    size_t i = 0;
    while (i < reply.size()) {
        if (reply[i] == '\n') return i + 1 == reply.size() ? std::optional(data) : std::nullopt;
        if (reply[i] != '#' || i + 1 >= reply.size()) return std::nullopt;
        const int n = reply[i + 1] - '0';
        if (n < 1 || n > 9 || i + 2 + n > reply.size()) return std::nullopt;
        const size_t len = std::stoul(reply.substr(i + 2, static_cast<size_t>(n)));
        i += 2 + static_cast<size_t>(n);
        if (i + len > reply.size()) return std::nullopt;
        data += reply.substr(i, len);
        i += len;
    }
    return std::nullopt;
}

inline sim::Scenario scenarioFrom(const std::string& text) {
    sim::Scenario sc = *sim::builtinScenario("plain");
    EXPECT_EQ(sim::parseScenario("power_on = 2024-03-01 12:00:00\n" + text, sc), "");
    return sc;
}

class SimTest : public ::testing::Test {
protected:
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scoped{clock};
    std::shared_ptr<sim::Analyzer> analyzer;

    void start(sim::Scenario sc, sim::Pace pace = sim::Pace::realTime()) {
        analyzer = std::make_shared<sim::Analyzer>(std::move(sc), pace);
    }
    void start(const std::string& text = "", sim::Pace pace = sim::Pace::realTime()) {
        start(scenarioFrom(text), pace);
    }
    std::string ask(const std::string& line) {
        analyzer->receive(line);
        return analyzer->readAll();
    }
    // The agent's start: short language, packed format, output list, continuous output.
    void startRecording(const std::string& extra = "") {
        ASSERT_EQ(ask("SYST:LANG SHORT;*OPC?\n"), "1\n");
        if (!extra.empty()) ask(extra);
        ASSERT_EQ(ask("FRMT PACKED;*OPC?\n"), "1\n");
        ASSERT_EQ(ask("START\n"), "");
        ASSERT_EQ(ask(kd::outputListCommand()), "");
        analyzer->receive("CONT ON\n");
    }
    // Lets one cycle pass and splits what arrived into replies (each ending with LF).
    std::vector<std::string> replies(double seconds) {
        clock.advance(seconds);
        std::string all = analyzer->readAll();
        std::vector<std::string> out;
        size_t i = 0;
        while (i < all.size()) {
            std::string one;
            // Walk the blocks so a data byte 10 is not taken for the end.
            while (i < all.size()) {
                if (all[i] == '\n') {
                    one += '\n';
                    ++i;
                    break;
                }
                if (all[i] != '#' || i + 1 >= all.size()) {
                    one += all.substr(i);
                    i = all.size();
                    break;
                }
                const size_t n = static_cast<size_t>(all[i + 1] - '0');
                const size_t len = std::stoul(all.substr(i + 2, n));
                one += all.substr(i, 2 + n + len);
                i += 2 + n + len;
            }
            out.push_back(one);
        }
        return out;
    }
    static kd::InstrumentCycleRecord decodeCycle(const std::string& reply) {
        auto data = blockData(reply);
        EXPECT_TRUE(data.has_value());
        kd::InstrumentCycleRecord r;
        EXPECT_EQ(data->size(), kd::kInstrumentCycleRecordSize);
        EXPECT_TRUE(kd::decode({reinterpret_cast<const uint8_t*>(data->data()), data->size()}, r));
        return r;
    }
};

}  // namespace simtest
