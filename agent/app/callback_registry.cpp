// Binds the callback names of "kdagent.uir" to their functions.
#include "agent/app/agent_app.h"
#include "agent/app/main_window_callbacks.h"
#include "agent/dialogs/dialog_callbacks.h"
#include "agent/logger/logger_callbacks.h"
#include "agent/search/search_callbacks.h"
#include "agent/setup/setup_callbacks.h"
#include "platform/ui/events.h"

namespace agent {

// Each string is the name a panel, control or menu item of the resources carries, and the function
// bound to it runs for that item. The setup panels' own callbacks are bound first by
// registerSetupCallbacks.
void registerAgentCallbacks() {
    // The setup panels' own callbacks, their Cancels among them.
    registerSetupCallbacks();

    // Panel callbacks take (panel, event, data, eventData1, eventData2), control callbacks add the
    // control, and menu callbacks take (menuBar, item, data, panel). Each name therefore goes
    // through the registrar that matches its kind.
    ui::registerPanelCallback("cbPanel", cbPanel);
    ui::registerCallback("cbTimer1", cbTimer1);
    ui::registerMenuCallback("cbLoad", cbLoad);
    ui::registerMenuCallback("cbSave", cbSave);
    ui::registerMenuCallback("cbQuit", cbQuit);
    ui::registerMenuCallback("cbInterface", cbInterface);
    ui::registerMenuCallback("cbMeasuring", cbMeasuring);
    ui::registerMenuCallback("cbRange", cbRange);
    ui::registerMenuCallback("cbScriptEditor", cbScriptEditor);
    ui::registerMenuCallback("cbSaving", cbSaving);
    ui::registerMenuCallback("cbEvents", cbEvents);
    ui::registerMenuCallback("cbStart", cbStart);
    ui::registerMenuCallback("cbStop", cbStop);
    ui::registerMenuCallback("cbChangeConfig", cbChangeConfig);
    // cbStopMRL and cbShowStatusMRL take no arguments, so a lambda with the menu signature drops
    // the menu bar, item, data and panel and then calls them.
    ui::registerMenuCallback("cbStopMRL", [](int, int, void*, int) { cbStopMRL(); });
    ui::registerMenuCallback("cbShowStatusMRL", [](int, int, void*, int) { cbShowStatusMRL(); });

    // Only cbPanelStart in this group is a panel callback; the rest are bound as control callbacks
    // with the six-argument signature.
    ui::registerPanelCallback("cbPanelStart", cbPanelStart);
    ui::registerCallback("cbDirectMeasurement", cbDirectMeasurement);
    ui::registerCallback("cbChooseIF", cbChooseIF);
    ui::registerCallback("cbMRL5", cbMRL5);
    ui::registerCallback("cbStartTask", cbStartTask);
    ui::registerCallback("cbQuitKDAgent", cbQuitKDAgent);
    ui::registerCallback("cbPrList", cbPrList);
    ui::registerCallback("cbIFType", cbIFType);
    ui::registerCallback("cbIFTest", cbIFTest);
    ui::registerCallback("cbIF_OK", cbIF_OK);
    ui::registerCallback("cbIF_Cancel", cbIF_Cancel);

    ui::registerCallback("cbMeasOK", cbMeasOK);
    ui::registerCallback("cbMeasCancel", cbMeasCancel);
    ui::registerCallback("ScriptOK", ScriptOK);
    ui::registerCallback("cdMDir", cdMDir);
    ui::registerCallback("cbSavingOK", cbSavingOK);
    ui::registerCallback("cbSavingCancel", cbSavingCancel);

    // Named on controls, they do nothing: bound all the same, so that every
    // name of the resources has its function and a missing one stands out.
    for (const char* name : {"cbTimer", "cbGPIB_Addr", "cbPortNumber", "cbBaudRate", "cbMeasParam", "cbSavingParam"})
        ui::registerCallback(name, [](int, int, int, void*, int, int) { return 0; });
}

}  // namespace agent
