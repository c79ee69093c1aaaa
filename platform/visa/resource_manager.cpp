// viOpenDefaultRM, viOpen, viClose, viFindRsrc, viFindNext.
#include <algorithm>
#include <cstring>

#include "platform/visa/object_table.h"
#include "platform/visa/resource_expression.h"
#include "platform/visa/resource_table.h"
#include "platform/visa/visa.h"

namespace visa {
namespace {

// Copies at most VI_FIND_BUFLEN - 1 bytes and always writes the terminator, so a longer name is
// cut short; a null desc is skipped.
void copyName(const std::string& name, char* desc) {
    if (!desc) return;
    size_t n = std::min(name.size(), VI_FIND_BUFLEN - 1);
    std::memcpy(desc, name.data(), n);
    desc[n] = '\0';
}

// Serial ports first, by number; then GPIB by board and address.
bool searchOrder(const ResourceName& a, const ResourceName& b) {
    // The tuple comparison puts every ASRL name (key 0) before any GPIB name (key 1). For example,
    // ASRL2 < GPIB0::5 < GPIB0::14 < GPIB1::3. Serial names keep primaryAddress 0, so their board
    // alone orders them.
    auto key = [](const ResourceName& r) {
        return std::tuple(r.interfaceType == VI_INTF_ASRL ? 0 : 1, r.board, r.primaryAddress);
    };
    return key(a) < key(b);
}

}  // namespace

ViStatus viOpenDefaultRM(ViSession* rm) {
    if (!rm) return VI_ERROR_INV_PARAMETER;
    *rm = addResourceManager();
    return VI_SUCCESS;
}

ViStatus viOpen(ViSession rm, const std::string& resourceName, ViAccessMode mode, ViUInt32, ViSession* vi) {
    if (!vi) return VI_ERROR_INV_PARAMETER;
    *vi = VI_NULL;
    if (!isResourceManager(rm)) return VI_ERROR_INV_OBJECT;
    // Only VI_NO_LOCK is accepted, and the open-timeout argument is ignored.
    if (mode != VI_NO_LOCK) return VI_ERROR_INV_ACC_MODE;
    auto name = parseResourceName(resourceName);
    if (!name) return VI_ERROR_INV_RSRC_NAME;
    ViStatus status = VI_SUCCESS;
    auto transport = openResourceTransport(*name, &status);
    // openResourceTransport has already put the failure into status.
    if (!transport) return status;
    ViSession handle = addSession(rm, std::make_shared<Session>(*name, std::move(transport), rm));
    if (handle == VI_NULL) return VI_ERROR_INV_OBJECT;
    *vi = handle;
    return VI_SUCCESS;
}

ViStatus viClose(ViObject object) {
    if (object == VI_NULL) return VI_WARN_NULL_OBJECT;
    return removeObject(object) ? VI_SUCCESS : VI_ERROR_INV_OBJECT;
}

ViStatus viFindRsrc(ViSession rm, const std::string& expression, ViFindList* list, ViUInt32* count, char* desc) {
    if (list) *list = VI_NULL;
    if (count) *count = 0;
    if (!isResourceManager(rm)) return VI_ERROR_INV_OBJECT;
    auto matcher = ResourceExpression::compile(expression);
    if (!matcher) return VI_ERROR_INV_EXPR;
    std::vector<ResourceName> found;
    for (const auto& e : resourceTable())
        if (e.kind != ResourceEntry::Kind::Refused && matcher->matches(e.name.canonical())) found.push_back(e.name);
    if (found.empty()) return VI_ERROR_RSRC_NFOUND;
    std::sort(found.begin(), found.end(), searchOrder);
    auto result = std::make_shared<FindList>();
    for (const auto& n : found) result->names.push_back(n.canonical());
    // The first name goes out at once and next starts at 1, so the first viFindNext returns the
    // second name.
    copyName(result->names[0], desc);
    result->next = 1;
    if (count) *count = static_cast<ViUInt32>(result->names.size());
    ViFindList handle = addFindList(rm, result);
    if (list) *list = handle;
    return VI_SUCCESS;
}

ViStatus viFindNext(ViFindList list, char* desc) {
    auto l = findList(list);
    if (!l) return VI_ERROR_INV_OBJECT;
    // Once every name has been handed out, each later call reports VI_ERROR_RSRC_NFOUND.
    if (l->next >= l->names.size()) return VI_ERROR_RSRC_NFOUND;
    copyName(l->names[l->next++], desc);
    return VI_SUCCESS;
}

}  // namespace visa
