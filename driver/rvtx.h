#pragma once
// The instrument driver of the power analyzer: session open, clear, reset,
// command language and close; commands, completion waits, replies as text or
// definite-length blocks, the error queue; and the rest of the driver
// interface (checked open, ASCII quantity queries, further block readers,
// IEEE 488.2 common queries). Every function takes the VISA session first and
// returns a 32-bit status: VISA codes pass through, negative means failure.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/visa/visa.h"

namespace rvtx {

using visa::ViBoolean;
using visa::ViInt16;
using visa::ViInt32;
using visa::ViSession;
using visa::ViStatus;
using visa::ViUInt16;
using visa::ViUInt32;

// The driver's own status codes.
constexpr ViStatus kNoReply = -1;            // no reply in time, wrong completion answer, failed clear or reset
constexpr ViStatus kStatusCheckFailed = -2;  // block reader: the status check failed
constexpr ViStatus kWaitRanOut = -3;         // waiting block reader: no byte within the timeout
constexpr ViStatus kBadLengthDigit = -4;     // block reader: the block header is not "#", 1-9, digits
constexpr ViStatus kShortBlock = -5;         // block reader: fewer data bytes than the header gave
constexpr ViStatus kBlockTooLong = -6;       // block reader: the block does not fit the buffer
constexpr ViStatus kStrayByte = -7;          // block reader: neither "#" nor line feed where a block starts
constexpr ViStatus kNoByte = -8;             // block reader: a one-byte read delivered nothing
constexpr ViStatus kBufferFull = -20;        // waiting block reader: buffer full and the reply goes on
constexpr ViStatus kNothingWaiting = -999;   // block reader: no reply yet; not an error
constexpr ViStatus kOpcAnswered = 1;         // completion answer "1"
constexpr ViStatus kNotANumber = 336;        // RVTX_string_to_array: a field is not a number

// Instrument-driver codes: an invalid parameter (one per position, from 1),
// a failed identification, an instrument error flagged in its status.
constexpr ViStatus invalidParameter(int position) {
    return visa::vi_status(0xBFFC0000u + static_cast<uint32_t>(position));
}
constexpr ViStatus kIdQueryFailed = visa::vi_status(0xBFFC0011);
constexpr ViStatus kInstrumentError = visa::vi_status(0xBFFC0012);
constexpr ViStatus kCannotInterpretReply = visa::vi_status(0xBFFC0803);

// The analyzer's command language as the driver last left it: 0 SCPI (after
// a reset or a serial break), 1 the short language. Process-wide.
extern std::atomic<ViInt16> commandLanguage;

// The 42 short-form query names, filled by vukRVTX_setup_arrays.
constexpr size_t kQueryNameCount = 42;
extern std::array<const char*, kQueryNameCount> queryNames;

// Session: open, clear, language, close.
ViStatus RVTX_init(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean idQuery,
                   ViBoolean reset, ViSession* vi, ViInt16 handshake);
ViStatus RVTX_DeviceClear(ViSession vi);
ViStatus RVTX_changeLanguage(ViSession vi, ViInt16 language);
ViStatus RVTX_close(ViSession vi, ViInt16 noClear);
ViStatus RVTX_initCleanUp(ViSession resourceManager, ViSession* vi, ViStatus status);
void vukRVTX_setup_arrays();

// Range checkers: 1 when the value lies outside the closed range, else 0.
ViBoolean RVTX_invalidViBooleanRange(ViBoolean value);
ViBoolean RVTX_invalidViInt16Range(ViInt16 value, ViInt16 min, ViInt16 max);
ViBoolean RVTX_invalidViInt32Range(ViInt32 value, ViInt32 min, ViInt32 max);
ViBoolean RVTX_invalidViUInt16Range(ViUInt16 value, ViUInt16 min, ViUInt16 max);
ViBoolean RVTX_invalidViUInt32Range(ViUInt32 value, ViUInt32 min, ViUInt32 max);
ViBoolean RVTX_invalidViReal32Range(float value, float min, float max);
ViBoolean RVTX_invalidViReal64Range(double value, double min, double max);

// Commands and replies. Commands are sent as given; the caller supplies the
// line feed.
ViStatus RVTX_writeInstrData(ViSession vi, std::string_view command);
ViStatus RVTX_setTimeout(ViSession vi, ViUInt32 milliseconds);
ViStatus RVTX_writeCmdwithOPCwait(ViSession vi, std::string_view command);
ViStatus RVTX_poll(ViSession vi, ViUInt16* statusByte);
// The serial byte count is 32-bit, so a backlog never reads as a failure.
ViStatus RVTX_CheckMAV(ViSession vi, double milliseconds, ViUInt32* result);
ViStatus RVTX_waitMAV(ViSession vi, double milliseconds);
ViStatus RVTX_readInstrData(ViSession vi, ViUInt16 count, char* buffer, ViUInt32* returnCount);
ViStatus RVTX_CreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount);
ViStatus RVTX_flushInstrData(ViSession vi);
// Drops what the analyzer has sent so far without waiting for it to fall
// silent, which a recording analyzer never does: at most kDiscardLimit
// bytes, and what arrives after kDiscardSeconds stays for the next read. The
// rest of a broken reply after a framing fault goes this way.
inline constexpr ViUInt32 kDiscardLimit = 65536;
inline constexpr double kDiscardSeconds = 0.1;
ViStatus discardWaitingReplies(ViSession vi);
ViStatus RVTX_errorQuery(ViSession vi, ViInt32* errorCode, std::string& errorMessage);

