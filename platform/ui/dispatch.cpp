/*
 * Invokes the callback named on a control, panel or menu item. The name and any callback data are
 * read inside a short block holding a Txn, and the function is called only after that block
 * closes. fireCtrlEvent wraps the control case and reduces it to the callback's result.
 */
#include "platform/ui/dispatch.h"

#include "platform/ui/events.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

int CallCtrlCallback(int panel, int control, int event, int eventData1, int eventData2, int* result) {
    CtrlCallback fn;
    void* data = nullptr;
    {
        detail::Txn t;
        int status;
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        fn = findCallback(c->callback);
        data = c->callbackData;
    }
    // A missing or unregistered callback is not an error; the result is then 0.
    int r = fn ? fn(panel, control, event, data, eventData1, eventData2) : 0;
    if (result) *result = r;
    return UIE_NO_ERROR;
}

int CallPanelCallback(int panel, int event, int eventData1, int eventData2, int* result) {
    PanelCallback fn;
    void* data = nullptr;
    {
        detail::Txn t;
        Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        fn = findPanelCallback(p->callback);
        data = p->callbackData;
    }
    int r = fn ? fn(panel, event, data, eventData1, eventData2) : 0;
    if (result) *result = r;
    return UIE_NO_ERROR;
}

int CallMenuCallback(int menuBar, int item, int panel) {
    MenuCallback fn;
    {
        detail::Txn t;
        MenuBar* bar = t.menuBar(menuBar);
        if (!bar) return UIE_BAD_HANDLE;
        const MenuItem* found = detail::Txn::menuItem(*bar, item);
        if (!found) return UIE_NO_SUCH_ITEM;
        fn = findMenuCallback(found->callback);
    }
    // Menu callbacks are passed nullptr for callback data, and nothing they return is used.
    if (fn) fn(menuBar, item, nullptr, panel);
    return UIE_NO_ERROR;
}

int fireCtrlEvent(int panel, int control, int event) {
    int result = 0;
    // The status of CallCtrlCallback is discarded, so an unknown panel or control also yields 0.
    CallCtrlCallback(panel, control, event, 0, 0, &result);
    return result;
}

}  // namespace ui
