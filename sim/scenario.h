#pragma once
// What the simulated analyzer measures: the supply at its terminals, its events,
// its identity and the faults it shows. Built-in scenarios have names; a scenario
// file holds "key = value" lines (see sim/README.md).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/clock.h"

namespace sim {

// One change of the supply during a window of scenario time (seconds since the
// last "START", or since power-on before any).
struct SupplyEvent {
    enum class Kind { Dip, Swell, Interruption, Frequency, Flicker, Signalling, Input };
    Kind kind = Kind::Dip;
    double start = 0;
    double duration = 0;
    // Dip and swell: remaining voltage in percent of the normal one; frequency: Hz;
    // flicker: Pst; signalling: volts; input: the DIST1 bits that are set.
    double value = 0;
    unsigned phases = 7;   // bit 0 phase 1, bit 1 phase 2, bit 2 phase 3
    double frequency = 0;  // signalling frequency in Hz; 0 = the one set by "HNRZ"
};

// Fault modes. Counts refer to the cycle replies sent since power-on (the first is 1).
struct Faults {
    bool silent = false;       // reads everything, answers nothing, sends no cycle
    bool echo = false;         // echoes every command line before its reply
    bool crOnly = false;       // replies end with a carriage return instead of a line feed
    bool wrongOpc = false;     // "*OPC?" answers 0
    bool foreignId = false;    // "*IDN?" answers as another maker's instrument
    int repeatCountEvery = 0;  // every n-th cycle reply is sent twice (same COUNT)
    int badFstaEvery = 0;      // every n-th cycle reply has FSTA 1
    int garbleEvery = 0;       // every n-th cycle reply starts with a stray byte
    int shortEvery = 0;        // every n-th cycle reply lacks its last block
    int stallAfter = -1;       // after this many cycle replies the link stalls
    double stallSeconds = 0;   // ... for this long on the clock (0: for good)
    int vanishAfter = -1;      // after this many cycle replies the analyzer is gone
    double vanishSeconds = 0;  // ... for this long on the clock, then back after a reboot
};

struct Scenario {
    std::string name = "plain";  // a pure sine supply: no harmonics, no events
    std::string model = "RVT320";
    std::string serial = "0001234";
    std::string firmware = "2.10";
    // Fundamental r.m.s. values at the terminals: voltages 1-3 and the fourth
    // voltage channel, currents 1-3 and the fourth current channel (a negative
    // value: the neutral current, the sum of the three phase currents).
    std::array<double, 4> voltage{230.0, 230.0, 230.0, 0.2};
    std::array<double, 4> current{5.0, 5.0, 5.0, -1.0};
    std::array<double, 3> phi{20.0, 20.0, 20.0};  // current behind voltage, degrees
    double unbalance = 0;                         // negative sequence, % of positive
    double frequency = 50.0;
    // Harmonic amplitudes in percent of the fundamental, indexed by order (2..40).
    std::array<double, 41> voltageHarmonics{};
    std::array<double, 41> currentHarmonics{};
    std::array<double, 4> pst{0.3, 0.3, 0.3, 0.3};
    double signallingLevel = 0.02;  // volts in the signalling bins without a signal
    uint32_t inputs = 0;            // DIST1 bits at rest
    uint32_t inputs2 = 0;           // DIST2
    std::array<double, 8> analog{};
    double firstCount = 0;                 // COUNT of the first cycle after power-on
    std::optional<clk::DateTime> powerOn;  // DATE/TIME origin; default: the clock's now
    double period = 0;                     // the events repeat every period seconds (0: once)
    std::vector<SupplyEvent> events;
    Faults faults;
};

// The built-in scenarios by name ("normal", "dips", ...); nullopt for an unknown name.
std::optional<Scenario> builtinScenario(std::string_view name);
std::vector<std::string> builtinScenarioNames();

// Applies one "key = value" setting; returns an error text, empty on success.
std::string applySetting(Scenario& scenario, std::string_view key, std::string_view value);
// Applies a whole scenario text ("key = value" lines, "#" comments, "base = NAME"
// first to start from a built-in one); returns an error text naming the line.
std::string parseScenario(std::string_view text, Scenario& scenario);
// A built-in name or the path of a scenario file.
std::string loadScenario(const std::string& nameOrFile, Scenario& scenario);

}  // namespace sim
