// viStatusDesc: the standard texts of the status codes this layer returns.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/visa/visa.h"

namespace visa {
namespace {

// Pairs one status code with its full text, which begins with the code's name.
struct Description {
    ViStatus code;
    const char* text;
};

// The table is searched from front to back, so the first entry with a given code is the one used.
// Codes not listed get a generated text instead.
constexpr Description kDescriptions[] = {
    {VI_SUCCESS, "VI_SUCCESS: Operation completed successfully."},
    {VI_SUCCESS_TERM_CHAR, "VI_SUCCESS_TERM_CHAR: The specified termination character was read."},
    {VI_SUCCESS_MAX_CNT, "VI_SUCCESS_MAX_CNT: The number of bytes read is equal to the input count."},
    {VI_WARN_NULL_OBJECT, "VI_WARN_NULL_OBJECT: The specified object reference is uninitialized."},
    {VI_WARN_UNKNOWN_STATUS,
     "VI_WARN_UNKNOWN_STATUS: The status code passed to the operation could not be interpreted."},
    {VI_ERROR_SYSTEM_ERROR, "VI_ERROR_SYSTEM_ERROR: Unknown system error (miscellaneous error)."},
    {VI_ERROR_INV_OBJECT, "VI_ERROR_INV_OBJECT: The given session or object reference is invalid."},
    {VI_ERROR_INV_EXPR, "VI_ERROR_INV_EXPR: Invalid expression specified for search."},
    {VI_ERROR_RSRC_NFOUND,
     "VI_ERROR_RSRC_NFOUND: Insufficient location information or the requested device or resource is not present in "
     "the system."},
    {VI_ERROR_INV_RSRC_NAME, "VI_ERROR_INV_RSRC_NAME: Invalid resource reference specified. Parsing error."},
    {VI_ERROR_INV_ACC_MODE, "VI_ERROR_INV_ACC_MODE: Invalid access mode."},
    {VI_ERROR_TMO, "VI_ERROR_TMO: Timeout expired before operation completed."},
    {VI_ERROR_NSUP_ATTR,
     "VI_ERROR_NSUP_ATTR: The specified attribute is not defined or supported by the referenced session, event, or "
     "find list."},
    {VI_ERROR_NSUP_ATTR_STATE,
     "VI_ERROR_NSUP_ATTR_STATE: The specified state of the attribute is not valid, or is not supported as defined by "
     "the session, event, or find list."},
    {VI_ERROR_ATTR_READONLY, "VI_ERROR_ATTR_READONLY: The specified attribute is Read Only."},
    {VI_ERROR_INV_SETUP,
     "VI_ERROR_INV_SETUP: Unable to start operation because setup is invalid (due to attributes being set to an "
     "inconsistent state)."},
    {VI_ERROR_INV_MASK, "VI_ERROR_INV_MASK: Invalid buffer mask specified."},
    {VI_ERROR_IO, "VI_ERROR_IO: Could not perform operation because of I/O error."},
    {VI_ERROR_INV_FMT, "VI_ERROR_INV_FMT: A format specifier in the format string is invalid."},
    {VI_ERROR_NSUP_FMT, "VI_ERROR_NSUP_FMT: A format specifier in the format string is not supported."},
    {VI_ERROR_NLISTENERS,
     "VI_ERROR_NLISTENERS: No Listeners condition is detected (both NRFD and NDAC are deasserted)."},
    {VI_ERROR_NSUP_OPER, "VI_ERROR_NSUP_OPER: The given session or object reference does not support this operation."},
    {VI_ERROR_USER_BUF,
     "VI_ERROR_USER_BUF: A specified user buffer is not valid or cannot be accessed for the required size."},
    {VI_ERROR_RSRC_BUSY, "VI_ERROR_RSRC_BUSY: The resource is valid, but VISA cannot currently access it."},
    {VI_ERROR_INV_PARAMETER,
     "VI_ERROR_INV_PARAMETER: The value of some parameter (which parameter is not known) is invalid."},
    {VI_ERROR_NPERMISSION, "VI_ERROR_NPERMISSION: Access to the resource or remote machine is denied."},
};

}  // namespace

// The object argument is not used, so any handle, including a closed one or VI_NULL, gets a text.
// The result is VI_SUCCESS for a listed code and VI_WARN_UNKNOWN_STATUS otherwise. desc must hold
// VI_FIND_BUFLEN characters.
ViStatus viStatusDesc(ViObject, ViStatus status, char* desc) {
    // The output pointer is the only thing checked. Nothing else in the lookup can fail.
    if (!desc) return VI_ERROR_INV_PARAMETER;
    std::string text;
    ViStatus result = VI_SUCCESS;
    auto it = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                           [&](const Description& d) { return d.code == status; });
    if (it != std::end(kDescriptions)) {
        text = it->text;
    } else {
        char hex[16];
        // The code is printed as its unsigned 32-bit pattern: eight upper-case hex digits with
        // leading zeros. A status of -1 gives "Unknown status code 0xFFFFFFFF.". Sixteen bytes are
        // enough for the digits and the terminator.
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(status));
        text = std::string("Unknown status code 0x") + hex + ".";
        // This is a positive warning code, so a caller that treats only negative statuses as
        // failures still gets the text and can see the code was not recognized.
        result = VI_WARN_UNKNOWN_STATUS;
    }
    // Texts longer than 255 characters are cut so the terminator always fits in VI_FIND_BUFLEN
    // bytes. memcpy copies only the counted bytes, and the terminator is then written by hand.
    size_t n = std::min(text.size(), VI_FIND_BUFLEN - 1);
    std::memcpy(desc, text.data(), n);
    desc[n] = '\0';
    return result;
}

}  // namespace visa
