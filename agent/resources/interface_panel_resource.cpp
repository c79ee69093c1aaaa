// InterfacePanel: interface type, address, port and baud rate, and the test.
#include "agent/panels/app_panels.h"
#include "agent/resources/app_resources.h"
#include "shared/parameter_limits.h"

namespace agent {

using ui::CtrlKind;

namespace {

// A local builder for integer numerics that also takes a callback, which res::integer does not.
ui::ControlResource number(int n, const char* label, const char* callback, int initial, double min, double max,
                           ui::Rect rect) {
    ui::ControlResource c;
    c.number = n;
    c.kind = CtrlKind::Numeric;
    c.type = ui::DataType::Int;
    c.label = label;
    c.callback = callback;
    c.initial = initial;
    c.min = min;
    c.max = max;
    c.rect = rect;
    return c;
}

ui::ControlResource command(int n, const char* label, const char* callback, ui::Rect rect) {
    ui::ControlResource c;
    c.number = n;
    c.kind = CtrlKind::CommandButton;
    c.label = label;
    c.callback = callback;
    c.rect = rect;
    return c;
}

}  // namespace

ui::PanelResource interfacePanelResource() {
    ui::PanelResource p;
    p.id = kInterfacePanelId;
    p.title = "Interface";

    // The ring values 0, 1 and 2 select the serial port, GPIB or the stand-alone MRL5 logger.
    ui::ControlResource type;
    type.number = iface::kType;
    type.kind = CtrlKind::Ring;
    type.label = "Interface";
    type.callback = "cbIFType";
    type.items = {{"Serial port", 0}, {"GPIB", 1}, {"Stand-alone logger MRL5", 2}};
    type.rect = {10, 10, 20, 200};
    p.controls.push_back(type);

    // The GPIB address ranges from 0 to 30 and defaults to 1.
    p.controls.push_back(number(iface::kGpibAddress, "GPIB address", "cbGPIB_Addr", 1, 0, 30, {40, 10, 20, 80}));
    // The port number ranges from 1 to kd::kLargestPortNumber and defaults to 1.
    p.controls.push_back(
        number(iface::kPort, "Port number", "cbPortNumber", 1, 1, kd::kLargestPortNumber, {70, 10, 20, 80}));

    ui::ControlResource baud;
    baud.number = iface::kBaudRate;
    baud.kind = CtrlKind::Ring;
    baud.label = "Baud rate";
    baud.callback = "cbBaudRate";
    // Each item's value is the baud rate itself, so reading the ring gives, for example, 115200
    // rather than an index.
    baud.items = {{"9600", 9600}, {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}};
    // Index 4 is the fifth item, so the ring starts at 115200.
    baud.initialIndex = 4;
    baud.rect = {100, 10, 20, 100};
    p.controls.push_back(baud);

    p.controls.push_back(command(iface::kTest, "Test", "cbIFTest", {130, 10, 24, 90}));
    p.controls.push_back(command(iface::kOk, "OK", "cbIF_OK", {170, 10, 24, 90}));
    p.controls.push_back(command(iface::kCancel, "Cancel", "cbIF_Cancel", {170, 110, 24, 90}));
    // Closing the panel acts as Cancel, and accepting it acts as OK.
    p.closeControl = iface::kCancel;
    p.acceptControl = iface::kOk;
    return p;
}

}  // namespace agent
