// viQueryf and viScanf in the forms the driver uses.
#include <algorithm>
#include <cstring>

#include "platform/visa/object_table.h"
#include "platform/visa/visa.h"

namespace visa {
namespace {

// "%t": up to and including the termination character; what does not fit
// is read and dropped so the next reply starts clean.
ViStatus readToTermination(Session& s, char* reply, size_t replySize) {
    size_t kept = 0;
    char scratch[4096];
    for (;;) {
        ViUInt32 n = 0;
        ViStatus st = s.read(scratch, sizeof scratch, &n, true);
        size_t take = std::min<size_t>(n, replySize - 1 - kept);
        std::memcpy(reply + kept, scratch, take);
        kept += take;
        reply[kept] = '\0';
        if (st != VI_SUCCESS_MAX_CNT) return st < 0 ? st : VI_SUCCESS;
    }
}

}  // namespace

ViStatus viQueryf(ViSession vi, const std::string& writeFormat, const std::string& readFormat, const std::string& text,
                  char* reply, size_t replySize) {
    if (!reply || replySize == 0) return VI_ERROR_USER_BUF;
    reply[0] = '\0';
    auto s = findSession(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    if (writeFormat != "%s" || readFormat != "%t") return VI_ERROR_NSUP_FMT;
    ViUInt32 written = 0;
    ViStatus st = s->write(text.data(), static_cast<ViUInt32>(text.size()), &written);
    if (st < 0) return st;
    return readToTermination(*s, reply, replySize);
}

ViStatus viScanf(ViSession vi, const std::string& readFormat, char* reply, size_t replySize) {
    if (!reply || replySize == 0) return VI_ERROR_USER_BUF;
    reply[0] = '\0';
    auto s = findSession(vi);
    if (!s) return VI_ERROR_INV_OBJECT;
    if (readFormat != "%t") return VI_ERROR_NSUP_FMT;
    return readToTermination(*s, reply, replySize);
}

}  // namespace visa
