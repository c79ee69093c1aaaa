/*
 * Turns scenario text into a Scenario. Each "key = value" line goes through applySetting, which
 * validates the value and then writes the matching field, appends a SupplyEvent or sets a fault.
 * Built-in scenarios are texts in the same syntax, and each one except "normal" and "plain" is
 * applied over "normal". A "base" line replaces everything gathered so far with a built-in
 * scenario. loadScenario tries a built-in name first and otherwise reads a file. The file is
 * applied over "normal" and handed to the caller only when every line parses.
 */
#include "sim/scenario.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "sim/trim.h"

namespace sim {
namespace {

// Lowercases byte by byte; the cast to unsigned char keeps bytes above 127 valid input for
// tolower.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Fields separated by commas or blanks.
std::vector<std::string_view> fields(std::string_view s) {
    // A run of commas and blanks counts as one separator, so "3:1,, 5:2" gives two fields and
    // empty fields never appear.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ',' || std::isspace(static_cast<unsigned char>(s[i])))) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ',' && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Reads a whole trimmed decimal. A leading '+' is dropped first because from_chars does not accept
// it, and trailing text such as "12V" fails.
bool number(std::string_view s, double& out) {
    s = trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Accepts decimal, or hexadecimal after "0x": "0x1F" gives 31. A bare "0x" is too short for the
// prefix test and fails as decimal at the 'x'.
bool bits(std::string_view s, uint32_t& out) {
    s = trim(s);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Accepts a non-negative int with nothing after it; "-1" parses but is refused.
bool count(std::string_view s, int& out) {
    s = trim(s);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Each digit 1 to 3 sets bit digit-1, so "123" gives 7 and "13" gives 5. Repeated digits are
// harmless, while an empty text or any other character fails.
bool phaseSet(std::string_view s, unsigned& out) {
    out = 0;
    for (char c : s) {
        if (c < '1' || c > '3') return false;
        out |= 1u << (c - '1');
    }
    return out != 0;
}

// "3:2.5, 5:4" -> amplitudes by order.
bool harmonicList(std::string_view s, std::array<double, 41>& out) {
    // Orders that are not listed are cleared, so a later harmonics line replaces the whole set
    // rather than adding to it.
    out.fill(0.0);
    for (std::string_view f : fields(s)) {
        size_t colon = f.find(':');
        double order = 0, value = 0;
        if (colon == std::string_view::npos || !number(f.substr(0, colon), order) ||
            !number(f.substr(colon + 1), value))
            return false;
        // "3.5:2" truncates to 3 and then fails the equality test, so only whole orders pass.
        int n = static_cast<int>(order);
        if (n != order || n < 2 || n > 40 || value < 0) return false;
        out[static_cast<size_t>(n)] = value;
    }
    return true;
}

bool dateTime(std::string_view s, clk::DateTime& out) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    std::string text(trim(s));
    int got = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
    if (got != 3 && got != 6) return false;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return false;
    out = {y, mo, d, h, mi, se};
    return true;
}

// "START, DURATION, VALUE[, PHASES]" and its relatives.
std::string event(Scenario& sc, SupplyEvent::Kind kind, std::string_view value) {
    auto f = fields(value);
    SupplyEvent e;
    e.kind = kind;
    // An interruption carries no value, so its fixed fields are only start and duration. Every
    // other kind has three fixed fields, and at most one more may follow.
    const bool hasValue = kind != SupplyEvent::Kind::Interruption;
    const size_t fixed = hasValue ? 3 : 2;
    if (f.size() < fixed || f.size() > fixed + 1)
        return "expects start, duration" + std::string(hasValue ? ", value" : "") + " and an optional last field";
    // Example: "dip = 15, 0.5, 80, 123" is a 0.5 s dip to 80 % that starts at 15 s on all three
    // phases.
    if (!number(f[0], e.start) || !number(f[1], e.duration) || e.start < 0 || e.duration <= 0)
        return "start must be >= 0 and duration > 0";
    if (kind == SupplyEvent::Kind::Input) {
        uint32_t b = 0;
        if (!bits(f[2], b)) return "input bits must be an integer";
        e.value = b;
        // Input accepts exactly three fields. This check runs after the bits, so a bad bit text is
        // reported first.
        if (f.size() > fixed) return "input takes three fields";
    } else if (hasValue && (!number(f[2], e.value) || e.value < 0)) {
        return "value must be a number >= 0";
    }
    // The optional last field is the signalling frequency for signalling, is refused for frequency
    // changes, and is a phase set for the other kinds. Without it, phases keeps its default.
    if (f.size() > fixed) {
        if (kind == SupplyEvent::Kind::Signalling) {
            if (!number(f[fixed], e.frequency) || e.frequency <= 0) return "signalling frequency must be > 0";
        } else if (kind == SupplyEvent::Kind::Frequency) {
            return "frequency change takes three fields";
        } else if (!phaseSet(f[fixed], e.phases)) {
            return "phases are digits 1 to 3";
        }
    }
    if (kind == SupplyEvent::Kind::Frequency && (e.value < 40 || e.value > 70))
        return "frequency must lie within 40 to 70 Hz";
    // The event is added only after every check has passed, so a failing line leaves events
    // unchanged.
    sc.events.push_back(e);
    return {};
}

// Indexed keys such as "voltage2": the base name and the digit (0 when none).
std::pair<std::string, int> splitIndex(const std::string& key) {
    // Only a single trailing digit counts: "voltage2" gives ("voltage", 2), while "voltage12"
    // stays whole and later reads as an unknown key.
    if (!key.empty() && std::isdigit(static_cast<unsigned char>(key.back())) &&
        (key.size() < 2 || !std::isdigit(static_cast<unsigned char>(key[key.size() - 2]))))
        return {key.substr(0, key.size() - 1), key.back() - '0'};
    return {key, 0};
}

template <size_t N>
std::string perChannel(std::array<double, N>& target, int index, size_t all, std::string_view v,
                       bool allowNegative = false) {
    double x = 0;
    if (!number(v, x) || (!allowNegative && x < 0)) return "expects a number >= 0";
    // Index 0 (no digit) sets the first all entries. "voltage = 231" sets phases 1 to 3 and leaves
    // the fourth channel, while "pst = 0.5", with all at 4, sets all four.
    if (index == 0) {
        for (size_t i = 0; i < all; ++i) target[i] = x;
    } else if (index >= 1 && static_cast<size_t>(index) <= N) {
        target[static_cast<size_t>(index - 1)] = x;
    } else {
        return "channel out of range";
    }
    return {};
}

std::string faultSetting(Faults& f, const std::string& name, std::string_view v) {
    // flag accepts only 0 or 1 and every accepts any count >= 0. afterFor accepts a cycle count
    // with an optional seconds field, which vanish requires.
    auto flag = [&](bool& b) -> std::string {
        int n = 0;
        if (!count(v, n) || n > 1) return "expects 0 or 1";
        b = n == 1;
        return {};
    };
    auto every = [&](int& target) -> std::string {
        int n = 0;
        if (!count(v, n)) return "expects a count >= 0";
        target = n;
        return {};
    };
    auto afterFor = [&](int& after, double& seconds, bool needSeconds) -> std::string {
        auto fl = fields(v);
        int n = 0;
        double s = 0;
        // "stall=3" stores 3 cycles and 0 seconds; "vanish=3" fails because vanish needs both
        // fields.
        if (fl.empty() || fl.size() > 2 || !count(fl[0], n) || (needSeconds && fl.size() != 2) ||
            (fl.size() == 2 && (!number(fl[1], s) || s < 0)))
            return needSeconds ? "expects cycles, seconds" : "expects cycles[, seconds]";
        after = n;
        seconds = s;
        return {};
    };
    if (name == "silent") return flag(f.silent);
    if (name == "echo") return flag(f.echo);
    if (name == "cr_only") return flag(f.crOnly);
    if (name == "wrong_opc") return flag(f.wrongOpc);
    if (name == "foreign_id") return flag(f.foreignId);
    if (name == "repeat_count") return every(f.repeatCountEvery);
    if (name == "bad_fsta") return every(f.badFstaEvery);
    if (name == "garble") return every(f.garbleEvery);
    if (name == "short") return every(f.shortEvery);
    if (name == "stall") return afterFor(f.stallAfter, f.stallSeconds, false);
    if (name == "vanish") return afterFor(f.vanishAfter, f.vanishSeconds, true);
    return "unknown fault";
}

struct Builtin {
    const char* name;
    const char* text;
};

// Each built-in scenario is written in the scenario file syntax on top of "normal".
const Builtin kBuiltins[] = {
    {"plain", ""},
    {"normal",
     "harmonics = 3:1.0, 5:2.5, 7:1.5, 11:0.8, 13:0.5\n"
     "current_harmonics = 3:8, 5:5, 7:3, 9:1.5, 11:1\n"},
    {"dips",
     "period = 30\n"
     "dip = 5, 0.1, 60, 1\n"
     "dip = 15, 0.5, 80, 123\n"
     "dip = 25, 0.06, 40, 23\n"},
    {"swells",
     "period = 30\n"
     "swell = 5, 0.2, 115, 1\n"
     "swell = 15, 1.0, 112, 123\n"},
    {"interruptions",
     "period = 60\n"
     "interruption = 10, 2.0, 123\n"
     "interruption = 40, 0.3, 2\n"},
    {"unbalanced",
     "unbalance = 3\n"
     "current1 = 6\ncurrent2 = 4\ncurrent3 = 5\n"
     "phi1 = 15\nphi2 = 30\nphi3 = 25\n"},
    {"harmonics",
     "harmonics = 3:3, 5:6, 7:4, 9:1.5, 11:3, 13:2.5, 17:1.5, 19:1.2, 23:1, 25:0.8\n"
     "current_harmonics = 3:30, 5:20, 7:12, 9:6, 11:5, 13:4, 15:2, 17:2, 19:1.5\n"},
    {"flicker",
     "pst = 0.8\n"
     "period = 1200\n"
     "flicker = 300, 600, 1.6, 123\n"},
    {"frequency",
     "period = 120\n"
     "frequency_change = 20, 10, 49.85\n"
     "frequency_change = 60, 5, 50.2\n"
     "frequency_change = 100, 2, 48.5\n"},
    {"signalling",
     "period = 30\n"
     "signalling = 5, 3, 4.5\n"},
    {"inputs",
     "period = 20\n"
     "input = 5, 1.0, 1\n"
     "input = 12, 0.4, 6\n"},
    {"events",
     "period = 60\n"
     "dip = 5, 0.1, 60, 1\n"
     "swell = 15, 0.4, 114, 123\n"
     "interruption = 25, 0.5, 123\n"
     "signalling = 35, 2, 4\n"
     "input = 45, 1, 1\n"
     "frequency_change = 50, 5, 49.8\n"},
    {"rvt340", "model = RVT340\nserial = 0003401\n"},
};

const Builtin* findBuiltin(std::string_view name) {
    for (const Builtin& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

std::vector<std::string> builtinScenarioNames() {
    std::vector<std::string> out;
    for (const Builtin& b : kBuiltins) out.emplace_back(b.name);
    return out;
}

// Starts from a fresh default Scenario and lays "normal" under every entry except itself and
// "plain", so "dips" also carries the normal harmonics. A text that fails to parse yields nullopt,
// just like an unknown name.
std::optional<Scenario> builtinScenario(std::string_view name) {
    const Builtin* b = findBuiltin(name);
    if (!b) return std::nullopt;
    Scenario sc;
    const std::string_view n = b->name;
    if (n != "normal" && n != "plain") {
        std::string err = parseScenario(findBuiltin("normal")->text, sc);
        if (!err.empty()) return std::nullopt;
    }
    if (!parseScenario(b->text, sc).empty()) return std::nullopt;
    sc.name = b->name;
    return sc;
}

std::string applySetting(Scenario& sc, std::string_view rawKey, std::string_view rawValue) {
    const std::string key = lower(trim(rawKey));
    const std::string_view v = trim(rawValue);
    // Fault keys are routed with the "fault." prefix removed; lowercasing the key lets
    // "Fault.Echo" work too.
    if (key.rfind("fault.", 0) == 0) return faultSetting(sc.faults, key.substr(6), v);
    if (key == "name") {
        sc.name = std::string(v);
        return {};
    }
    if (key == "model") {
        if (v != "RVT320" && v != "RVT340") return "model is RVT320 or RVT340";
        sc.model = std::string(v);
        return {};
    }
    if (key == "serial" || key == "firmware") {
        // Commas, semicolons and line ends are refused because replies use them to separate
        // elements and answers and to end a line.
        if (v.empty() || v.find_first_of(",;\r\n") != std::string_view::npos)
            return "must be a non-empty text without commas";
        (key == "serial" ? sc.serial : sc.firmware) = std::string(v);
        return {};
    }
    if (key == "harmonics")
        return harmonicList(v, sc.voltageHarmonics) ? std::string() : "expects order:percent pairs, orders 2 to 40";
    if (key == "current_harmonics")
        return harmonicList(v, sc.currentHarmonics) ? std::string() : "expects order:percent pairs, orders 2 to 40";
    if (key == "power_on") {
        clk::DateTime t;
        if (!dateTime(v, t)) return "expects YYYY-MM-DD[ HH:MM:SS]";
        sc.powerOn = t;
        return {};
    }
    if (key == "inputs" || key == "inputs2") {
        uint32_t b = 0;
        if (!bits(v, b)) return "expects an integer";
        (key == "inputs" ? sc.inputs : sc.inputs2) = b;
        return {};
    }
    double x = 0;
    auto scalar = [&](double& target, double lo, double hi) -> std::string {
        if (!number(v, x) || x < lo || x > hi) return "expects a number within its range";
        target = x;
        return {};
    };
    if (key == "unbalance") return scalar(sc.unbalance, 0, 50);
    if (key == "frequency") return scalar(sc.frequency, 40, 70);
    if (key == "signalling_level") return scalar(sc.signallingLevel, 0, 1e6);
    if (key == "count") return scalar(sc.firstCount, 0, 65535);
    if (key == "period") return scalar(sc.period, 0, 1e9);
    if (key == "dip") return event(sc, SupplyEvent::Kind::Dip, v);
    if (key == "swell") return event(sc, SupplyEvent::Kind::Swell, v);
    if (key == "interruption") return event(sc, SupplyEvent::Kind::Interruption, v);
    if (key == "frequency_change") return event(sc, SupplyEvent::Kind::Frequency, v);
    if (key == "flicker") return event(sc, SupplyEvent::Kind::Flicker, v);
    if (key == "signalling") return event(sc, SupplyEvent::Kind::Signalling, v);
    if (key == "input") return event(sc, SupplyEvent::Kind::Input, v);
    // Assigns the listed numbers to the first analog channels in order and keeps the rest: "analog
    // = 1, 2" changes only channels 1 and 2. The bare key is caught here, before splitIndex would
    // send it to perChannel as index 0.
    if (key == "analog") {
        auto f = fields(v);
        if (f.empty() || f.size() > 8) return "expects 1 to 8 numbers";
        for (size_t i = 0; i < f.size(); ++i)
            if (!number(f[i], sc.analog[i])) return "expects numbers";
        return {};
    }
    // Keys not matched exactly above are tried as a base name plus a channel digit.
    auto [base, index] = splitIndex(key);
    if (base == "voltage") return perChannel(sc.voltage, index, 3, v);
    if (base == "current") {
        // "current4 = neutral" stores the negative marker that makes the fourth current the sum of
        // the phase currents.
        if (index == 4 && lower(v) == "neutral") {
            sc.current[3] = -1;
            return {};
        }
        return perChannel(sc.current, index, 3, v);
    }
    if (base == "phi") {
        // The range is checked here, and then perChannel parses the value again with negatives
        // allowed.
        if (!number(v, x) || x < -180 || x > 180) return "expects degrees within -180 to 180";
        return perChannel(sc.phi, index, 3, v, true);
    }
    if (base == "pst") return perChannel(sc.pst, index, 4, v);
    if (base == "analog") return perChannel(sc.analog, index, 8, v, true);
    return "unknown key";
}

// Lines are counted from 1, including blank and comment lines, so messages match an editor's
// numbering. The first error stops parsing, with earlier lines already applied to sc.
std::string parseScenario(std::string_view text, Scenario& sc) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view l = trim(line);
        if (l.empty() || l.front() == '#') continue;
        size_t eq = l.find('=');
        if (eq == std::string_view::npos) return "line " + std::to_string(number) + ": expected key = value";
        std::string key = lower(trim(l.substr(0, eq)));
        std::string_view value = trim(l.substr(eq + 1));
        // base replaces the whole scenario, events and faults included, so any settings above it
        // are lost; it belongs first.
        if (key == "base") {
            auto b = builtinScenario(value);
            if (!b) return "line " + std::to_string(number) + ": unknown scenario " + std::string(value);
            sc = *b;
            continue;
        }
        std::string err = applySetting(sc, key, value);
        if (!err.empty()) return "line " + std::to_string(number) + " (" + key + "): " + err;
    }
    return {};
}

std::string loadScenario(const std::string& nameOrFile, Scenario& sc) {
    // A built-in name shadows a file of the same name in the current directory.
    if (auto b = builtinScenario(nameOrFile)) {
        sc = *b;
        return {};
    }
    std::ifstream f(nameOrFile, std::ios::binary);
    if (!f) return "no built-in scenario and no readable file named " + nameOrFile;
    std::ostringstream text;
    text << f.rdbuf();
    // Files build on "normal" and parse into a copy, so sc is left untouched when a line fails.
    Scenario fresh = *builtinScenario("normal");
    size_t slash = nameOrFile.find_last_of('/');
    // The scenario name defaults to the file name without its directories, split only at '/'; a
    // "name" line in the file overrides it.
    fresh.name = slash == std::string::npos ? nameOrFile : nameOrFile.substr(slash + 1);
    std::string err = parseScenario(text.str(), fresh);
    if (!err.empty()) return nameOrFile + ": " + err;
    sc = fresh;
    return {};
}

}  // namespace sim
