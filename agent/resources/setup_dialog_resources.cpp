// The controls of the measuring and saving panels that show the stored
// parameters.
#include "agent/panels/setup_panels.h"
#include "agent/resources/control_builders.h"
#include "agent/resources/setup_resources.h"

namespace agent {

ui::PanelResource measuringPanelResource() {
    using namespace measuring;
    ui::PanelResource p;
    p.id = kMeasuringPanelId;
    p.title = "Measuring";
    // The title and the place below it each take up to 29 characters.
    p.controls.push_back(res::text(kTitle, "Title", 29, {10, 10, 20, 200}));
    p.controls.push_back(res::text(kPlace, "Place", 29, {40, 10, 20, 200}));
    // Only number, kind, label and rect are set for the description box. No type, initial text or
    // length is given.
    p.controls.push_back(res::control(kDescription, ui::CtrlKind::TextBox, "Description", {70, 10, 100, 400}));
    // The storage interval starts at 0.2 s, defaults to 1.0 and shows one decimal.
    p.controls.push_back(res::real(kStorageInterval, "Storage interval / s", 1.0, 0.2, 1e6, {180, 10, 20, 90}, 1));
    p.controls.push_back(res::integer(kFlickerInterval, "Flicker interval / s", 600, 1, 1e7, {180, 110, 20, 90}));
    // The lamp system is an integer from 0 to 3.
    p.controls.push_back(res::integer(kFlickerSystem, "Lamp system", 0, 0, 3, {210, 10, 20, 90}));
    p.controls.push_back(res::integer(kFilter1, "Filter 1", 0, -1e9, 1e9, {210, 110, 20, 90}));
    p.controls.push_back(res::integer(kFilter2, "Filter 2", 0, -1e9, 1e9, {210, 210, 20, 90}));
    // The hidden button still calls cbMeasParam.
    ui::ControlResource refresh = res::button(kRefresh, "", "cbMeasParam", {240, 10, 24, 80});
    refresh.visible = false;
    p.controls.push_back(refresh);
    // The part length defaults to 18000 cycles, within 1 to 1e9.
    p.controls.push_back(res::integer(kFileSetLength, "Part length / cycles", 18000, 1, 1e9, {240, 110, 20, 90}));
    return p;
}

// The saving panel holds only the folder text, which takes up to 1023 characters. The monitor's
// header path allows 4096.
ui::PanelResource savingPanelResource() {
    ui::PanelResource p;
    p.id = kSavingPanelId;
    p.title = "Saving";
    p.controls.push_back(res::text(saving::kFolder, "Folder", 1023, {10, 10, 20, 400}));
    return p;
}

}  // namespace agent
