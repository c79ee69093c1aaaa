// The setup menu's dialogs: every callback the resources name is bound, each
// dialog opens modal on top, its Cancel and Esc close it again and Return
// presses its OK.
#include "agent/panels/setup_panels.h"
#include "platform/ui/view.h"
#include "shared/fixed_text.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// Every callback name of the agent's panels and menu bar, with its kind.
struct Named {
    std::string where, name;
    enum Kind { Control, Panel, Menu } kind;
};

void collectMenu(const std::vector<ui::MenuItemResource>& items, std::vector<Named>& out) {
    for (const ui::MenuItemResource& item : items) {
        if (!item.callback.empty()) out.push_back({"menu item " + item.name, item.callback, Named::Menu});
        collectMenu(item.items, out);
    }
}

std::vector<Named> namedCallbacks() {
    std::vector<Named> out;
    for (int id = 1; id < 100; ++id) {
        ui::PanelResource p;
        if (ui::findPanelResource(kAgentResourceFile, id, p) != 0) continue;
        if (!p.callback.empty()) out.push_back({p.title, p.callback, Named::Panel});
        for (const ui::ControlResource& c : p.controls)
            if (!c.callback.empty()) out.push_back({p.title + " control " + c.label, c.callback, Named::Control});
        ui::MenuBarResource bar;
        if (p.menuBar && ui::findMenuBarResource(kAgentResourceFile, p.menuBar, bar) == 0) collectMenu(bar.menus, out);
    }
    return out;
}

// A name without a function would leave its button doing nothing: a Cancel
// that never closes its dialog.
TEST_F(AgentAppTest, EveryCallbackTheResourcesNameIsBound) {
    start();
    const std::vector<Named> named = namedCallbacks();
    ASSERT_GT(named.size(), 50u);
    for (const Named& n : named) {
        const bool bound = n.kind == Named::Control ? static_cast<bool>(ui::findCallback(n.name))
                           : n.kind == Named::Panel ? static_cast<bool>(ui::findPanelCallback(n.name))
                                                    : static_cast<bool>(ui::findMenuCallback(n.name));
        EXPECT_TRUE(bound) << n.where << ": " << n.name;
    }
}

struct SetupDialog {
    const char* name;
    int menuItem;
    int (*panel)();
    int cancel;  // 0: the dialog has none, Esc hides it
    int ok;
};

int interfaceDialog() { return appPanels().setupIf; }
int measuringDialog() { return agentPanels().setupMeas; }
int rangesDialog() { return agentPanels().setupRanges; }
int formulaDialog() { return appPanels().panelScript; }
int eventsDialog() { return agentPanels().panelEv; }
int memoryDialog() { return agentPanels().panelMemory; }

const SetupDialog kSetupDialogs[] = {
    {"Interface", 8, interfaceDialog, iface::kCancel, iface::kOk},
    {"Measuring", 9, measuringDialog, measuringButtons::kCancel, measuringButtons::kOk},
    {"Ranges", 10, rangesDialog, ranges::kCancel, ranges::kOk},
    {"Formula", 11, formulaDialog, 0, script::kOk},
    {"Events", 13, eventsDialog, eventGenerator::kCancel, eventGenerator::kOk},
    {"Memory", 17, memoryDialog, memory::kCancel, kMemoryRefresh},
};

class SetupMenuTest : public AgentAppTest {
protected:
    void SetUp() override {
        AgentAppTest::SetUp();
        start();
        ui::RemovePopup(1);
    }
    bool shown(int panel) const {
        int v = 0;
        ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, v);
        return v != 0;
    }
};

TEST_F(SetupMenuTest, EachDialogOpensModalAndItsCancelAndEscCloseIt) {
    for (const SetupDialog& d : kSetupDialogs) {
        SCOPED_TRACE(d.name);
        const int panel = d.panel();
        chooseMenu(d.menuItem);
        ASSERT_TRUE(shown(panel));
        // Modal on top: the main window, its menus and its Start take no input meanwhile.
        EXPECT_EQ(ui::popupStack(), std::vector<int>{panel});
        if (d.cancel) {
            ui::userPressButton(panel, d.cancel);
            EXPECT_FALSE(shown(panel));
            EXPECT_TRUE(ui::popupStack().empty());
            chooseMenu(d.menuItem);
        }
        int pressed = 0;
        ui::userEscape(panel, pressed);
        EXPECT_EQ(pressed, d.cancel);
        EXPECT_FALSE(shown(panel));
        EXPECT_TRUE(ui::popupStack().empty());
    }
}

TEST_F(SetupMenuTest, ReturnInEachDialogPressesItsOk) {
    for (const SetupDialog& d : kSetupDialogs) {
        SCOPED_TRACE(d.name);
        const int panel = d.panel();
        chooseMenu(d.menuItem);
        ASSERT_TRUE(shown(panel));
        int pressed = 0;
        EXPECT_EQ(ui::userReturn(panel, pressed), 0);
        EXPECT_EQ(pressed, d.ok);
        EXPECT_FALSE(shown(panel));
        EXPECT_TRUE(ui::popupStack().empty());
    }
}

// Return after typing: the fields' commits came first, so OK takes what was typed.
TEST_F(SetupMenuTest, ReturnTakesTheValuesTheFieldsCommitted) {
    chooseMenu(9);
    const int meas = measuringDialog();
    ASSERT_GE(ui::userSetValue(meas, measuring::kTitle, std::string("Feeder 7")), 0);
    ASSERT_GE(ui::userSetValue(meas, measuring::kStorageInterval, 60.0), 0);
    int pressed = 0;
    EXPECT_EQ(ui::userReturn(meas, pressed), 0);
    EXPECT_FALSE(shown(meas));
    EXPECT_EQ(kd::textOf(para.projectTitle), "Feeder 7");
    EXPECT_FLOAT_EQ(para.storageInterval, 60.0f);
}

// The conditions dialog opens over the modal event generator and takes the
// input there; its OK gives it back to the generator.
TEST_F(SetupMenuTest, TheConditionsOpenOverTheEventGenerator) {
    chooseMenu(13);
    const int generator = agentPanels().panelEv, conditions = agentPanels().panelConditions;
    ui::userPressButton(agentPanels().panelEvents, events::kShowConditions);
    EXPECT_EQ(ui::popupStack(), (std::vector<int>{generator, conditions}));
    ui::userPressButton(conditions, conditionsPanel::kOk);
    EXPECT_FALSE(shown(conditions));
    EXPECT_EQ(ui::popupStack(), std::vector<int>{generator});

    // Return there is its OK as well.
    ui::userPressButton(agentPanels().panelEvents, events::kShowConditions);
    int pressed = 0;
    EXPECT_EQ(ui::userReturn(conditions, pressed), 0);
    EXPECT_EQ(pressed, conditionsPanel::kOk);
    EXPECT_FALSE(shown(conditions));
    EXPECT_EQ(ui::popupStack(), std::vector<int>{generator});
}

}  // namespace
}  // namespace apptest
