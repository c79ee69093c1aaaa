// The "GMUL" multiplier the configuration sends, against the simulated
// analyzers: every frequency the snapshot sheet offers, and none at all,
// gives a multiplier the analyzer accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent/params/snapshot_settings.h"
#include "agent/recording/instrument_config.h"
#include "platform/clock/clock.h"
#include "platform/fmt/fmt.h"
#include "sim/analyzer.h"
#include "sim/scenario.h"

namespace {

// One analyzer to try: the scenario's model name, plus the analyzerModel and largeBuffer values
// that pick which frequencies samplingFrequencyItems offers.
struct Offer {
    const char* model;
    int analyzerModel, largeBuffer;
};

// Sends one line to the simulated analyzer and returns all it has queued since, so each reply is
// checked on its own.
std::string ask(sim::Analyzer& analyzer, const std::string& line) {
    analyzer.receive(line);
    return analyzer.readAll();
}

TEST(CycleMultiplierAgainstTheSimulator, EveryOfferedFrequencyAndNoneAreAccepted) {
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scoped{clock};
    for (const Offer o : {Offer{"RVT320", 1, 0}, Offer{"RVT320", 1, 1}, Offer{"RVT340", 2, 0}}) {
        // Frequency 0 comes first and stands for a configuration with no sampling frequency, which
        // must still give an accepted multiplier.
        std::vector<float> frequencies{0.0f};
        for (const agent::RingItem& item : agent::samplingFrequencyItems(o.analyzerModel, o.largeBuffer))
            frequencies.push_back(item.value);
        for (float f : frequencies) {
            SCOPED_TRACE(testing::Message() << o.model << " buffer " << o.largeBuffer << " at " << f << " Hz");
            sim::Scenario s;
            s.model = o.model;
            // A fresh analyzer per frequency, so an error left by one GMUL cannot show up in the
            // next ERRALL?.
            sim::Analyzer analyzer(s, sim::Pace::asFastAsRead());
            kd::MeasurementParameters p;
            p.analyzerModel = o.analyzerModel;
            p.largeBuffer = o.largeBuffer;
            p.samplingFrequency = f;
            const int multiplier = agent::cycleMultiplier(p);
            ASSERT_EQ(ask(analyzer, "SYST:LANG SHORT;*OPC?\n"), "1\n");
            EXPECT_EQ(ask(analyzer, fmt::Fmt("GMUL %i;*OPC?\n", multiplier)), "1\n");
            // A reply of "1" only shows the command ran; an empty error queue shows GMUL was
            // accepted.
            EXPECT_EQ(ask(analyzer, "ERRALL?\n"), "0,\"No error\"\n");
            // The simulated RVT320 has no large buffer to sample from.
            if (o.largeBuffer == 0 && f > 0) {
                const double sampled = std::stod(ask(analyzer, "GFRQ?\n"));
                // The read-back may lie within 5% of f, e.g. 950 to 1050 at 1000 Hz.
                EXPECT_NEAR(sampled, f, 0.05 * f);
            }
        }
    }
}

}  // namespace
