/*
 * Keeps one process-wide table from handles to resource managers, sessions and find lists, guarded
 * by one mutex. A manager is an entry with neither a session nor a list. Sessions and find lists
 * can only be added under an existing manager and are recorded among its children, so removing a
 * manager removes them too. Handles come from a counter and are never reused, which lets each
 * thread cache the session it found last. Removed sessions are closed only after the lock is
 * released.
 */
#include "platform/visa/object_table.h"

#include <map>
#include <mutex>
#include <set>

namespace visa {
namespace {

struct Entry {
    ViSession owner = VI_NULL;  // the manager of a session or find list
    std::shared_ptr<Session> session;
    std::shared_ptr<FindList> list;
    std::set<ViObject> children;  // of a manager
};

std::mutex tableMutex;
std::map<ViObject, Entry>& table() {
    static std::map<ViObject, Entry> t;
    return t;
}
// Read and bumped only under tableMutex.
ViObject nextHandle = 0x1001;

ViObject add(ViSession owner, Entry e) {
    std::lock_guard<std::mutex> lock(tableMutex);
    auto rm = table().find(owner);
    // An owner that is unknown, or is itself a session or find list, is refused with VI_NULL
    // before any handle is used up.
    if (owner != VI_NULL && (rm == table().end() || rm->second.session || rm->second.list)) return VI_NULL;
    ViObject h = nextHandle++;
    e.owner = owner;
    table()[h] = std::move(e);
    if (owner != VI_NULL) table()[owner].children.insert(h);
    return h;
}

}  // namespace

ViObject addResourceManager() { return add(VI_NULL, Entry{}); }

ViObject addSession(ViSession rm, std::shared_ptr<Session> session) {
    Entry e;
    e.session = std::move(session);
    return add(rm, std::move(e));
}

ViObject addFindList(ViSession rm, std::shared_ptr<FindList> list) {
    Entry e;
    e.list = std::move(list);
    return add(rm, std::move(e));
}

bool isResourceManager(ViObject object) {
    std::lock_guard<std::mutex> lock(tableMutex);
    auto it = table().find(object);
    return it != table().end() && !it->second.session && !it->second.list;
}

namespace {

// The session each thread found last. Handles are never reused, so a hit is
// the same session; one closed since is looked up in the table again.
struct LastFound {
    ViObject handle = VI_NULL;
    std::shared_ptr<Session> session;
};
thread_local LastFound lastFound;

}  // namespace

Session* sessionOf(ViObject object) {
    LastFound& last = lastFound;
    // The cached session is used only while it is not closed. A closed one falls through to the
    // table, where a removed handle is no longer found.
    if (object != VI_NULL && object == last.handle && !last.session->isClosed()) return last.session.get();
    std::shared_ptr<Session> found;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto it = table().find(object);
        if (it != table().end()) found = it->second.session;
    }
    // A miss clears the cache, so the thread keeps no reference to a session that has gone.
    last.handle = found ? object : VI_NULL;
    last.session = std::move(found);
    return last.session.get();
}

// Returns the shared pointer that sessionOf has just cached on this thread; a manager or find-list
// handle gives nullptr.
std::shared_ptr<Session> findSession(ViObject object) { return sessionOf(object) ? lastFound.session : nullptr; }

std::shared_ptr<FindList> findList(ViObject object) {
    std::lock_guard<std::mutex> lock(tableMutex);
    auto it = table().find(object);
    return it == table().end() ? nullptr : it->second.list;
}

bool removeObject(ViObject object) {
    std::vector<std::shared_ptr<Session>> closing;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto it = table().find(object);
        if (it == table().end()) return false;
        // The entry is moved out before the erase, so its session and children stay reachable
        // afterwards.
        Entry e = std::move(it->second);
        table().erase(it);
        if (e.session) closing.push_back(e.session);
        if (e.owner != VI_NULL) {
            auto rm = table().find(e.owner);
            if (rm != table().end()) rm->second.children.erase(object);
        }
        // Only managers have children, and add refuses children under a session or list, so one
        // level of removal is enough.
        for (ViObject child : e.children) {
            auto c = table().find(child);
            if (c == table().end()) continue;
            if (c->second.session) closing.push_back(c->second.session);
            table().erase(c);
        }
    }
    // Outside the table's lock: a close waits for the session's running operation.
    for (auto& s : closing) s->close();
    return true;
}

}  // namespace visa
