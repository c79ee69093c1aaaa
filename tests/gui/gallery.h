/*
 * Builds one in-memory resource file: the gallery panel with one control of each kind, two
 * single-control sheet panels, a menu bar and a popup menu bar. The fixture registers that file,
 * loads the gallery panel, creates a new QtHost and shows the panel. After each test it destroys
 * the host and clears the model, callbacks and resource files. Tests locate widgets through the
 * Ctrl numbers and compute click points from the position constants, calling settle() after any
 * model change before they read a widget.
 */
#pragma once
// A panel holding every control kind at known positions, a menu bar, two
// tab sheets, and a fixture that shows it through the Qt host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "gui/qt_host.h"
#include "platform/ui/attributes.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"

namespace guitest {

// Control numbers in the gallery panel, counting up from NUMERIC = 1 in declaration order, so
// GRAPH is 16 and PRECISE is 18.
enum Ctrl {
    NUMERIC = 1,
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
    TAB,
    PRECISE,
};
// Resource ids within the file; the fixture loads only PANEL, and POPUP_BAR is loaded separately
// by the tests that need it.
constexpr int PANEL = 1, SHEET_A = 2, SHEET_B = 3, MENUBAR = 4, POPUP_BAR = 5;
// Menu and item ids; ITEM_DIM is created dimmed, as the true at the end of its entry sets.
constexpr int MENU_FILE = 1, ITEM_OPEN = 2, ITEM_DIM = 3, MENU_CONTEXT = 10, ITEM_COPY = 11, ITEM_SAVE = 12;
// Graph size in pixels; tests compare the plot area against it, for example a width greater than
// GRAPH_W - 110.
constexpr int GRAPH_W = 400, GRAPH_H = 300;
// The LIST entry below takes these as {LIST_TOP, LIST_LEFT, LIST_H, LIST_W}, so rects are ordered
// top, left, height, width.
constexpr int LIST_LEFT = 20, LIST_TOP = 330, LIST_W = 300, LIST_H = 120;

// Returns a new ResourceFile by value, so each SetUp registers an unshared copy.
inline ui::ResourceFile galleryResources() {
    using namespace ui;
    // Callback names such as panelCb, cb, listCb, timerCb, graphCb and menuCb are only names here;
    // tests register handlers under them.
    PanelResource p{.id = PANEL, .title = "Gallery", .callback = "panelCb", .menuBar = MENUBAR};
    // NUMERIC sits at top 30, left 440, and is 22 high and 100 wide. GRAPH at {10, 10, ...} places
    // the graph at panel (10, 10), which is why clicks inside the graph are reported shifted by
    // 10.
    p.controls = {
        {.number = NUMERIC,
         .kind = CtrlKind::Numeric,
         .label = "Numeric",
         .callback = "cb",
         .type = DataType::Double,
         .initial = 2.5,
         .min = 0,
         .max = 10,
         .rect = {30, 440, 22, 100}},
        {.number = STRING,
         .kind = CtrlKind::String,
         .label = "String",
         .callback = "cb",
         .initial = std::string("abc"),
         .maxLength = 20,
         .rect = {80, 440, 22, 150}},
        {.number = MESSAGE,
         .kind = CtrlKind::TextMessage,
         .initial = std::string("message"),
         .rect = {110, 440, 20, 150}},
        {.number = TEXTBOX,
         .kind = CtrlKind::TextBox,
         .label = "Text box",
         .callback = "cb",
         .rect = {160, 440, 80, 200}},
        {.number = BUTTON,
         .kind = CtrlKind::CommandButton,
         .label = "Press",
         .callback = "cb",
         .rect = {250, 440, 26, 90}},
        {.number = TOGGLE, .kind = CtrlKind::Toggle, .label = "Toggle", .callback = "cb", .rect = {250, 540, 26, 90}},
        {.number = SWITCH,
         .kind = CtrlKind::BinarySwitch,
         .label = "Switch",
         .callback = "cb",
         .initial = 1,
         .rect = {290, 440, 22, 100}},
        {.number = LED, .kind = CtrlKind::Led, .label = "LED", .initial = 1, .rect = {290, 560, 20, 20}},
        {.number = RING,
         .kind = CtrlKind::Ring,
         .label = "Ring",
         .callback = "cb",
         .items = {{"one", 1}, {"two", 2}, {"three", 3}},
         .initialIndex = 1,
         .rect = {340, 440, 24, 120}},
        {.number = LIST,
         .kind = CtrlKind::ListBox,
         .label = "List",
         .callback = "listCb",
         .rect = {LIST_TOP, LIST_LEFT, LIST_H, LIST_W}},
        {.number = CHECKLIST,
         .kind = CtrlKind::Checklist,
         .label = "Checklist",
         .callback = "listCb",
         .items = {{"first", 1}, {"second", 2}},
         .rect = {480, 20, 60, 200}},
        {.number = SLIDER,
         .kind = CtrlKind::Slider,
         .label = "Slider",
         .callback = "cb",
         .initial = 3,
         .min = 0,
         .max = 10,
         .rect = {390, 440, 24, 150}},
        {.number = PICTURE, .kind = CtrlKind::Picture, .label = "Picture", .rect = {440, 440, 40, 40}},
        {.number = TIMER, .kind = CtrlKind::Timer, .callback = "timerCb", .interval = 0.01, .enabled = false},
        {.number = CANVAS, .kind = CtrlKind::Canvas, .label = "Canvas", .rect = {440, 500, 40, 60}},
        {.number = GRAPH,
         .kind = CtrlKind::Graph,
         .label = "Graph",
         .callback = "graphCb",
         .rect = {10, 10, GRAPH_H, GRAPH_W}},
        {.number = TAB, .kind = CtrlKind::Canvas, .rect = {560, 20, 100, 300}},
        {.number = PRECISE,
         .kind = CtrlKind::Numeric,
         .label = "Two decimals",
         .callback = "cb",
         .type = DataType::Double,
         .initial = 0.0,
         .min = -1e9,
         .max = 1e9,
         .rect = {30, 560, 22, 100},
         .precision = 2},
    };
    // Each sheet's single control is numbered 1, which does not clash with the gallery's controls
    // because it belongs to another panel.
    PanelResource a{.id = SHEET_A,
                    .title = "Sheet A",
                    .controls = {{.number = 1, .kind = CtrlKind::Numeric, .label = "A", .rect = {30, 10, 22, 80}}}};
    PanelResource b{.id = SHEET_B,
                    .title = "Sheet B",
                    .controls = {{.number = 1, .kind = CtrlKind::String, .label = "B", .rect = {30, 10, 22, 80}}}};
    // Fields are positional: one menu, File, holding Open and Dimmed, whose trailing true makes it
    // dimmed.
    MenuBarResource bar{
        MENUBAR,
        {{MENU_FILE, "File", "", false, false, {{ITEM_OPEN, "Open", "menuCb"}, {ITEM_DIM, "Dimmed", "menuCb", true}}}}};
    MenuBarResource context{
        POPUP_BAR,
        {{MENU_CONTEXT, "Context", "", false, false, {{ITEM_COPY, "Copy", "menuCb"}, {ITEM_SAVE, "Save", "menuCb"}}}}};
    // Panels come first, then menu bars.
    return {{p, a, b}, {bar, context}};
}

// Loads and shows the gallery through a fresh Qt host.
struct GalleryFixture : ::testing::Test {
    // Created after the panel is loaded and reset first in TearDown, before the model is cleared.
    std::unique_ptr<gui::QtHost> host;
    // Handle of the loaded gallery panel.
    int panel = 0;

