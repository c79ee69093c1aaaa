// The range-checked open with identification, and the open for a test set-up.
#include <cstring>
#include <string>

#include "driver/link.h"
#include "platform/clock/clock.h"

namespace rvtx {

using namespace visa;

namespace {

// An answer is accepted when it starts with one of these strings; whatever follows the prefix is
// ignored.
constexpr const char* kAcceptedIdentities[] = {
    "VUK TEMBRA Rorereriri Systems GmbH,RVT11",
    "VOLTECH,PMi",
    "VUK TEMBRA Rorereriri Systems GmbH,RVT320",
};

// The length test keeps a short answer from matching a longer prefix; the answer need not be
// null-terminated.
bool acceptedIdentity(const char* answer, ViUInt32 length) {
    for (const char* id : kAcceptedIdentities) {
        size_t n = std::strlen(id);
        if (length >= n && std::memcmp(answer, id, n) == 0) return true;
    }
    return false;
}

// Up to four tries of "*IDN?"; kIdQueryFailed when no try gives an accepted answer.
ViStatus identify(ViSession vi) {
    // A try with no reply signalled within 500 ms after a one-second pause writes the query again;
    // the first reply read decides the outcome, accepted or not, and any write or read error ends
    // the tries at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        ViStatus status = writeAll(vi, "*IDN?\n");
        if (status < 0) return status;
        clk::Delay(1.0);
        if (RVTX_waitMAV(vi, 500) <= 0) continue;
        char answer[4096];
        ViUInt32 got = 0;
        status = viRead(vi, answer, sizeof answer, &got);
        if (status < 0) return status;
        return acceptedIdentity(answer, got) ? status : kIdQueryFailed;
    }
    return kIdQueryFailed;
}

}  // namespace

// Every argument is range checked before a session is opened and the first bad one is reported by
// position, e.g. baudRate 600 gives invalidParameter(4); gpibAddress and portNumber are both
// checked whichever interface is chosen.
ViStatus RVTX_Check(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean idQuery,
                    ViBoolean reset, ViSession* vi, ViInt16 handshake) {
    *vi = VI_NULL;
    if (RVTX_invalidViInt16Range(interfaceType, 0, 1)) return invalidParameter(1);
    if (RVTX_invalidViInt16Range(gpibAddress, 1, 30)) return invalidParameter(2);
    if (RVTX_invalidViInt16Range(portNumber, 1, 4)) return invalidParameter(3);
    if (RVTX_invalidViInt32Range(baudRate, 1200, 115200)) return invalidParameter(4);
    if (RVTX_invalidViBooleanRange(idQuery)) return invalidParameter(5);
    if (RVTX_invalidViBooleanRange(reset)) return invalidParameter(6);

    // interfaceType 1 opens a GPIB address and 0 a serial port, e.g. portNumber 2 gives
    // "ASRL2::INSTR".
    const bool gpib = interfaceType == 1;
    std::string resource =
        gpib ? "GPIB::" + std::to_string(gpibAddress) + "::INSTR" : "ASRL" + std::to_string(portNumber) + "::INSTR";
    ViSession rm = VI_NULL;
    ViStatus status = openResource(resource, rm, vi);
    if (status < 0) return status;
    // A GPIB session is cleared right after the open; on failure the resource manager is closed
    // here directly, before any attribute is set.
    if (gpib && (status = viClear(*vi)) < 0) {
        viClose(rm);
        *vi = VI_NULL;
        return status;
    }

    // Serial line settings come first, then those shared by both interfaces; the outcome of the
    // whole chain is read back from steps.status.
    Steps steps{*vi, status};
    if (!gpib) {
        steps.set(VI_ATTR_ASRL_BAUD, static_cast<ViUInt32>(baudRate))
            .set(VI_ATTR_ASRL_END_IN, VI_ASRL_END_TERMCHAR)
            .set(VI_ATTR_ASRL_FLOW_CNTRL, handshake == 1 ? VI_ASRL_FLOW_RTS_CTS : VI_ASRL_FLOW_NONE);
    }
    // Reads end on the line feed (10) and writes send END, with both buffers flushed on each
    // access; the block readers turn termination off for their own reads.
    steps.set(VI_ATTR_MAX_QUEUE_LENGTH, 1000)
        .set(VI_ATTR_TMO_VALUE, 1000)
        .buffer(VI_READ_BUF | VI_WRITE_BUF, 4096)
        .buffer(VI_IO_IN_BUF, 4096)
        .set(VI_ATTR_TERMCHAR, 10)
        .set(VI_ATTR_TERMCHAR_EN, VI_TRUE)
        .set(VI_ATTR_SEND_END_EN, VI_TRUE)
        .set(VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS)
        .set(VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS);
    status = steps.status;
    if (status < 0) return RVTX_initCleanUp(rm, vi, status);

    // The identity is asked after the settings above, so the query runs with the one-second
    // timeout and line-feed termination.
    if (idQuery) {
        status = identify(*vi);
        if (status < 0) return RVTX_initCleanUp(rm, vi, status);
    }
    // Reset or the default set-up runs after identification, and the arrays are set up only once
    // every step has succeeded.
    status = reset ? RVTX_reset(*vi) : RVTX_defaultInstrSetup(*vi);
    if (status < 0) return RVTX_initCleanUp(rm, vi, status);
    vukRVTX_setup_arrays();
    return status;
}

