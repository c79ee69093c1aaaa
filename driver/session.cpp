// Opening, clearing, resetting and closing the analyzer session, and the
// command-language switch.
#include <string>

#include "driver/link.h"
#include "platform/clock/clock.h"
#include "platform/ui/popup.h"

namespace rvtx {

using namespace visa;

namespace {

// Any other interfaceType leaves the resource name empty.
constexpr ViInt16 kGpib = 1;
constexpr ViInt16 kSerial = 0;

void popupCannotClear() { ui::MessagePopup("Error", "Cannot clear device"); }

}  // namespace

// Closes both sessions, nulls *vi and passes the given status through, so callers can return it
// directly.
ViStatus RVTX_initCleanUp(ViSession resourceManager, ViSession* vi, ViStatus status) {
    viClose(*vi);
    viClose(resourceManager);
    *vi = VI_NULL;
    return status;
}

ViStatus RVTX_init(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean,
                   ViBoolean, ViSession* vi, ViInt16) {
    *vi = VI_NULL;
    std::string resource;
    if (interfaceType == kGpib) resource = "GPIB::" + std::to_string(gpibAddress);
    if (interfaceType == kSerial) resource = "ASRL" + std::to_string(portNumber) + "::INSTR";

    ViSession rm = VI_NULL;
    ViStatus status = openResource(resource, rm, vi);
    if (status < 0) return status;

    Steps steps{*vi};
    // A 20 s timeout, which the reset reply below relies on.
    steps.set(VI_ATTR_TMO_VALUE, 20000);
    if (interfaceType == kSerial) {
        // Serial setup is 8 data bits, no parity, one stop bit, line feed as terminator, no flow
        // control and a 100000-byte input buffer.
        steps.set(VI_ATTR_ASRL_BAUD, static_cast<ViUInt32>(baudRate))
            .set(VI_ATTR_ASRL_DATA_BITS, 8)
            .set(VI_ATTR_ASRL_PARITY, VI_ASRL_PAR_NONE)
            .set(VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_ONE)
            .set(VI_ATTR_TERMCHAR_EN, VI_TRUE)
            .set(VI_ATTR_TERMCHAR, 10)
            .set(VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_NONE)
            .buffer(VI_IO_IN_BUF, 100000);
    }
    steps.buffer(VI_READ_BUF, 100000)
        .set(VI_ATTR_TERMCHAR_EN, VI_TRUE)
        .set(VI_ATTR_TERMCHAR, 10)
        .set(VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS)
        .set(VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_DISABLE);
    // Steps stops at its first failure, so this status is that failure's.
    if (steps.status < 0) return RVTX_initCleanUp(rm, vi, steps.status);

    // A failed clear shows a popup and ends the open with kNoReply.
    if (RVTX_DeviceClear(*vi) < 0) {
        popupCannotClear();
        return RVTX_initCleanUp(rm, vi, kNoReply);
    }

    // The reset answers "1" and its line feed once done, within the 20-s timeout.
    RVTX_writeInstrData(*vi, "*RST;*OPC?\n");
    // Two bytes are expected, "1" and its line feed. The write's own status is ignored; a failed
    // write shows up as a wrong reply here.
    char answer[2] = {0, 0};
    ViUInt32 got = 0;
    status = viRead(*vi, answer, 2, &got);
    if (got != 2 || answer[0] != '1') return RVTX_initCleanUp(rm, vi, kNoReply);

    // The query-name table is filled only after a successful open and reset.
    vukRVTX_setup_arrays();
    return status;
}

ViStatus RVTX_DeviceClear(ViSession vi) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    if (type == VI_INTF_GPIB) {
        status = viClear(vi);
        if (status < 0) return status;
    } else if (type == VI_INTF_ASRL) {
        // A break resets the analyzer's interface and its language to SCPI.
        if ((status = viSetAttribute(vi, VI_ATTR_ASRL_BREAK_LEN, 100)) < 0) return status;
        if ((status = viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_BREAK)) < 0) return status;
        ViUInt32 written = 0;
        // With END_BREAK set, this two-byte write ends in a break; END_NONE is restored right
        // after.
        if ((status = viWrite(vi, "\x20\x00", 2, &written)) < 0) return status;
        if ((status = viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_NONE)) < 0) return status;
        commandLanguage = 0;
    }
    // Every interface waits 2 s before the buffers are flushed.
    clk::Delay(2.0);
    if (type == VI_INTF_ASRL) viFlush(vi, VI_IO_IN_BUF);
    viFlush(vi, VI_READ_BUF);
    return status;
}

ViStatus RVTX_changeLanguage(ViSession vi, ViInt16 language) {
    if (RVTX_invalidViInt16Range(language, 0, 1)) return invalidParameter(1);
    // The language is recorded before the command is sent, even if sending fails.
    commandLanguage = language;
    return RVTX_writeCmdwithOPCwait(vi, language == 0 ? "LANG SCPI;*OPC?\n" : "SYST:LANG SHORT;*OPC?\n");
}

ViStatus RVTX_close(ViSession vi, ViInt16 noClear) {
    ViUInt16 type = 0;
    interfaceType(vi, type);
    ViSession rm = VI_NULL;
    // The manager session is taken from the session itself, so close needs nothing more from the
    // caller.
    ViStatus status = viGetAttribute(vi, VI_ATTR_RM_SESSION, &rm);
    if (status < 0) return status;
    if (noClear == 0) {
        ViUInt16 unused = 0;
        // The poll's result is ignored.
        RVTX_poll(vi, &unused);
        if (RVTX_DeviceClear(vi) < 0) {
            popupCannotClear();
            return kNoReply;
        }
        if (type == VI_INTF_ASRL && (status = viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_NONE)) < 0)
            return status;
        if ((status = RVTX_writeInstrData(vi, "CONT OFF;:GTL\n")) < 0) return status;
    }
    // The session closes before its manager; the manager's close status is not returned.
    status = viClose(vi);
    viClose(rm);
    return status;
}

}  // namespace rvtx
