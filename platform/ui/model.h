#pragma once
// Inside the model: one lock over all panels and menu bars. Every operation
// takes it through a Txn, and callbacks and host calls run only after the Txn
// has ended, so a callback may call any operation and a worker thread never
// waits on a UI thread that waits on it.
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ui/model_types.h"
#include "platform/ui/resources.h"
#include "platform/ui/status.h"
#include "platform/ui/view.h"

namespace ui::detail {

struct Model {
    std::mutex mutex;
    std::map<int, Panel> panels;
    std::map<int, MenuBar> menuBars;
    std::vector<int> popups;
    int nextHandle = 1000;  // panels and menu bars share it: never like a resource id
    int nextPlot = 1;
    int activePanel = 0;
    std::vector<Change> changes;
    std::function<void()> notifier;
    bool notifyPending = false;
};

Model& model();

class Txn {
public:
    Txn();
    ~Txn();
    Txn(const Txn&) = delete;
    Txn& operator=(const Txn&) = delete;

    Model& m;
    Panel* panel(int handle);
    // status gets UIE_BAD_HANDLE or UIE_NO_SUCH_CONTROL when null.
    Control* control(int panel, int ctrl, int& status);
    MenuBar* menuBar(int handle);
    // Null when the bar has no item with that id.
    static MenuItem* menuItem(MenuBar& bar, int id);
    void changed(ChangeKind kind, int handle, int control = 0);

private:
    std::unique_lock<std::mutex> lock_;
};

// Builds a menu bar in the model and returns its handle.
int addMenuBar(Txn& t, const std::string& file, const MenuBarResource& r, int panel);

bool isList(CtrlKind k);     // ring, list box, checklist
bool isNumeric(CtrlKind k);  // numeric, toggle, switch, LED, slider
bool hasStringValue(const Control& c);
inline bool isGraph(CtrlKind k) { return k == CtrlKind::Graph; }

// The change to announce after an operation that succeeded, when it changes
// what a front end shows.
inline std::optional<ChangeKind> changeIf(bool changes, ChangeKind kind) {
    return changes ? std::optional<ChangeKind>(kind) : std::nullopt;
}

// Every operation on a control of one kind: under one Txn, fn(t, control)
// runs when accepts(control.kind), and its change is announced when fn
// succeeded (returned 0 or more).
template <class Accepts, class Fn>
int withControlOfKind(int panel, int control, Accepts accepts, std::optional<ChangeKind> change, Fn fn) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    if (!accepts(c->kind)) return UIE_WRONG_KIND;
    status = fn(t, *c);
    if (change && status >= 0) t.changed(*change, panel, control);
    return status;
}

}  // namespace ui::detail
