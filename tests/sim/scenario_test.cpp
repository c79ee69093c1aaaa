// Scenario names and files: every built-in loads, settings are checked, a file
// builds on a named scenario.
#include <gtest/gtest.h>

#include "sim/scenario.h"
#include "tests/support/temp_folder.h"

namespace {

// Every listed name must be among the built-ins, each built-in must load under its own name, and
// an unknown name gives no scenario.
TEST(SimScenario, EveryBuiltinLoads) {
    const auto names = sim::builtinScenarioNames();
    for (const char* expected : {"plain", "normal", "dips", "swells", "interruptions", "unbalanced", "harmonics",
                                 "flicker", "frequency", "signalling", "inputs", "events", "rvt340"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const auto& n : names) {
        auto sc = sim::builtinScenario(n);
        ASSERT_TRUE(sc.has_value()) << n;
        EXPECT_EQ(sc->name, n);
    }
    EXPECT_FALSE(sim::builtinScenario("nonsense").has_value());
    // rvt340 sets the model, and dips carries three events.
    EXPECT_EQ(sim::builtinScenario("rvt340")->model, "RVT340");
    EXPECT_EQ(sim::builtinScenario("dips")->events.size(), 3u);
}

// One key and value for applySetting, and whether it must be accepted.
struct SettingCase {
    const char* key;
    const char* value;
    bool ok;
};

class SimSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SimSetting, AcceptedOrRefused) {
    sim::Scenario sc;
    // applySetting returns an empty string on success and a message on refusal; each case starts
    // from a default scenario.
    EXPECT_EQ(sim::applySetting(sc, GetParam().key, GetParam().value).empty(), GetParam().ok)
        << GetParam().key << " = " << GetParam().value;
}

// Among the cases, voltage3 is accepted but voltage5 refused, and harmonic orders 3 and 5 pass
// while 1 and 41 do not. 29 February 2024 is a valid power-on but month 13 is not. "5, 0.1" and
// "5, 0, 60" are refused as dips, and fault.echo refuses 2.
INSTANTIATE_TEST_SUITE_P(
    Sim, SimSetting,
    ::testing::Values(SettingCase{"voltage", "230", true}, SettingCase{"voltage3", "120.5", true},
                      SettingCase{"voltage5", "1", false}, SettingCase{"voltage", "-1", false},
                      SettingCase{"voltage", "abc", false}, SettingCase{"current4", "neutral", true},
                      SettingCase{"phi2", "-30", true}, SettingCase{"phi", "200", false},
                      SettingCase{"harmonics", "3:2, 5:4.5", true}, SettingCase{"harmonics", "1:5", false},
                      SettingCase{"harmonics", "41:1", false}, SettingCase{"frequency", "60", true},
                      SettingCase{"frequency", "10", false}, SettingCase{"model", "RVT999", false},
                      SettingCase{"power_on", "2024-02-29 23:59:59", true},
                      SettingCase{"power_on", "2024-13-01", false}, SettingCase{"dip", "5, 0.1, 60, 13", true},
                      SettingCase{"dip", "5, 0.1", false}, SettingCase{"dip", "5, 0, 60", false},
                      SettingCase{"dip", "5, 1, 60, 4", false}, SettingCase{"interruption", "5, 1", true},
                      SettingCase{"signalling", "1, 2, 3, 183.3", true}, SettingCase{"input", "1, 2, 0x21", true},
                      SettingCase{"frequency_change", "1, 2, 80", false}, SettingCase{"fault.vanish", "10, 3", true},
                      SettingCase{"fault.vanish", "10", false}, SettingCase{"fault.stall", "4", true},
                      SettingCase{"fault.echo", "2", false}, SettingCase{"fault.sideways", "1", false},
                      SettingCase{"serial", "a,b", false}, SettingCase{"colour", "red", false}));

TEST(SimScenario, FileBuildsOnANamedScenario) {
    kdtest::TempFolder dir;
    // Lines starting with # and blank lines are skipped; base = dips loads that scenario first,
    // and the later keys change it while its three events stay.
    dir.write("site.txt", "# a weak supply\nbase = dips\nvoltage = 120\nfrequency = 60\nfault.echo = 1\n\n");
    sim::Scenario sc;
    // loadScenario returns an empty string on success, otherwise a message.
    ASSERT_EQ(sim::loadScenario(dir.file("site.txt"), sc), "");
    EXPECT_EQ(sc.voltage[0], 120.0);
    EXPECT_EQ(sc.frequency, 60.0);
    EXPECT_TRUE(sc.faults.echo);
    EXPECT_EQ(sc.events.size(), 3u);

    dir.write("bad.txt", "voltage = 230\nvoltage 100\n");
    const std::string err = sim::loadScenario(dir.file("bad.txt"), sc);
    // The message names the line that failed, here the second, which lacks its '='.
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    // A missing file is refused too; the same scenario object is reused throughout.
    EXPECT_FALSE(sim::loadScenario(dir.file("missing.txt"), sc).empty());
}

}  // namespace
