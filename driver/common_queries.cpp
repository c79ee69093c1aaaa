// ASCII quantity queries and the IEEE 488.2 common queries.
#include <cstring>
#include <string>

#include "driver/link.h"
#include "driver/reply_scan.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"

namespace rvtx {

using namespace visa;

namespace {

constexpr ViInt16 kNamesPerLine = 20;

// Writes a query and waits for its reply within the session timeout.
ViStatus ask(ViSession vi, const std::string& query) {
    // The reply wait uses the session timeout converted back to milliseconds, so a 20000 ms
    // timeout gives a 20000 ms wait. A failed write or wait is returned, so the caller reads only
    // after a non-negative status.
    ViStatus status = writeAll(vi, query);
    if (status < 0) return status;
    return RVTX_waitMAV(vi, sessionTimeoutSeconds(vi) * 1000.0);
}

// "*IDN?" and one of its four comma fields.
ViStatus identityField(ViSession vi, size_t index, std::string& field) {
    // With four fields, everything after the third comma lands in the last field. Per IEEE 488.2
    // the fields are manufacturer, model, serial number and firmware, so callers take index 1 for
    // the model and 3 for the revision.
    ViStatus status = ask(vi, "*IDN?\n");
    if (status < 0) return status;
    std::string reply;
    if ((status = readReply(vi, reply)) < 0) return status;
    auto f = commaField(reply, index, 4);
    if (!f) return kCannotInterpretReply;
    field = *f;
    return status;
}

// "*ESR?" after a wait of up to 500 ms; the scanned register.
ViStatus eventStatus(ViSession vi, ViInt16& esr) {
    ViStatus status = writeAll(vi, "*ESR?\n");
    if (status < 0) return status;
    // The wait's result is ignored: the read follows even when no message arrived within 500 ms.
    RVTX_waitMAV(vi, 500);
    std::string reply;
    if ((status = readReply(vi, reply)) < 0) return status;
    auto v = scanInt16(reply);
    if (!v) return kCannotInterpretReply;
    esr = *v;
    return status;
}

}  // namespace

ViStatus RVTX_readMeasurement(ViSession vi, ViInt16 index, double* value) {
    // The index is checked before the table lookup; a bad one is reported as parameter 2. Before
    // vukRVTX_setup_arrays has run, every entry is null and the query sent is a bare line feed.
    if (RVTX_invalidViInt16Range(index, 0, kQueryNameCount - 1)) return invalidParameter(2);
    const char* name = queryNames[static_cast<size_t>(index)];
    ViStatus status = ask(vi, std::string(name ? name : "") + "\n");
    if (status < 0) return status;
    std::string reply;
    if ((status = readReply(vi, reply)) < 0) return status;
    auto v = scanDouble(reply);
    // A reply that does not scan as a number leaves *value untouched.
    if (!v) return kCannotInterpretReply;
    *value = *v;
    return status;
}

ViStatus RVTX_read_vals(ViSession vi, const ViInt16* indexes, ViInt16 count, char* result, size_t resultSize) {
    // A zero size returns before result is touched; from here on result is at least an empty
    // string.
    if (resultSize == 0) return kNoReply;
    result[0] = '\0';
    // All indexes are checked before anything is sent, so one bad index sends nothing. A count of
    // zero or less gives success with an empty result.
    for (ViInt16 i = 0; i < count; ++i)
        if (RVTX_invalidViInt16Range(indexes[i], 0, kQueryNameCount - 1)) return invalidParameter(2);
    size_t used = 0;
    ViStatus status = VI_SUCCESS;
    // Each pass sends one line of up to kNamesPerLine names joined by ';'. For example, 45 indexes
    // go out as lines of 20, 20 and 5 names.
    for (ViInt16 first = 0; first < count; first = static_cast<ViInt16>(first + kNamesPerLine)) {
        std::string line;
        for (ViInt16 i = first; i < count && i < first + kNamesPerLine; ++i) {
            if (i > first) line += ';';
            const char* name = queryNames[static_cast<size_t>(indexes[i])];
            line += name ? name : "";
        }
        if ((status = ask(vi, line + "\n")) < 0) return status;
        char reply[4096];
        ViUInt32 got = 0;
        // This is a raw read of up to 4096 bytes, so each line's reply is appended as received,
        // terminator included.
        if ((status = viRead(vi, reply, sizeof reply, &got)) < 0) return status;
        // need counts the ';' that joins every part but the first; the +1 below is the terminator.
        // For example, used 10, got 30 and first 20 need 10+31+1 = 42 bytes of resultSize.
        size_t need = got + (first > 0 ? 1 : 0);
        // On overflow the earlier parts stay in result, terminated, and nothing more is sent.
        if (used + need + 1 > resultSize) return kNoReply;
        if (first > 0) result[used++] = ';';
        std::memcpy(result + used, reply, got);
        used += got;
        result[used] = '\0';
    }
    return status;
}

ViStatus RVTX_string_to_array(const char* text, ViInt16 count, double* values) {
    const char* p = text;
    for (ViInt16 i = 0; i < count; ++i) {
        // Fields end at ';'. If the text runs out before count fields, the rest are empty and fail
        // the scan, so kNotANumber returns with values filled only up to that field.
        const char* end = std::strchr(p, ';');
        if (!end) end = p + std::strlen(p);
        std::string field(p, end);
        static const char kMissing[4] = {'\xFF', '\xFF', '\xFF', '\x7F'};  // 0x7FFFFFFF, little-endian
        // A field that begins with these marker bytes is stored as 0.0 instead of being scanned.
        if (field.size() >= 4 && std::memcmp(field.data(), kMissing, 4) == 0) {
            values[i] = 0.0;
        } else if (auto v = scanDouble(field)) {
            values[i] = *v;
        } else {
            return kNotANumber;
        }
        // At the end of the text p stays on the terminator, so any further field reads as empty.
        p = *end ? end + 1 : end;
    }
    return VI_SUCCESS;
}

ViStatus RVTX_writeCmdwithOPCwaitB(ViSession vi, std::string_view command) {
    ViStatus status = writeAll(vi, command);
    if (status < 0) return status;
    char answer = 0;
    ViUInt32 got = 0;
    // Success comes only from exactly one byte '1' within the session timeout; any other byte, or
    // none, gives kNoReply.
    status = readBinaryReplyWithin(vi, 1, &answer, &got, sessionTimeoutSeconds(vi));
    if (status < 0) return status;
    return (got == 1 && answer == '1') ? VI_SUCCESS : kNoReply;
}

ViStatus RVTX_reset(ViSession) { return VI_SUCCESS; }

ViStatus RVTX_selfTest(ViSession vi, ViInt16* result) {
    // Per IEEE 488.2, a *TST? result of 0 means the self-test found no error.
    ViStatus status = ask(vi, "*TST?\n");
    if (status < 0) return status;
    std::string reply;
    if ((status = readReply(vi, reply)) < 0) return status;
    auto v = scanInt16(reply);
    if (!v) return kCannotInterpretReply;
    *result = *v;
    return status;
}

ViStatus RVTX_revisionQuery(ViSession vi, std::string& driverRevision, std::string& instrumentRevision) {
    ViStatus status = identityField(vi, 3, instrumentRevision);
    // driverRevision is set only when the identity query succeeded.
    if (status >= 0) driverRevision = kDriverRevision;
    return status;
}

ViStatus RVTX_InstrumentQuery(ViSession vi, std::string& model) { return identityField(vi, 1, model); }

ViStatus RVTX_waitEvMAV(ViSession vi, double milliseconds) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    // Serial sessions, and any interface other than GPIB, return success without polling.
    if (type == VI_INTF_ASRL) {
        ViUInt32 waiting = 0;
        viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting);
        return VI_SUCCESS;
    }
    if (type != VI_INTF_GPIB) return VI_SUCCESS;
    const double start = clk::Timer();
    for (;;) {
        ViUInt16 stb = 0;
        RVTX_poll(vi, &stb);
        // 0x10 is the IEEE 488.2 message-available bit of the status byte. The poll's status is
        // ignored; a failed poll leaves stb at 0, so the loop runs on until the time is up.
        if (stb & 0x10) return VI_SUCCESS;
        // The milliseconds are converted to seconds because the timer difference is compared in
        // seconds.
        if (clk::Timer() - start >= milliseconds / 1000.0) return kNoReply;
        pausePoll();
    }
}

