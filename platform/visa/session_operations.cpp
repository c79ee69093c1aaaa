// The session operations of visa.h: attributes and unformatted I/O.
#include <algorithm>
#include <cstring>

#include "platform/visa/object_table.h"
#include "platform/visa/visa.h"

namespace visa {
namespace {

// Shared body of the integer viGetAttribute overloads. It asks the session for the value and its
// width in bits, and refuses a narrower target. For example, a 32-bit attribute read into a
// ViUInt16 gives VI_ERROR_INV_PARAMETER, because 16 < 32.
template <typename T>
ViStatus getInteger(ViObject vi, ViAttr attribute, T* out) {
    if (!out) return VI_ERROR_INV_PARAMETER;
    Session* s = sessionOf(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    ViAttrState v = 0;
    int bits = 0;
    ViStatus st = s->getAttribute(attribute, v, bits, nullptr);
    // An error returns before *out is touched. Any non-negative status is handed back as it came,
    // after the store.
    if (st < 0) return st;
    if (static_cast<int>(sizeof(T) * 8) < bits) return VI_ERROR_INV_PARAMETER;
    *out = static_cast<T>(v);
    return st;
}

}  // namespace

ViStatus viSetAttribute(ViObject vi, ViAttr attribute, ViAttrState value) {
    auto s = findSession(vi);
    return s ? s->setAttribute(attribute, value) : VI_ERROR_INV_OBJECT;
}

ViStatus viGetAttribute(ViObject vi, ViAttr a, ViAttrState* v) { return getInteger(vi, a, v); }
ViStatus viGetAttribute(ViObject vi, ViAttr a, ViUInt32* v) { return getInteger(vi, a, v); }
ViStatus viGetAttribute(ViObject vi, ViAttr a, ViInt32* v) { return getInteger(vi, a, v); }
ViStatus viGetAttribute(ViObject vi, ViAttr a, ViUInt16* v) { return getInteger(vi, a, v); }
ViStatus viGetAttribute(ViObject vi, ViAttr a, ViInt16* v) { return getInteger(vi, a, v); }
ViStatus viGetAttribute(ViObject vi, ViAttr a, ViUInt8* v) { return getInteger(vi, a, v); }

ViStatus viGetAttribute(ViObject vi, ViAttr attribute, char* value) {
    if (!value) return VI_ERROR_INV_PARAMETER;
    auto s = findSession(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    ViAttrState unused = 0;
    int bits = 0;
    std::string text;
    ViStatus st = s->getAttribute(attribute, unused, bits, &text);
    if (st < 0) return st;
    // The session is asked before this check, so an error from the session comes back in
    // preference to this one. Only the instance name is handed out as text.
    if (attribute != VI_ATTR_INTF_INST_NAME) return VI_ERROR_INV_PARAMETER;
    // At most 255 characters plus the terminator are written, which is the VI_FIND_BUFLEN the
    // caller's buffer must hold. Longer text is cut.
    size_t n = std::min(text.size(), VI_FIND_BUFLEN - 1);
    std::memcpy(value, text.data(), n);
    value[n] = '\0';
    return st;
}

ViStatus viRead(ViSession vi, void* buffer, ViUInt32 count, ViUInt32* retCount) {
    // The count is cleared before any check, so every failure reports zero bytes moved.
    if (retCount) *retCount = 0;
    Session* s = sessionOf(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    // A null buffer is accepted only with a count of zero.
    if (!buffer && count) return VI_ERROR_USER_BUF;
    return s->read(static_cast<char*>(buffer), count, retCount);
}

ViStatus viBufRead(ViSession vi, void* buffer, ViUInt32 count, ViUInt32* retCount) {
    return viRead(vi, buffer, count, retCount);
}

ViStatus viWrite(ViSession vi, const void* buffer, ViUInt32 count, ViUInt32* retCount) {
    if (retCount) *retCount = 0;
    Session* s = sessionOf(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    if (!buffer && count) return VI_ERROR_USER_BUF;
    return s->write(static_cast<const char*>(buffer), count, retCount);
}

// The size argument is ignored. Only the handle and the mask are checked.
ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32) {
    if (!findSession(vi)) return VI_ERROR_INV_OBJECT;
    constexpr ViUInt16 known = VI_READ_BUF | VI_WRITE_BUF | VI_IO_IN_BUF | VI_IO_OUT_BUF;
    // A zero mask, or any bit outside the four buffer masks, is refused. The discard masks are
    // accepted only by viFlush.
    if (mask == 0 || (mask & ~known)) return VI_ERROR_INV_MASK;
    // Buffers grow as needed; the size asked for is accepted as it is.
    return VI_SUCCESS;
}

ViStatus viFlush(ViSession vi, ViUInt16 mask) {
    auto s = findSession(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    // Only the eight low-byte masks may appear. A zero mask passes through to the session.
    if (mask & 0xFF00) return VI_ERROR_INV_MASK;
    return s->flush(mask);
}

ViStatus viReadSTB(ViSession vi, ViUInt16* status) {
    // The pointer is checked before the handle, so a null status gives VI_ERROR_INV_PARAMETER even
    // for an unknown session.
    if (!status) return VI_ERROR_INV_PARAMETER;
    auto s = findSession(vi);
    return s ? s->readStatusByte(*status) : VI_ERROR_INV_OBJECT;
}

ViStatus viClear(ViSession vi) {
    auto s = findSession(vi);
    return s ? s->clear() : VI_ERROR_INV_OBJECT;
}

}  // namespace visa
