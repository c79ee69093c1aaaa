/*
 * Tests a GPIB or serial interface on the recording's own session in runState().id, so it is
 * refused while a recording or its restart runs. It opens the port through PreparePort, empties
 * the error queue, drains a serial line until quiet, then sends an identification query and reads
 * up to 59 bytes. The answer is checked (a line feed on serial, at least four scanned fields) and
 * scanned into the RVTX() identity. Each failure shows a popup, closes without the clear and
 * resets run.id. On success the session is closed with the clear, or through CloseAll if that
 * close fails.
 */
#include "agent/search/interface_test.h"

#include <string>

#include "agent/recording/recording_control.h"
#include "agent/state/app_state.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/clock/clock.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// The buffer below has one more byte than this, for the terminator.
constexpr rvtx::ViUInt16 kAnswerBytes = 59;

void emptyErrorQueue(visa::ViSession vi) {
    visa::ViInt32 code = 0;
    std::string text;
    // The error text is discarded; the call only empties pending errors.
    rvtx::RVTX_errorQuery(vi, &code, text);
}

// Drops what waits on a serial line and what still arrives, until the line
// has stayed quiet for a while. An echoing analyzer leaves its echoes and
// answers on the line; the answer read after the identification query must
// be the one to that query, in this test and in the next one.
void dropUntilQuiet(visa::ViSession vi) {
    constexpr double kQuietSeconds = 0.2;
    constexpr double kGiveUpSeconds = 3.0;
    constexpr double kPollSeconds = 0.01;
    const double start = clk::Timer();
    double lastByte = start;
    char scratch[256];
    for (;;) {
        visa::ViUInt32 waiting = 0;
        // A failed attribute read ends the drain at once.
        if (visa::viGetAttribute(vi, visa::VI_ATTR_ASRL_AVAIL_NUM, &waiting) < 0) return;
        const double now = clk::Timer();
        // Gives up after 3 s even while bytes keep arriving.
        if (now - start >= kGiveUpSeconds) return;
        if (waiting > 0) {
            visa::ViUInt32 got = 0;
            // At most 256 bytes per read: 600 waiting bytes are read as 256 first, and the loop
            // continues.
            const visa::ViUInt32 count = waiting < sizeof scratch ? waiting : visa::ViUInt32{sizeof scratch};
            if (visa::viRead(vi, scratch, count, &got) < 0) return;
            lastByte = now;
            continue;
        }
        // Ends once nothing has arrived for 0.2 s, polling every 10 ms.
        if (now - lastByte >= kQuietSeconds) return;
        clk::Delay(kPollSeconds);
    }
}

void closeWithoutClear() {
    RunState& run = runState();
    // The 1 here, unlike the 0 at the successful close, closes without clearing; run.id is reset
    // so no stale session remains.
    rvtx::RVTX_close(run.id, 1);
    run.id = visa::VI_NULL;
}

// Manufacturer, model, serial number and firmware, separated by commas; the
// number of fields found.
int scanIdentity(const std::string& answer) {
    InstrumentIdentity& id = RVTX();
    std::string manufacturer, model, serial, firmware;
    // The return value counts the scanned fields; each string is cut to the lengths
    // InstrumentIdentity documents.
    const int fields =
        fmt::Scan(answer, "%s>%s[xt44]%s[xt44]%s[xt44]%s[w6]", &manufacturer, &model, &serial, &firmware);
    id.manufacturer = manufacturer.substr(0, 153);
    id.model = model.substr(0, 10);
    id.serialNumber = serial.substr(0, 10);
    id.firmware = firmware.substr(0, 7);
    return fields;
}

}  // namespace

InstrumentIdentity& RVTX() {
    static InstrumentIdentity identity;
    return identity;
}

int InterfaceTest(int interfaceType, int gpibAddress, int portNumber, int baudRate) {
    // Refused because the test puts its session into run.id, which a running recording uses.
    if (recordingOrRestartRuns()) {
        ui::MessagePopup("Interface test", "The interface cannot be tested while a measurement is running.");
        return -1;
    }
    RunState& run = runState();
    visa::ViSession vi = visa::VI_NULL;
    const visa::ViStatus status =
        PreparePort(static_cast<visa::ViInt16>(interfaceType), static_cast<visa::ViInt16>(gpibAddress),
                    static_cast<visa::ViInt16>(portNumber), baudRate, 1, 1, &vi, 1);
    if (status < 0) {
        char text[visa::VI_FIND_BUFLEN] = {};
        visa::viStatusDesc(visa::VI_NULL, status, text);
        ui::MessagePopup(interfaceType == 1 ? "Initialisation error (GPIB)" : "Initialisation error (serial port)",
                         text);
        return -1;
    }
    // Stored in run.id so closeWithoutClear and the closes below act on this session.
    run.id = vi;

    emptyErrorQueue(run.id);
    if (interfaceType != 1) dropUntilQuiet(run.id);
    rvtx::RVTX_writeInstrData(run.id, ";*IDN?\n");
    char buffer[kAnswerBytes + 1] = {};
    visa::ViUInt32 count = 0;
    const visa::ViStatus read = rvtx::RVTX_readInstrData(run.id, kAnswerBytes, buffer, &count);
    // The terminator goes at count, clamped to 59.
    buffer[count < kAnswerBytes ? count : kAnswerBytes] = '\0';
    const std::string answer(buffer);
    // Only kNoReply gives this popup; other read statuses go on to the checks with whatever was
    // read.
    if (read == rvtx::kNoReply) {
        ui::MessagePopup("No communication possible", "Check your cable, port number (address) or baudrate");
        closeWithoutClear();
        return -1;
    }
    // For GPIB only the field count is checked, and fewer than 4 fields is reported as a duplicate
    // address.
    if (interfaceType == 1) {
        if (scanIdentity(answer) < 4) {
            ui::MessagePopup("Interface settings are false", "Two device with the same address");
            closeWithoutClear();
            return -1;
        }
    } else {
        // A serial answer must contain a line feed. Here the session is closed before the popup,
        // unlike the other failures.
        if (answer.find('\n') == std::string::npos) {
            closeWithoutClear();
            ui::MessagePopup("Interface settings are false", "EOS is not <lf>");
            return -1;
        }
        // On serial, fewer than 4 scanned fields is reported as an echo to switch off.
        if (scanIdentity(answer) < 4) {
            ui::MessagePopup("Interface settings are false", "Set echo off");
            closeWithoutClear();
            return -1;
        }
    }
    emptyErrorQueue(run.id);
    vi = run.id;
    // The 0 asks for the clear; a negative result falls back to finding the resource manager and
    // calling CloseAll.
    if (rvtx::RVTX_close(vi, 0) < 0) {
        // The clear failed before the close: the session must not stay open.
        visa::ViSession rm = visa::VI_NULL;
        visa::viGetAttribute(vi, visa::VI_ATTR_RM_SESSION, &rm);
        CloseAll(rm, &vi, 0);
    }
    // run.id is reset on every path that set it, so the recording never inherits the test's
    // session.
    run.id = visa::VI_NULL;
    ui::MessagePopup("OK", "Measuring instrument is ready");
    return 0;
}

}  // namespace agent