ViStatus RVTX_checkInstrStatus(ViSession vi) {
    ViInt16 esr = 0;
    ViStatus status = eventStatus(vi, esr);
    if (status < 0) return status;
    // 0x3C covers ESR bits 2 to 5: query, device-dependent, execution and command errors.
    // Operation complete (bit 0) and the other bits do not count as errors.
    return (esr & 0x3C) ? kInstrumentError : VI_SUCCESS;
}

ViStatus RVTX_waitOpc(ViSession vi, double seconds) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    // Serial sessions return at once, without sending *OPC.
    if (type == VI_INTF_ASRL) return VI_SUCCESS;
    if ((status = writeAll(vi, "*OPC\n")) < 0) return status;
    const double start = clk::Timer();
    for (;;) {
        ViUInt16 stb = 0;
        RVTX_poll(vi, &stb);
        // After *ESE 1 (see RVTX_defaultInstrSetup), completion sets ESR bit 0, which raises the
        // summary bit 0x20 in the status byte. The test is true for any status byte with bit 5, 6
        // or 7 set.
        if (stb >= 0x20) return VI_SUCCESS;
        if (clk::Timer() - start >= seconds) return kNoReply;
        pausePoll();
    }
}

ViStatus RVTX_clearOpc(ViSession vi) {
    ViStatus status = writeAll(vi, "*ESR?\n");
    if (status < 0) return status;
    // Reading ESR clears it (IEEE 488.2), which removes the completion bit left by *OPC; the reply
    // itself is discarded.
    RVTX_waitMAV(vi, 500);
    char scratch[4096];
    ViUInt32 got = 0;
    status = viRead(vi, scratch, sizeof scratch, &got);
    return status < 0 ? status : VI_SUCCESS;
}

ViInt16 RVTX_fileOnDisk(const std::string& path) {
    // The result is 1 exactly when a read-only open succeeds; the handle is released at once.
    int h = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (h < 0) return 0;
    fileio::ReleaseFile(h);
    return 1;
}

ViStatus RVTX_defaultInstrSetup(ViSession vi) {
    // *CLS clears the status registers, *ESE 1 routes only operation-complete into the summary
    // bit, and *SRE 0 disables service requests.
    ViStatus status = writeAll(vi, "*CLS;*ESE 1;*SRE 0\n");
    if (status < 0) return status;
    // Waiting and then clearing leaves the ESR empty, so the next RVTX_waitOpc cannot see a stale
    // completion.
    if ((status = RVTX_waitOpc(vi, 1.0)) < 0) return status;
    if ((status = RVTX_clearOpc(vi)) < 0) return status;
    return VI_SUCCESS;
}

void RVTX_Set_I_Range() {
    // The current ranges of the analyzer; the table is not used further.
    [[maybe_unused]] static constexpr double ranges[] = {0.15, 0.3, 0.6, 1.2, 2.5, 5, 10, 20};
}

}  // namespace rvtx
