#pragma once
// Small session helpers shared by the driver's operations.
#include <string>
#include <string_view>

#include "driver/rvtx.h"

namespace rvtx {

// VI_ATTR_INTF_TYPE into type; the VISA status.
ViStatus interfaceType(ViSession vi, ViUInt16& type);
// The session timeout in seconds (unsigned 32-bit milliseconds), or -1 on failure.
double sessionTimeoutSeconds(ViSession vi);
// Writes the text; a short write without a VISA failure gives kNoReply.
ViStatus writeAll(ViSession vi, std::string_view text);
// The pause of a waiting loop after a look that found nothing.
void pausePoll();

// Opens the default resource manager and the resource in it; on failure
// closes the manager again and leaves *vi VI_NULL.
ViStatus openResource(const std::string& resource, ViSession& rm, ViSession* vi);

// Sets the attributes in order; the first failure's status, else the last one's.
struct Steps {
    ViSession vi;
    ViStatus status = visa::VI_SUCCESS;
    Steps& set(visa::ViAttr attribute, visa::ViAttrState value) {
        if (status >= 0) status = visa::viSetAttribute(vi, attribute, value);
        return *this;
    }
    Steps& buffer(ViUInt16 mask, ViUInt32 size) {
        if (status >= 0) status = visa::viSetBuf(vi, mask, size);
        return *this;
    }
};

}  // namespace rvtx
