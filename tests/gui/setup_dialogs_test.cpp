// kdagent's setup dialogs on the Qt host: Cancel, Esc and Return (its OK)
// take the window off the screen, not only out of the model.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "gui/qt_host.h"
#include "platform/ui/panels.h"
#include "platform/ui/user_input.h"
#include "shared/fixed_text.h"
#include "tests/support/temp_folder.h"

namespace {

// Answers every message popup with 1 without showing a box, so a message raised while the agent
// starts or a dialog closes cannot stop the test waiting for a click.
class QuietHost : public gui::QtHost {
public:
    int messagePopup(const std::string&, const std::string&) override { return 1; }
};

// One dialog under test: the menu item that opens it, which AgentPanels field receives its panel
// handle, and the control ids of its Cancel and OK buttons.
struct SetupDialog {
    const char* name;
    int menuItem;
    // A pointer to an atomic member of AgentPanels; open() reads it through p.*panel only after
    // the menu choice has been settled, so it yields the handle of the dialog just opened.
    std::atomic<int> agent::AgentPanels::*panel;
    int cancel;
    // For "Memory" this holds kMemoryRefresh; the Return test only checks that this control exists
    // before sending Return to the window.
    int ok;
};

// Lets gtest print a parameter by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const SetupDialog& d, std::ostream* os) { *os << d.name; }

struct SetupDialogs : ::testing::TestWithParam<SetupDialog> {
    kdtest::TempFolder tmp;
    std::unique_ptr<QuietHost> host;

    // The model is reset and the parameters defaulted before the host is built, so the agent
    // starts from defaults. The host must exist before startAgent(). settle() then lets the
    // windows catch up with the model.
    void SetUp() override {
        ui::resetModel();
        agent::para = kd::MeasurementParameters{};
        host = std::make_unique<QuietHost>();
        ASSERT_EQ(agent::startAgent(), 0);
        ui::RemovePopup(1);
        settle();
    }
    // Teardown runs in the reverse order of setup: the agent's panels are discarded while the host
    // still exists, then the host goes, then the model is emptied.
    void TearDown() override {
        agent::discardAgentPanels();
        host.reset();
        ui::resetModel();
    }
    // Three passes of processEvents also run events posted by earlier events; sync() then brings
    // the host in line with the model.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        host->sync();
    }
    // Opens the dialog as a user would, by choosing its item in the agent's main panel menu, and
    // returns the handle the agent stored for that dialog.
    int open(const SetupDialog& d) {
        const agent::AgentPanels& p = agent::agentPanels();
        ui::userChooseMenuItem(p.menuHandle, d.menuItem, p.panelHandle);
        settle();
        return (p.*d.panel).load();
    }
};

TEST_P(SetupDialogs, CancelTakesTheWindowOffTheScreen) {
    const SetupDialog& d = GetParam();
    const int panel = open(d);
    // This is an ASSERT because every later line dereferences this window; modality is only an
    // EXPECT.
    ASSERT_TRUE(host->window(panel)->isVisible());
    EXPECT_TRUE(host->window(panel)->isModal());
    // qobject_cast gives null when the control is not a QPushButton, and ASSERT_NE stops the test
    // there.
    auto* cancel = qobject_cast<QPushButton*>(host->controlWidget(panel, d.cancel));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

TEST_P(SetupDialogs, EscTakesTheWindowOffTheScreen) {
    const SetupDialog& d = GetParam();
    const int panel = open(d);
    ASSERT_TRUE(host->window(panel)->isVisible());
    // The key goes to the window, not to a control, so the dialog itself must react to Esc.
    QTest::keyClick(host->window(panel), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

TEST_P(SetupDialogs, ReturnPressesOkAndTakesTheWindowOffTheScreen) {
    const SetupDialog& d = GetParam();
    const int panel = open(d);
    ASSERT_TRUE(host->window(panel)->isVisible());
    // Return is sent to the window, not to the OK button, so this passes only if the dialog routes
    // Return to its OK.
    ASSERT_NE(host->controlWidget(panel, d.ok), nullptr);
    QTest::keyClick(host->window(panel), Qt::Key_Return);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

// The last argument names each instance, giving test names such as
// CancelTakesTheWindowOffTheScreen/Measuring.
INSTANTIATE_TEST_SUITE_P(Agent, SetupDialogs,
                         ::testing::Values(SetupDialog{"Measuring", 9, &agent::AgentPanels::setupMeas,
                                                       agent::measuringButtons::kCancel, agent::measuringButtons::kOk},
                                           SetupDialog{"Ranges", 10, &agent::AgentPanels::setupRanges,
                                                       agent::ranges::kCancel, agent::ranges::kOk},
                                           SetupDialog{"Events", 13, &agent::AgentPanels::panelEv,
                                                       agent::eventGenerator::kCancel, agent::eventGenerator::kOk},
                                           SetupDialog{"Memory", 17, &agent::AgentPanels::panelMemory,
                                                       agent::memory::kCancel, agent::kMemoryRefresh}),
                         [](const ::testing::TestParamInfo<SetupDialog>& param) {
                             return std::string(param.param.name);
                         });

// What is typed into a field and ended with Return is what OK takes: the
// field commits before the dialog's OK is pressed.
TEST(SetupDialogTyping, ReturnInAFieldCommitsItThenPressesOk) {
    kdtest::TempFolder tmp;
    ui::resetModel();
    agent::para = kd::MeasurementParameters{};
    auto host = std::make_unique<QuietHost>();
    ASSERT_EQ(agent::startAgent(), 0);
    ui::RemovePopup(1);
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        host->sync();
    };
    const agent::AgentPanels& p = agent::agentPanels();
    const auto openMeasuring = [&] {
        ui::userChooseMenuItem(p.menuHandle, 9, p.panelHandle);
        settle();
        host->window(p.setupMeas)->activateWindow();
        return p.setupMeas.load();
    };

    int panel = openMeasuring();
    auto* title = qobject_cast<QLineEdit*>(host->controlWidget(panel, agent::measuring::kTitle));
    ASSERT_NE(title, nullptr);
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Feeder 7");
    QTest::keyClick(title, Qt::Key_Return);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
    EXPECT_EQ(kd::textOf(agent::para.projectTitle), "Feeder 7");

    panel = openMeasuring();
    auto* interval = qobject_cast<QAbstractSpinBox*>(host->controlWidget(panel, agent::measuring::kStorageInterval));
    ASSERT_NE(interval, nullptr);
    interval->setFocus();
    interval->selectAll();
    QTest::keyClicks(interval, "60");
    QTest::keyClick(interval, Qt::Key_Return);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
    EXPECT_FLOAT_EQ(agent::para.storageInterval, 60.0f);

    agent::discardAgentPanels();
    host.reset();
    ui::resetModel();
}

}  // namespace
