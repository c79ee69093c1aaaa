/*
 * Tests include this header for the panel resource ids, the control numbers and the fixture.
 * Control numbers follow the enum order from 1, and each control in the resource uses its enum
 * value, so a test or label file can name a control either way: 6 is BUTTON, 10 is RING. Every
 * test on the fixture starts with one panel loaded from this resource, its handle in panel, and
 * its answers from the scripted host in script.
 */
#pragma once
// A resource file with one control of every kind, and a fixture that
// registers it, installs a scripted host and cleans the model up afterwards.
#include <gtest/gtest.h>

#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"

namespace uitest {

// Values run from 1 to 17 in this order and are the control numbers the resource below uses.
enum Ctrl {
    NUM_INT = 1,
    NUM_DBL,
    STRING,
    MESSAGE,
    TEXTBOX,
    BUTTON,
    TOGGLE,
    SWITCH,
    LED,
    RING,
    LIST,
    CHECKLIST,
    SLIDER,
    PICTURE,
    TIMER,
    CANVAS,
    GRAPH,
};
// These are resource ids, not handles: LoadPanel turns PANEL into a handle of 1000 or more.
constexpr int PANEL = 3, SHEET_A = 5, SHEET_B = 6, MENUBAR = 2;
constexpr int MENU_FILE = 1, ITEM_OPEN = 3, ITEM_SAVE = 4, ITEM_DIM = 5;

// Built afresh on each call. Its values are the ones tests expect after loading or after
// DefaultPanel: NUM_INT starts at 5 within 1 to 10, NUM_DBL at 2.5, the ring selects its second
// item and the list box starts empty.
inline ui::ResourceFile testResources() {
    using namespace ui;
    PanelResource p;
    p.id = PANEL;
    p.title = "Every control";
    p.callback = "panelCb";
    p.menuBar = MENUBAR;
    p.controls = {
        {.number = NUM_INT,
         .kind = CtrlKind::Numeric,
         .label = "Int",
         .callback = "cb",
         .initial = 5,
         .min = 1,
         .max = 10},
        {.number = NUM_DBL,
         .kind = CtrlKind::Numeric,
         .label = "Dbl",
         .callback = "cb",
         .type = DataType::Double,
         .initial = 2.5},
        {.number = STRING, .kind = CtrlKind::String, .callback = "cb", .initial = std::string("abc"), .maxLength = 8},
        {.number = MESSAGE, .kind = CtrlKind::TextMessage, .initial = std::string("msg")},
        {.number = TEXTBOX, .kind = CtrlKind::TextBox, .callback = "cb"},
        {.number = BUTTON, .kind = CtrlKind::CommandButton, .label = "OK", .callback = "cb"},
        {.number = TOGGLE, .kind = CtrlKind::Toggle, .callback = "cb"},
        {.number = SWITCH, .kind = CtrlKind::BinarySwitch, .callback = "cb", .initial = 1},
        {.number = LED, .kind = CtrlKind::Led},
        {.number = RING,
         .kind = CtrlKind::Ring,
         .callback = "cb",
         .items = {{"one", 1}, {"two", 2}, {"half", 0.5}},
         .initialIndex = 1},
        {.number = LIST, .kind = CtrlKind::ListBox, .callback = "listCb", .rect = {10, 20, 100, 240}},
        {.number = CHECKLIST, .kind = CtrlKind::Checklist, .callback = "listCb", .items = {{"a", 10}, {"b", 20}}},
        {.number = SLIDER, .kind = CtrlKind::Slider, .callback = "cb", .initial = 3, .min = 1, .max = 9},
        {.number = PICTURE, .kind = CtrlKind::Picture},
        {.number = TIMER, .kind = CtrlKind::Timer, .callback = "timerCb", .interval = 0.5},
        {.number = CANVAS, .kind = CtrlKind::Canvas},
        {.number = GRAPH, .kind = CtrlKind::Graph, .label = "Graph", .callback = "cb"},
    };
    // Each sheet has one control numbered 2, numeric on A and string on B, which is why a string
    // can be set on the second sheet's control 2.
    PanelResource a{.id = SHEET_A, .title = "A", .controls = {{.number = 2, .kind = CtrlKind::Numeric}}};
    PanelResource b{.id = SHEET_B, .title = "B", .controls = {{.number = 2, .kind = CtrlKind::String}}};
    // One File menu holding the Open, Save and Dim items, all with the menuCb callback.
    MenuBarResource bar{
        MENUBAR,
        {{MENU_FILE,
          "File",
          "",
          false,
          false,
          {{ITEM_OPEN, "Open", "menuCb"}, {ITEM_SAVE, "Save", "menuCb"}, {ITEM_DIM, "Dim", "menuCb", true}}}}};
    // Three panels and one menu bar in one resource file.
    return {{p, a, b}, {bar}};
}

// ScopedHost installs the scripted host for the fixture's lifetime; declared after the host, it is
// built after it and destroyed before it.
struct UiFixture : ::testing::Test {
    ui::ScriptedHost script;
    ui::ScopedHost scoped{script};
    int panel = 0;

    void SetUp() override {
        ui::registerResourceFile("test.uir", testResources());
        // The file is opened as "TEST.UIR" though registered as "test.uir", so lookup by name
        // ignores case. A failed assert here ends the test before its body runs.
        panel = ui::LoadPanel(0, "TEST.UIR", PANEL);
        ASSERT_GE(panel, 1000);
    }
    void TearDown() override {
        // Each test starts with no panels, callbacks or resource files. Label files and the print
        // notice are not reset here, so the tests that set them clear them.
        ui::resetModel();
        ui::unregisterCallbacks();
        ui::unregisterResourceFiles();
    }
};

}  // namespace uitest
