#pragma once
// Our VISA-like layer: a resource manager, instrument sessions over the
// transports of the resource table, attributes, unformatted and formatted I/O,
// resource search and status texts. Names, numeric status codes, attribute ids
// and attribute values are those of the VISA standard; varargs operations are
// typed overloads. Every operation on a closed or unknown object fails at once
// with VI_ERROR_INV_OBJECT.
#include <cstddef>
#include <cstdint>
#include <string>

namespace visa {

using ViStatus = int32_t;
using ViUInt32 = uint32_t;
using ViInt32 = int32_t;
using ViUInt16 = uint16_t;
using ViInt16 = int16_t;
using ViUInt8 = uint8_t;
using ViBoolean = uint16_t;
using ViObject = uint32_t;
using ViSession = ViObject;
using ViFindList = ViObject;
using ViAttr = uint32_t;
using ViAttrState = uint64_t;
using ViAccessMode = uint32_t;

constexpr ViObject VI_NULL = 0;
constexpr ViBoolean VI_TRUE = 1;
constexpr ViBoolean VI_FALSE = 0;
constexpr size_t VI_FIND_BUFLEN = 256;

constexpr ViStatus vi_status(uint32_t code) { return static_cast<ViStatus>(code); }

// Completion codes.
constexpr ViStatus VI_SUCCESS = 0;
constexpr ViStatus VI_SUCCESS_TERM_CHAR = vi_status(0x3FFF0005);
constexpr ViStatus VI_SUCCESS_MAX_CNT = vi_status(0x3FFF0006);
constexpr ViStatus VI_WARN_NULL_OBJECT = vi_status(0x3FFF0082);
constexpr ViStatus VI_WARN_UNKNOWN_STATUS = vi_status(0x3FFF0085);

// Error codes.
constexpr ViStatus VI_ERROR_SYSTEM_ERROR = vi_status(0xBFFF0000);
constexpr ViStatus VI_ERROR_INV_OBJECT = vi_status(0xBFFF000E);
constexpr ViStatus VI_ERROR_INV_EXPR = vi_status(0xBFFF0010);
constexpr ViStatus VI_ERROR_RSRC_NFOUND = vi_status(0xBFFF0011);
constexpr ViStatus VI_ERROR_INV_RSRC_NAME = vi_status(0xBFFF0012);
constexpr ViStatus VI_ERROR_INV_ACC_MODE = vi_status(0xBFFF0013);
constexpr ViStatus VI_ERROR_TMO = vi_status(0xBFFF0015);
constexpr ViStatus VI_ERROR_NSUP_ATTR = vi_status(0xBFFF001D);
constexpr ViStatus VI_ERROR_NSUP_ATTR_STATE = vi_status(0xBFFF001E);
constexpr ViStatus VI_ERROR_ATTR_READONLY = vi_status(0xBFFF001F);
constexpr ViStatus VI_ERROR_INV_SETUP = vi_status(0xBFFF003A);
constexpr ViStatus VI_ERROR_INV_MASK = vi_status(0xBFFF003D);
constexpr ViStatus VI_ERROR_IO = vi_status(0xBFFF003E);
constexpr ViStatus VI_ERROR_INV_FMT = vi_status(0xBFFF003F);
constexpr ViStatus VI_ERROR_NSUP_FMT = vi_status(0xBFFF0041);
constexpr ViStatus VI_ERROR_NLISTENERS = vi_status(0xBFFF005F);
constexpr ViStatus VI_ERROR_NSUP_OPER = vi_status(0xBFFF0067);
constexpr ViStatus VI_ERROR_USER_BUF = vi_status(0xBFFF0071);
constexpr ViStatus VI_ERROR_RSRC_BUSY = vi_status(0xBFFF0072);
constexpr ViStatus VI_ERROR_INV_PARAMETER = vi_status(0xBFFF0078);
constexpr ViStatus VI_ERROR_NPERMISSION = vi_status(0xBFFF00A8);

// Attributes.
constexpr ViAttr VI_ATTR_MAX_QUEUE_LENGTH = 0x3FFF0005;
constexpr ViAttr VI_ATTR_SEND_END_EN = 0x3FFF0016;
constexpr ViAttr VI_ATTR_TERMCHAR = 0x3FFF0018;
constexpr ViAttr VI_ATTR_TMO_VALUE = 0x3FFF001A;
constexpr ViAttr VI_ATTR_ASRL_BAUD = 0x3FFF0021;
constexpr ViAttr VI_ATTR_ASRL_DATA_BITS = 0x3FFF0022;
constexpr ViAttr VI_ATTR_ASRL_PARITY = 0x3FFF0023;
constexpr ViAttr VI_ATTR_ASRL_STOP_BITS = 0x3FFF0024;
constexpr ViAttr VI_ATTR_ASRL_FLOW_CNTRL = 0x3FFF0025;
constexpr ViAttr VI_ATTR_RD_BUF_OPER_MODE = 0x3FFF002A;
constexpr ViAttr VI_ATTR_WR_BUF_OPER_MODE = 0x3FFF002D;
constexpr ViAttr VI_ATTR_TERMCHAR_EN = 0x3FFF0038;
constexpr ViAttr VI_ATTR_ASRL_AVAIL_NUM = 0x3FFF00AC;
constexpr ViAttr VI_ATTR_ASRL_END_IN = 0x3FFF00B3;
constexpr ViAttr VI_ATTR_ASRL_END_OUT = 0x3FFF00B4;
constexpr ViAttr VI_ATTR_RM_SESSION = 0x3FFF00C4;
constexpr ViAttr VI_ATTR_INTF_INST_NAME = 0xBFFF00E9;
constexpr ViAttr VI_ATTR_INTF_TYPE = 0x3FFF0171;
constexpr ViAttr VI_ATTR_GPIB_PRIMARY_ADDR = 0x3FFF0172;
constexpr ViAttr VI_ATTR_INTF_NUM = 0x3FFF0176;
constexpr ViAttr VI_ATTR_ASRL_BREAK_LEN = 0x3FFF01BD;

// Attribute values.
constexpr ViUInt16 VI_INTF_GPIB = 1;
constexpr ViUInt16 VI_INTF_ASRL = 4;
constexpr ViUInt16 VI_FLUSH_ON_ACCESS = 1;
constexpr ViUInt16 VI_FLUSH_WHEN_FULL = 2;
constexpr ViUInt16 VI_FLUSH_DISABLE = 3;
constexpr ViUInt16 VI_ASRL_PAR_NONE = 0;
constexpr ViUInt16 VI_ASRL_PAR_ODD = 1;
constexpr ViUInt16 VI_ASRL_PAR_EVEN = 2;
constexpr ViUInt16 VI_ASRL_PAR_MARK = 3;
constexpr ViUInt16 VI_ASRL_PAR_SPACE = 4;
constexpr ViUInt16 VI_ASRL_STOP_ONE = 10;
constexpr ViUInt16 VI_ASRL_STOP_ONE5 = 15;
constexpr ViUInt16 VI_ASRL_STOP_TWO = 20;
constexpr ViUInt16 VI_ASRL_FLOW_NONE = 0;
constexpr ViUInt16 VI_ASRL_FLOW_XON_XOFF = 1;
constexpr ViUInt16 VI_ASRL_FLOW_RTS_CTS = 2;
constexpr ViUInt16 VI_ASRL_FLOW_DTR_DSR = 4;
constexpr ViUInt16 VI_ASRL_END_NONE = 0;
constexpr ViUInt16 VI_ASRL_END_LAST_BIT = 1;
constexpr ViUInt16 VI_ASRL_END_TERMCHAR = 2;
constexpr ViUInt16 VI_ASRL_END_BREAK = 3;
constexpr ViUInt32 VI_TMO_IMMEDIATE = 0;
constexpr ViAccessMode VI_NO_LOCK = 0;

// Buffer masks of viSetBuf and viFlush.
constexpr ViUInt16 VI_READ_BUF = 1;
constexpr ViUInt16 VI_WRITE_BUF = 2;
constexpr ViUInt16 VI_READ_BUF_DISCARD = 4;
constexpr ViUInt16 VI_WRITE_BUF_DISCARD = 8;
constexpr ViUInt16 VI_IO_IN_BUF = 16;
constexpr ViUInt16 VI_IO_OUT_BUF = 32;
constexpr ViUInt16 VI_IO_IN_BUF_DISCARD = 64;
constexpr ViUInt16 VI_IO_OUT_BUF_DISCARD = 128;

// Resource manager and sessions. viOpen accepts "ASRLn[::INSTR]",
// "GPIB[b]::n[::INSTR]" (board 0 when b is left out), in any case; only
// VI_NO_LOCK is supported. Closing a resource manager closes every session
// and find list opened through it.
ViStatus viOpenDefaultRM(ViSession* rm);
ViStatus viOpen(ViSession rm, const std::string& resourceName, ViAccessMode mode, ViUInt32 openTimeout, ViSession* vi);
ViStatus viClose(ViObject object);

// Resources of the table whose canonical names ("ASRL3::INSTR",
// "GPIB0::14::INSTR") match a VISA resource expression: ? any character,
// * and + repeat the item before, [list] and [^list] with ranges, | and (),
// \ quotes the next character; matched without regard to case. desc holds at
// least VI_FIND_BUFLEN characters.
ViStatus viFindRsrc(ViSession rm, const std::string& expression, ViFindList* list, ViUInt32* count, char* desc);
ViStatus viFindNext(ViFindList list, char* desc);

// Attributes. The get overloads refuse (VI_ERROR_INV_PARAMETER) a target
// narrower than the attribute, so no count is ever cut short; the string
// overload writes at most VI_FIND_BUFLEN characters with the terminator.
ViStatus viSetAttribute(ViObject vi, ViAttr attribute, ViAttrState value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViAttrState* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViUInt32* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViInt32* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViUInt16* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViInt16* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, ViUInt8* value);
ViStatus viGetAttribute(ViObject vi, ViAttr attribute, char* value);

// Unformatted I/O. viRead ends on count (VI_SUCCESS_MAX_CNT), on the
// termination character when VI_ATTR_TERMCHAR_EN is set or a serial session's
// VI_ATTR_ASRL_END_IN is VI_ASRL_END_TERMCHAR (VI_SUCCESS_TERM_CHAR), or on
// the timeout (VI_ERROR_TMO with the partial count). viWrite sends a break
// after the bytes when a serial session's VI_ATTR_ASRL_END_OUT is
// VI_ASRL_END_BREAK, and the termination character when it is
// VI_ASRL_END_TERMCHAR. retCount may be null.
ViStatus viRead(ViSession vi, void* buffer, ViUInt32 count, ViUInt32* retCount);
ViStatus viWrite(ViSession vi, const void* buffer, ViUInt32 count, ViUInt32* retCount);
ViStatus viBufRead(ViSession vi, void* buffer, ViUInt32 count, ViUInt32* retCount);
ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);
ViStatus viFlush(ViSession vi, ViUInt16 mask);
// Status byte; bit 0x10 (MAV) while a reply is queued.
ViStatus viReadSTB(ViSession vi, ViUInt16* status);
// GPIB: device clear. Serial: discards what has arrived.
ViStatus viClear(ViSession vi);

// Formatted I/O in the forms the driver uses: write format "%s" (the text is
// sent as it is), read format "%t" (everything up to and including the
// termination character; a longer reply is cut to size - 1 characters and its
// rest discarded). reply is always terminated.
ViStatus viQueryf(ViSession vi, const std::string& writeFormat, const std::string& readFormat, const std::string& text,
                  char* reply, size_t replySize);
ViStatus viScanf(ViSession vi, const std::string& readFormat, char* reply, size_t replySize);

// A text for any status code; desc holds at least VI_FIND_BUFLEN characters.
// Works for any object, also a closed one or VI_NULL.
ViStatus viStatusDesc(ViObject vi, ViStatus status, char* desc);

}  // namespace visa