// Polls RVTX_CreadInstrDataBinary while it reports kNothingWaiting, for at
// most the given seconds (then kNoReply): the bounded form of the "read again
// while nothing is waiting" loop.
ViStatus readBinaryReplyWithin(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount, double seconds);

// Further driver operations.
ViStatus RVTX_Check(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate, ViBoolean idQuery,
                    ViBoolean reset, ViSession* vi, ViInt16 handshake);
ViStatus RVTX_initSYS(ViInt16 interfaceType, ViInt16 gpibAddress, ViInt16 portNumber, ViInt32 baudRate,
                      ViBoolean idQuery, ViBoolean reset, ViSession* vi, ViInt16 handshake);
ViStatus RVTX_readMeasurement(ViSession vi, ViInt16 index, double* value);
// result holds resultSize bytes with the terminator.
ViStatus RVTX_read_vals(ViSession vi, const ViInt16* indexes, ViInt16 count, char* result, size_t resultSize);
ViStatus RVTX_string_to_array(const char* text, ViInt16 count, double* values);
ViStatus RVTX_writeCmdwithOPCwaitB(ViSession vi, std::string_view command);
ViStatus RVTX_readBufferDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount);
// Source bytes gone through, or a framing code; never reads past
// sourceLength nor writes past destinationSize.
ViInt32 ReadDataFromBuffer(const char* source, ViUInt32 sourceLength, char* destination, ViUInt32 destinationSize);
ViStatus RVTX_BufreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount);
ViStatus RVTX_SreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount);
ViStatus RVTX_readInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount);
ViStatus RVTX_reset(ViSession vi);
ViStatus RVTX_selfTest(ViSession vi, ViInt16* result);
ViStatus RVTX_revisionQuery(ViSession vi, std::string& driverRevision, std::string& instrumentRevision);
ViStatus RVTX_InstrumentQuery(ViSession vi, std::string& model);
ViStatus RVTX_waitEvMAV(ViSession vi, double milliseconds);
ViStatus RVTX_checkInstrStatus(ViSession vi);
ViStatus RVTX_waitOpc(ViSession vi, double seconds);
ViStatus RVTX_clearOpc(ViSession vi);
ViInt16 RVTX_fileOnDisk(const std::string& path);
ViStatus RVTX_defaultInstrSetup(ViSession vi);
void RVTX_Set_I_Range();
ViStatus RVTX_MiniPC_init(ViInt16 port, ViInt32 baudRate);

constexpr const char* kDriverRevision = "Rev 2.0, 10/02, CVI 6.0";
constexpr const char* kBlockTraceFile = "buffer.tst";

}  // namespace rvtx
