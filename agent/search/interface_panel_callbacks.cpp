// The interface panel: which controls the type needs, the interface a task
// start chose, and the test.
#include "agent/panels/app_panels.h"
#include "agent/search/interface_test.h"
#include "agent/search/search_callbacks.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"

namespace agent {

// Type 0 enables port and baud, type 1 enables the GPIB address, and Test is enabled only for
// these two. Any other type dims all four controls.
int cbIFType(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    int type = 0;
    ui::GetCtrlVal(panel, iface::kType, type);
    const bool wired = type == 0 || type == 1;
    ui::SetCtrlAttribute(panel, iface::kGpibAddress, ui::ATTR_DIMMED, type == 1 ? 0 : 1);
    ui::SetCtrlAttribute(panel, iface::kPort, ui::ATTR_DIMMED, type == 0 ? 0 : 1);
    ui::SetCtrlAttribute(panel, iface::kBaudRate, ui::ATTR_DIMMED, type == 0 ? 0 : 1);
    ui::SetCtrlAttribute(panel, iface::kTest, ui::ATTR_DIMMED, wired ? 0 : 1);
    return 0;
}

int cbIFTest(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    int type = 0, baud = 0, port = 0, address = 0;
    ui::GetCtrlVal(panel, iface::kType, type);
    ui::GetCtrlVal(panel, iface::kBaudRate, baud);
    ui::GetCtrlVal(panel, iface::kPort, port);
    ui::GetCtrlVal(panel, iface::kGpibAddress, address);
    // The callback returns InterfaceTest's result, 0 or -1.
    return InterfaceTest(type, address, port, baud);
}

// Writes only the fields the given type uses; the others keep their earlier values. The final
// cbIFType call makes the dimming follow the new type, as a user's commit would.
void showChosenInterface(int interfaceType, int gpibAddress, int portNumber, int baudRate) {
    const int panel = appPanels().setupIf;
    ui::SetCtrlVal(panel, iface::kType, interfaceType);
    if (interfaceType == 1) ui::SetCtrlVal(panel, iface::kGpibAddress, gpibAddress);
    if (interfaceType == 0) {
        ui::SetCtrlVal(panel, iface::kPort, portNumber);
        ui::SetCtrlVal(panel, iface::kBaudRate, baudRate);
    }
    cbIFType(panel, iface::kType, ui::EVENT_COMMIT, nullptr, 0, 0);
}

// Only hides the panel; neither this nor Cancel reads or stores the values.
int cbIF_OK(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::HidePanel(panel);
    return 0;
}

int cbIF_Cancel(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::HidePanel(panel);
    return 0;
}

}  // namespace agent