    void SetUp() override {
        // Registered anew for each test because TearDown unregisters all resource files.
        ui::registerResourceFile("gallery.uir", galleryResources());
        panel = ui::LoadPanel(0, "gallery.uir", PANEL);
        // A handle below 1000 fails here and leaves SetUp before any host is made.
        ASSERT_GE(panel, 1000);
        host = std::make_unique<gui::QtHost>();
        ui::DisplayPanel(panel);
        settle();
    }
    void TearDown() override {
        // The host and its windows go before the model they show is reset.
        host.reset();
        ui::resetModel();
        ui::unregisterCallbacks();
        ui::unregisterResourceFiles();
    }
    // Lets queued model changes and Qt events reach the windows.
    void settle() {
        // Three passes of processEvents, then host->sync() to apply the model's queued changes to
        // the windows.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        host->sync();
    }
    QWidget* widget(int control) const { return host->controlWidget(panel, control); }
    // The whole panel as it would appear, through a PNG file and back.
    QImage panelImage(const std::string& pngPath) {
        QImage image = host->renderImage({panel, 0, true, 0, 0});
        EXPECT_TRUE(image.save(QString::fromStdString(pngPath), "PNG"));
        // Reading the PNG back and converting it to RGB32 gives tests exactly what the file holds,
        // in one pixel format.
        return QImage(QString::fromStdString(pngPath)).convertToFormat(QImage::Format_RGB32);
    }
};

}  // namespace guitest
