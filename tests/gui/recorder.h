/*
 * Gathers what the gallery's control, panel and menu callbacks receive once install has registered
 * them under their fixed names. One mutex guards both lists, so callbacks can append while a test
 * reads. Events accumulate until clear, and eventsOf and first search them by control number.
 */
#pragma once
// Records the events the gallery's callbacks receive.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/ui/events.h"

namespace guitest {

struct Event {
    int control = 0, event = 0, data1 = 0, data2 = 0;
};

struct Recorder {
    std::mutex mutex;
    std::vector<Event> events;
    std::vector<int> menuItems;
    // Decides a callback's result (a list's veto); 0 when unset.
    std::function<int(const Event&)> result;
    // Runs inside the callback, after recording.
    std::function<void(const Event&)> action;

    void install() {
        ui::CtrlCallback cb = [this](int, int control, int event, void*, int d1, int d2) {
            Event e{control, event, d1, d2};
            {
                std::lock_guard lock(mutex);
                events.push_back(e);
            }
            // The lock is already released here, so action may itself call eventsOf, first or
            // clear without deadlocking on the non-recursive mutex.
            if (action) action(e);
            return result ? result(e) : 0;
        };
        for (const char* name : {"cb", "listCb", "graphCb", "timerCb"}) ui::registerCallback(name, cb);
        ui::registerPanelCallback("panelCb", [this](int, int event, void*, int, int) {
            std::lock_guard lock(mutex);
            // Panel events are stored with control 0 and no data, so they show up in eventsOf(0).
            events.push_back({0, event});
            return 0;
        });
        ui::registerMenuCallback("menuCb", [this](int, int item, void*, int) {
            std::lock_guard lock(mutex);
            menuItems.push_back(item);
        });
    }
    // The control's events, focus changes left out.
    std::vector<int> eventsOf(int control) {
        std::lock_guard lock(mutex);
        std::vector<int> out;
        for (const auto& e : events)
            if (e.control == control && e.event != ui::EVENT_GOT_FOCUS && e.event != ui::EVENT_LOST_FOCUS)
                out.push_back(e.event);
        return out;
    }
    Event first(int control, int event) {
        std::lock_guard lock(mutex);
        for (const auto& e : events)
            if (e.control == control && e.event == event) return e;
        // No match yields an all-zero Event.
        return {};
    }
    void clear() {
        std::lock_guard lock(mutex);
        events.clear();
        menuItems.clear();
    }
};

}  // namespace guitest
