#include "agent/recording/instrument_config.h"

#include <cmath>
#include <limits>

#include "agent/params/agent_params.h"
#include "agent/params/snapshot_settings.h"
#include "agent/recording/logger_config_file.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/fileio/fileio.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// A float quotient cut to an integer; a value no int can hold (a tiny sampling
// frequency read from a parameter file) saturates instead of being undefined.
int truncated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A line for the file; false (after the message) when the file did not take it.
bool writeLine(int file, const std::string& line) {
    if (fileio::WriteFile(file, line.data(), static_cast<long>(line.size())) == static_cast<long>(line.size()))
        return true;
    ui::MessagePopup("Error while writing logconf.cfg", loggerConfigWriteReason(fileio::GetFmtIOError()));
    return false;
}

enum class Line { Sent, NotSent, NotWritten };

// Writes one command line into the file and, on the PC, sends it with its
// completion wait; the message is shown when it went nowhere.
Line configure(int file, const std::string& line, const char* message) {
    if (!writeLine(file, line)) return Line::NotWritten;
    if (para.interfaceType == kd::kInterfaceLogger) return Line::Sent;
    if (rvtx::RVTX_writeCmdwithOPCwait(runState().id, line) >= 0) return Line::Sent;
    ui::MessagePopup("Error", message);
    return Line::NotSent;
}

constexpr const char* kDurationMessage = "Unable to set duration of the measurement ";

}  // namespace

std::string& PrepareCmd() {
    static std::string req_data;
    req_data.clear();
    return req_data;
}

int cycleMultiplier(const kd::MeasurementParameters& p) {
    float f = p.samplingFrequency;
    // No snapshot was ever set up (the frequency is 0): the analyzer still
    // needs a multiplier it accepts, so it gets that of the first frequency
    // the snapshot sheet offers.
    if (!(f > 0.0f && std::isfinite(f))) f = samplingFrequencyItems(p.analyzerModel, p.largeBuffer).front().value;
    if (p.analyzerModel == 2) {
        if (f == 25000.0f) return 10;
        if (f == 10000.0f) return 30;
        if (f == 5000.0f) return 60;
        return 1;
    }
    const double base = p.largeBuffer ? 2330165.0 : 36409.0;
    return truncated(base / static_cast<double>(f) - 2.0);
}

std::string formulaCommand(const std::string& formulaText) {
    if (formulaText.empty()) return "FORM \"\"\n";
    std::string command = "FORM  " + formulaText;
    command[5] = '"';
    command.back() = '"';
    return command + "\n";
}

std::string intervalLine(float storageInterval) {
    if (storageInterval == 0.2f) return "0";
    return fmt::Fmt("%f", storageInterval);
}

bool PrepareRanges(int channels, int file) {
    const kd::MeasurementParameters& p = para;
    for (int n = 1; n <= channels && n <= 4; ++n) {
        const size_t c = static_cast<size_t>(n - 1);
        const std::string lines[] = {
            fmt::Fmt("SENS:CURR:DET%i %i;*OPC?\n", n, p.externalSensor[c]),
            fmt::Fmt("SENS:CURR:RANG:AUTO%i %i;*OPC?\n", n, 0),
            fmt::Fmt("SENS:VOLT:RANG:AUTO%i %i;*OPC?\n", n, 0),
            fmt::Fmt("SENS:CURR:RANG%i %f;*OPC?\n", n, p.currentRange[c]),
            fmt::Fmt("SENS:CURR:SCAL%i %f;*OPC?\n", n, p.currentScale[c]),
            fmt::Fmt("SENS:VOLT:RANG%i %f;*OPC?\n", n, p.voltageRange[c]),
            fmt::Fmt("SENS:VOLT:SCAL%i %f;*OPC?\n", n, p.voltageScale[c]),
        };
        for (const std::string& line : lines)
            if (const Line r = configure(file, line, kDurationMessage); r != Line::Sent) return r != Line::NotWritten;
    }
    if (p.interfaceType != kd::kInterfaceLogger && rvtx::RVTX_changeLanguage(runState().id, 1) < 0) {
        ui::MessagePopup("Error", "Unable to change language ");
        return true;
    }
    if (!writeLine(file, "SYST:LANG SHORT;*OPC?\n")) return false;
    return configure(file,
                     fmt::Fmt("MODE 2;SYSD %i;EDIT 1;FILT %i,0;FILT %i,1;SCPL 1;*OPC?\n", p.flickerSystem, p.filter1,
                              p.filter2),
                     "Unable to set measuring mode ") != Line::NotWritten;
}

bool PrepareParameter(int file) {
    const kd::MeasurementParameters& p = para;
    const std::string timing[] = {
        fmt::Fmt("FLPS %i;*OPC?\n", p.durationIntervals),
        fmt::Fmt("FTIM %i;HNRZ %i;*OPC?\n", p.flickerInterval,
                 truncated(static_cast<double>(p.signallingFrequency) / 5.0)),
        fmt::Fmt("GMUL %i;*OPC?\n", cycleMultiplier(p)),
    };
    for (const std::string& line : timing)
        if (const Line r = configure(file, line, kDurationMessage); r != Line::Sent) return r != Line::NotWritten;
    const bool pc = p.interfaceType != kd::kInterfaceLogger;
    if (pc) rvtx::RVTX_setTimeout(runState().id, 2500);
    if (const Line r = configure(file, "FRMT PACKED;*OPC?\n", "Unable to set the binary format "); r != Line::Sent)
        return r != Line::NotWritten;
    if (pc && rvtx::RVTX_writeInstrData(runState().id, formulaCommand(formula)) < 0)
        ui::MessagePopup("Error", kDurationMessage);
    return true;
}

}  // namespace agent
