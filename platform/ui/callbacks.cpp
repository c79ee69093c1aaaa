/*
 * Maps callback names to control, panel and menu functions in one registry guarded by a single
 * mutex. Controls, panels and menu items store only a name, which the find functions resolve to a
 * callable when needed.
 */
#include <map>
#include <mutex>

#include "platform/ui/events.h"

namespace ui {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, CtrlCallback> ctrl;
    std::map<std::string, PanelCallback> panel;
    std::map<std::string, MenuCallback> menu;
};

Registry& registry() {
    static Registry* r = new Registry;  // never destroyed, like the model
    return *r;
}

template <class Map, class Fn>
void put(Map& map, const std::string& name, Fn fn) {
    std::lock_guard lock(registry().mutex);
    // Registering a name that already exists replaces the earlier function.
    map[name] = std::move(fn);
}

template <class Map>
typename Map::mapped_type get(Map& map, const std::string& name) {
    // An empty name returns an empty function without taking the lock, so an item with no callback
    // name resolves to nothing.
    if (name.empty()) return {};
    std::lock_guard lock(registry().mutex);
    auto it = map.find(name);
    // Returned by value, so the caller holds its own function object after the lock is released.
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void registerCallback(const std::string& name, CtrlCallback fn) { put(registry().ctrl, name, std::move(fn)); }
void registerPanelCallback(const std::string& name, PanelCallback fn) { put(registry().panel, name, std::move(fn)); }
void registerMenuCallback(const std::string& name, MenuCallback fn) { put(registry().menu, name, std::move(fn)); }

void unregisterCallbacks() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.ctrl.clear();
    r.panel.clear();
    r.menu.clear();
}

CtrlCallback findCallback(const std::string& name) { return get(registry().ctrl, name); }
PanelCallback findPanelCallback(const std::string& name) { return get(registry().panel, name); }
MenuCallback findMenuCallback(const std::string& name) { return get(registry().menu, name); }

}  // namespace ui
