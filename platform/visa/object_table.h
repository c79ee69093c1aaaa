#pragma once
// The objects behind the handles: resource managers, sessions and find lists.
// Handles are never reused, so a stale one can only ever be refused.
#include <memory>
#include <string>
#include <vector>

#include "platform/visa/session.h"
#include "platform/visa/visa.h"

namespace visa {

struct FindList {
    std::vector<std::string> names;
    size_t next = 0;
};

ViObject addResourceManager();
ViObject addSession(ViSession rm, std::shared_ptr<Session> session);
ViObject addFindList(ViSession rm, std::shared_ptr<FindList> list);

bool isResourceManager(ViObject object);
std::shared_ptr<Session> findSession(ViObject object);
// The same for one operation of the calling thread, without a lock or a
// reference count when it is the session the thread found last (every read
// of a reply looks its session up, often a byte at a time). The pointer stays
// valid until the thread looks up another handle.
Session* sessionOf(ViObject object);
std::shared_ptr<FindList> findList(ViObject object);

// Removes the object (a manager with everything opened through it) and closes
// its sessions; false when the handle is unknown.
bool removeObject(ViObject object);

}  // namespace visa
