// Long work on the UI thread serves the front end at a fixed pace of the
// injectable clock: often enough to repaint, never at every step.
#include "platform/ui/event_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/scripted_host.h"

namespace {

// Notes the clock's time whenever the front end is asked to serve its events.
struct ServingHost : ui::ScriptedHost {
    std::vector<double> served;
    void keepPainting() override { served.push_back(clk::Timer()); }
};

TEST(EventPacer, IsDueOncePerIntervalWhateverTheNumberOfAsks) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ui::EventPacer pacer(0.03);
    const struct {
        double advance;
        bool due;
    } steps[] = {
        {0, true},       // the first ask is served
        {0, false},      // asked again at once
        {0.01, false},   // 10 ms later
        {0.019, false},  // 29 ms after the first
        {0.001, true},   // 30 ms after it
        {0.029, false},  // the interval counts from the last serving
        {0.5, true},     // a long step is served once
        {0, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        clock.advance(steps[i].advance);
        EXPECT_EQ(pacer.due(), steps[i].due) << "step " << i;
    }
}

TEST(EventPacer, LookingAtTheClockEveryFewAsksIsDueWithinThatMany) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ui::EventPacer pacer(0.03, 4);
    const struct {
        double advance;
        bool due;
    } steps[] = {
        {0, true},                             // the first ask looks and is served
        {0.05, false},                         // the interval is over, but the next asks do not look
        {0, false},    {0, false}, {0, true},  // the fourth ask after a look looks again
        {0.05, false}, {0, false}, {0, false}, {0, true}, {0, false},  // within the interval: three asks without a look
        {0, false},    {0, false}, {0, false},                         // and a look that finds it not over
        {0.03, false}, {0, false}, {0, false}, {0, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        clock.advance(steps[i].advance);
        EXPECT_EQ(pacer.due(), steps[i].due) << "step " << i;
    }
}

TEST(EventPacer, AWaitOnTheUiThreadServesTheFrontEndThroughout) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ServingHost host;
    ui::ScopedHost scoped(host);
    const struct {
        double seconds;
        std::vector<double> servedAt;
    } cases[] = {
        {0.1, {0, 0.03, 0.06, 0.09}},
        {0.03, {0}},
        {0.031, {0, 0.03}},
        {0, {0}},
    };
    threads::ScopedUiThread uiThread;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        host.served.clear();
        const double start = clk::Timer();
        ui::DelayServingEvents(c.seconds);
        EXPECT_NEAR(clk::Timer() - start, c.seconds, 1e-6) << "the wait keeps its length";
        ASSERT_EQ(host.served.size(), c.servedAt.size());
        for (size_t i = 0; i < c.servedAt.size(); ++i) EXPECT_NEAR(host.served[i] - start, c.servedAt[i], 1e-6);
    }
}

TEST(EventPacer, AWaitOffTheUiThreadOnlyWaits) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ServingHost host;
    ui::ScopedHost scoped(host);
    const double start = clk::Timer();
    ui::DelayServingEvents(0.1);
    EXPECT_NEAR(clk::Timer() - start, 0.1, 1e-6);
    EXPECT_TRUE(host.served.empty());
}

}  // namespace