// The identity and reset flags are ignored and no argument is range checked; an interfaceType
// other than 0 or 1 leaves resource empty for openResource.
ViStatus RVTX_initSYS(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean,
                      ViBoolean, ViSession* vi, ViInt16 handshake) {
    *vi = VI_NULL;
    std::string resource;
    if (interfaceType == 1) resource = "GPIB::" + std::to_string(gpibAddress);
    if (interfaceType == 0) resource = "ASRL" + std::to_string(portNumber) + "::INSTR";
    ViSession rm = VI_NULL;
    ViStatus status = openResource(resource, rm, vi);
    if (status < 0) return status;

    Steps steps{*vi};
    if (interfaceType == 0) {
        steps.set(VI_ATTR_TMO_VALUE, 20000)
            .set(VI_ATTR_ASRL_BAUD, static_cast<ViUInt32>(baudRate))
            .set(VI_ATTR_ASRL_DATA_BITS, 8)
            .set(VI_ATTR_ASRL_PARITY, VI_ASRL_PAR_NONE)
            .set(VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_ONE)
            .set(VI_ATTR_TERMCHAR, 10)
            .set(VI_ATTR_TERMCHAR_EN, VI_TRUE)
            .set(VI_ATTR_ASRL_FLOW_CNTRL, handshake == 1 ? VI_ASRL_FLOW_RTS_CTS : VI_ASRL_FLOW_NONE)
            .buffer(VI_IO_IN_BUF, 10000);
    }
    // The read buffer is 100000 bytes here, and serial sessions also get a 20-second timeout
    // above.
    steps.buffer(VI_READ_BUF, 100000)
        .set(VI_ATTR_TERMCHAR, 10)
        .set(VI_ATTR_TERMCHAR_EN, VI_TRUE)
        .set(VI_ATTR_SEND_END_EN, VI_TRUE)
        .set(VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS)
        .set(VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS);
    if (steps.status < 0) return RVTX_initCleanUp(rm, vi, steps.status);

    // Clear, set the timeout, then drop anything buffered, so the *OPC? reply read next belongs to
    // the reset command; the device clear's status is not checked.
    RVTX_DeviceClear(*vi);
    if ((status = RVTX_setTimeout(*vi, 20000)) < 0) return RVTX_initCleanUp(rm, vi, status);
    viFlush(*vi, VI_READ_BUF_DISCARD);
    status = RVTX_writeCmdwithOPCwait(*vi, "\n*RST;:SOUR:DIG:COND4 1;:SOUR:DIG:COND1 1;*OPC?\n");
    // The arrays are set up whatever the reset command returned.
    vukRVTX_setup_arrays();
    return status;
}

}  // namespace rvtx
