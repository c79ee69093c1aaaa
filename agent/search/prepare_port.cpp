/*
 * Opens a VISA session on a GPIB address or a serial port and configures it for a recording. A
 * GPIB session is cleared between two error queries. A serial session gets its baud rate, 8 data
 * bits, no parity, one stop bit, newline termination and optional RTS/CTS flow control. Both then
 * get a 4096-entry event queue, a 2000 ms timeout, 524288-byte read and write buffers flushed on
 * access, and newline-terminated transfers that send END. Early failures close the resource
 * manager and null *vi; later ones return through CloseAll.
 */
#include <string>

#include "agent/recording/recording_control.h"
#include "agent/search/interface_test.h"
#include "driver/rvtx.h"
#include "platform/fmt/fmt.h"

namespace agent {

using namespace visa;

ViStatus PreparePort(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean,
                     ViBoolean, ViSession* vi, ViInt16 handshake) {
    // Interface type 1 is GPIB and any other value is serial: address 7 gives "GPIB::7", and port
    // 3 gives "ASRL3::INSTR".
    const std::string name =
        interfaceType == 1 ? fmt::Fmt("GPIB::%i", gpibAddress) : fmt::Fmt("ASRL%i::INSTR", portNumber);
    ViSession rm = VI_NULL;
    ViStatus status = viOpenDefaultRM(&rm);
    if (status < 0) return status;
    status = viOpen(rm, name, VI_NULL, VI_NULL, vi);
    // The resource manager is closed and *vi nulled, so the caller is not left with a half-open
    // session.
    if (status < 0) {
        viClose(rm);
        *vi = VI_NULL;
        return status;
    }
    ViInt32 unusedCode = 0;
    std::string unusedText;
    if (interfaceType == 1) {
        // Error queries run before and after the clear; their code and text are not used.
        rvtx::RVTX_errorQuery(*vi, &unusedCode, unusedText);
        status = viClear(*vi);
        if (status < 0) {
            viClose(rm);
            *vi = VI_NULL;
            return status;
        }
        rvtx::RVTX_errorQuery(*vi, &unusedCode, unusedText);
    } else {
        const struct {
            ViAttr attribute;
            ViAttrState value;
        } serial[] = {{VI_ATTR_TMO_VALUE, 5000},
                      {VI_ATTR_ASRL_BAUD, static_cast<ViAttrState>(baudRate)},
                      {VI_ATTR_ASRL_DATA_BITS, 8},
                      {VI_ATTR_ASRL_PARITY, VI_ASRL_PAR_NONE},
                      {VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_ONE},
                      {VI_ATTR_TERMCHAR_EN, VI_TRUE},
                      {VI_ATTR_TERMCHAR, 10},
                      {VI_ATTR_ASRL_FLOW_CNTRL, handshake == 1 ? VI_ASRL_FLOW_RTS_CTS : VI_ASRL_FLOW_NONE}};
        // A handshake of 1 selects RTS/CTS and any other value selects none. The 5000 ms timeout
        // set here is replaced by the 2000 ms set below.
        for (const auto& s : serial)
            if ((status = viSetAttribute(*vi, s.attribute, s.value)) < 0) return CloseAll(rm, vi, status);
    }

    ViUInt32 queue = 0;
    if ((status = viGetAttribute(*vi, VI_ATTR_MAX_QUEUE_LENGTH, &queue)) < 0) return CloseAll(rm, vi, status);
    if ((status = viSetAttribute(*vi, VI_ATTR_MAX_QUEUE_LENGTH, 4096)) < 0) return CloseAll(rm, vi, status);
    if ((status = viGetAttribute(*vi, VI_ATTR_MAX_QUEUE_LENGTH, &queue)) < 0) return CloseAll(rm, vi, status);
    if ((status = viSetAttribute(*vi, VI_ATTR_TMO_VALUE, 2000)) < 0) return CloseAll(rm, vi, status);
    if ((status = viSetBuf(*vi, VI_READ_BUF, 524288)) < 0) return CloseAll(rm, vi, status);
    if ((status = viSetBuf(*vi, VI_WRITE_BUF, 524288)) < 0) return CloseAll(rm, vi, status);
    const struct {
        ViAttr attribute;
        ViAttrState value;
    } common[] = {{VI_ATTR_TERMCHAR_EN, VI_TRUE},
                  {VI_ATTR_TERMCHAR, 10},
                  {VI_ATTR_SEND_END_EN, VI_TRUE},
                  {VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS},
                  {VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS}};
    for (const auto& s : common)
        if ((status = viSetAttribute(*vi, s.attribute, s.value)) < 0) return CloseAll(rm, vi, status);
    // A non-negative status from the last attribute set, which can be a VISA success or warning
    // code rather than zero.
    return status;
}

}  // namespace agent
